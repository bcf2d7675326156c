#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace quendric {

// Help > How to play: the built-in guide, read-only, and OK.
class CHowToPlayDialog : public QDialog {
    Q_OBJECT

public:
    explicit CHowToPlayDialog(QWidget* parent = nullptr);

    QPlainTextEdit* text;
};

}  // namespace quendric
