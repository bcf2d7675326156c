#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace quendric {

// "Enter Move": one move typed in SAN or as coordinates.
class CEnterMoveDialog : public QDialog {
    Q_OBJECT

public:
    explicit CEnterMoveDialog(QWidget* parent = nullptr);

    QLineEdit* MoveEdit() const { return m_edit; }
    // The typed text as single-byte characters.
    std::string MoveText() const;

private:
    QLineEdit* m_edit;
};

}  // namespace quendric
