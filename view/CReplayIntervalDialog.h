#pragma once

#include "core/GamePorts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quendric {

// "Replay interval": the seconds between two replayed moves, 1 to 20; made anew for every
// Start of a replay.
class CReplayIntervalDialog : public QDialog {
    Q_OBJECT

public:
    CReplayIntervalDialog(quendric::GamePromptsPort& prompts, QWidget* parent = nullptr);

    QLineEdit* IntervalEdit() const { return m_edit; }
    QPushButton* YesButton() const { return m_yes; }
    QPushButton* NoButton() const { return m_no; }
    // The accepted value (valid after "Yes").
    int Seconds() const { return m_seconds; }
    // "Yes": a value outside 1 to 20, or no number, is refused with a message and the dialog
    // stays open.
    void accept() override;

private:
    QLineEdit* m_edit;
    QPushButton* m_yes;
    QPushButton* m_no;
    quendric::GamePromptsPort& m_prompts;
    int m_seconds = 1;
};

}  // namespace quendric
