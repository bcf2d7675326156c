#pragma once

#include <QDialog>

class QRadioButton;

namespace quendric {

// "Engine configuration": the protocol of one engine. A click sets the protocol at once, so the
// choice stays also when the dialog is cancelled.
class CProtocolDialog : public QDialog {
    Q_OBJECT

public:
    // protocol: 1 "WB I", 2 "WB II", 3 "UCI I", 4 "UCI II", 5 none chosen yet.
    CProtocolDialog(int& protocol, QWidget* parent = nullptr);

    QRadioButton* Button(int protocol) const;

private:
    QRadioButton* m_buttons[4];
};

}  // namespace quendric
