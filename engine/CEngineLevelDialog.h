#pragma once

#include "core/GamePorts.h"
#include "engine/EngineSettings.h"

#include <QDialog>

class QLineEdit;

namespace quendric {

// "Engine Level": the moves per control, the minutes and the increment of the WinBoard "level".
// A value out of range is refused with a message and the dialog stays open.
class CEngineLevelDialog : public QDialog {
    Q_OBJECT

public:
    CEngineLevelDialog(const quendric::EngineLevel& level, quendric::GamePromptsPort& prompts, QWidget* parent = nullptr);

    quendric::EngineLevel Level() const { return m_level; }
    QLineEdit* MovesBox() const { return m_moves; }
    QLineEdit* MinutesBox() const { return m_minutes; }
    QLineEdit* IncrementBox() const { return m_increment; }

    void accept() override;

private:
    QLineEdit* m_moves;
    QLineEdit* m_minutes;
    QLineEdit* m_increment;
    quendric::EngineLevel m_level;
    quendric::GamePromptsPort& m_prompts;
};

}  // namespace quendric
