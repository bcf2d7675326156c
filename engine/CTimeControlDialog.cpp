/*
 * Edits a copy of the time control values: the constructor fills the widgets from it and accept()
 * reads them back. Each number box is registered in m_boxes with its label and a pointer to the
 * member it edits, so one loop can check and store them all. The mode takes another path: a radio
 * button writes it into m_values and reports it through the callback at once, whether or not OK
 * follows.
 */
#include "engine/CTimeControlDialog.h"

#include "engine/EngineFieldCheck.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace quendric {

using quendric::TimeControlValues;

namespace {

// Upper limit of every number box, the lower one being 0: 1000000 is accepted and 1000001 is
// refused with a message.
constexpr int kMaxNumber = 1000000;

}  // namespace

CTimeControlDialog::CTimeControlDialog(const TimeControlValues& values, std::function<void(int)> modeClicked,
                                 quendric::GamePromptsPort& prompts, QWidget* parent)
    : QDialog(parent),
      m_values(values),
      m_modeClicked(std::move(modeClicked)),
      m_prompts(prompts),
      m_conventional(new QRadioButton(QStringLiteral("Conventional Clock"))),
      m_incremental(new QRadioButton(QStringLiteral("Increamental Clock"))),
      m_exact(new QRadioButton(QStringLiteral("An exact number of seconds per move. "))),
      m_infinite(new QCheckBox(QStringLiteral("Infinite"))) {
    setWindowTitle(QStringLiteral("Time Control"));
    auto* winboard = new QGroupBox(QStringLiteral("WinBoard time control"));
    auto* grid = new QGridLayout(winboard);
    // Puts a mode's radio button in column 0 and its label and box pairs in the columns after it.
    // All three buttons get the same parent this way, which is what makes Qt keep them mutually
    // exclusive.
    auto addRow = [&](int row, QRadioButton* radio, std::initializer_list<std::pair<const char*, int TimeControlValues::*>> boxes) {
        grid->addWidget(radio, row, 0);
        int column = 1;
        for (const auto& b : boxes) {
            QLineEdit* box = AddBox(b.first, b.second);
            auto* label = new QLabel(QString::fromLatin1(b.first));
            label->setBuddy(box);
            grid->addWidget(label, row, column++);
            grid->addWidget(box, row, column++);
        }
    };
    addRow(0, m_conventional, {{"Moves", &TimeControlValues::moves}, {"Time(mins)", &TimeControlValues::minutes}});
    addRow(1, m_incremental,
           {{"Base Time(mins)", &TimeControlValues::baseMinutes}, {"Inc(Secs)", &TimeControlValues::incrementSeconds}});
    addRow(2, m_exact, {{"Seconds", &TimeControlValues::exactSeconds}});
    const std::pair<QRadioButton*, int> modes[] = {{m_conventional, TimeControlValues::kConventional},
                                                   {m_exact, TimeControlValues::kExactSeconds},
                                                   {m_incremental, TimeControlValues::kIncremental}};
    for (const auto& m : modes) {
        // The chosen mode is shown, so that OK does what the dialog shows.
        m.first->setChecked(values.mode == m.second);
        // Connected after setChecked, so showing the stored mode doesn't call modeClicked. The
        // mode is copied into the lambda because m is gone once the loop ends.
        const int mode = m.second;
        // toggled, not clicked: the keyboard and assistive tools choose a mode without a click.
        connect(m.first, &QRadioButton::toggled, this, [this, mode](bool on) {
            // A change of mode fires toggled twice, for the button going off and for the one going
            // on; only the latter names the new mode.
            if (!on) return;
            m_values.mode = mode;
            if (m_modeClicked) m_modeClicked(mode);
        });
    }

    auto* uci = new QGroupBox(QStringLiteral("UCI Time control"));
    auto* form = new QFormLayout(uci);
    const std::pair<const char*, int TimeControlValues::*> uciBoxes[] = {{"wtime", &TimeControlValues::wtime},
                                                                         {"btime", &TimeControlValues::btime},
                                                                         {"winc", &TimeControlValues::winc},
                                                                         {"binc", &TimeControlValues::binc},
                                                                         {"movetime", &TimeControlValues::movetime}};
    for (const auto& b : uciBoxes) form->addRow(QString::fromLatin1(b.first), AddBox(b.first, b.second));
    m_infinite->setChecked(values.infinite);
    form->addRow(m_infinite);
    form->addRow(new QLabel(QStringLiteral("*Time in seconds")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTimeControlDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(winboard);
    layout->addWidget(uci);
    layout->addWidget(buttons);
}

// The box starts with the member's present value and has no parent until the caller puts it in a
// layout. Only the label pointer is kept, so the text must live as long as the dialog, as string
// literals do.
QLineEdit* CTimeControlDialog::AddBox(const char* label, int TimeControlValues::*field) {
    auto* box = new QLineEdit(QString::number(m_values.*field));
    m_boxes.push_back({label, box, field});
    return box;
}

QRadioButton* CTimeControlDialog::ModeButton(int mode) const {
    switch (mode) {
        case TimeControlValues::kConventional: return m_conventional;
        case TimeControlValues::kExactSeconds: return m_exact;
        case TimeControlValues::kIncremental: return m_incremental;
        default: return nullptr;
    }
}

// Compares the label texts, not the pointers. An unknown label gives nullptr.
QLineEdit* CTimeControlDialog::Box(const char* label) const {
    for (const NumberBox& b : m_boxes)
        if (std::strcmp(b.label, label) == 0) return b.box;
    return nullptr;
}

void CTimeControlDialog::accept() {
    // Numbers go into a copy, so a bad box further on leaves the numbers in m_values as they were.
    // The copy already carries the mode chosen last.
    TimeControlValues values = m_values;
    for (const NumberBox& b : m_boxes) {
        // Boxes are checked in the order they were added, and the first bad one stops the loop: it
        // gets the focus with its text selected, and the dialog stays open.
        const std::string error = quendric::CheckIntegerField(b.box->text().toStdString(), 0, kMaxNumber, values.*b.field);
        if (!error.empty()) {
            m_prompts.MessageBox(error);
            b.box->setFocus();
            b.box->selectAll();
            return;
        }
    }
    values.infinite = m_infinite->isChecked();
    m_values = values;
    QDialog::accept();
}

}  // namespace quendric
