#pragma once

#include "core/GamePorts.h"
#include "engine/EngineSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quendric {

// "Time Control": the WinBoard time control (three modes) and the UCI times. A click on a mode
// takes effect at once (the clocks follow it even if the dialog is cancelled); the numbers are
// taken on OK, each an integer.
class CTimeControlDialog : public QDialog {
    Q_OBJECT

public:
    CTimeControlDialog(const quendric::TimeControlValues& values, std::function<void(int)> modeClicked,
                    quendric::GamePromptsPort& prompts, QWidget* parent = nullptr);

    quendric::TimeControlValues Values() const { return m_values; }
    QRadioButton* ModeButton(int mode) const;
    QLineEdit* Box(const char* label) const;
    QCheckBox* InfiniteBox() const { return m_infinite; }

    void accept() override;

private:
    struct NumberBox {
        const char* label;
        QLineEdit* box;
        int quendric::TimeControlValues::*field;
    };
    QLineEdit* AddBox(const char* label, int quendric::TimeControlValues::*field);

    quendric::TimeControlValues m_values;
    std::function<void(int)> m_modeClicked;
    quendric::GamePromptsPort& m_prompts;
    QRadioButton* m_conventional;
    QRadioButton* m_incremental;
    QRadioButton* m_exact;
    QCheckBox* m_infinite;
    std::vector<NumberBox> m_boxes;
};

}  // namespace quendric
