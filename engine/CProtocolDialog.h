#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace quendric {

// "Engine configuration": the protocol of one engine. A click sets the protocol at once, so the
// choice stays also when the dialog is cancelled. OK is refused until a protocol is chosen: an
// engine started without one would never be sent a thing.
class CProtocolDialog : public QDialog {
    Q_OBJECT

public:
    // protocol: 1 "WB I", 2 "WB II", 3 "UCI I", 4 "UCI II", 5 none chosen yet; the one given is
    // preselected.
    CProtocolDialog(int& protocol, QWidget* parent = nullptr);

    QRadioButton* Button(int protocol) const;
    QPushButton* OkButton() const { return m_ok; }

private:
    QRadioButton* m_buttons[4];
    QPushButton* m_ok = nullptr;
};

}  // namespace quendric
