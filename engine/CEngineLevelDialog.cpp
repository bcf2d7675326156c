/*
 * The constructor fills three text boxes from the given level, and OK leads to accept(), which
 * parses them back. m_level changes only when all three boxes hold valid numbers, so Level()
 * returns either the starting level or a fully checked one.
 */
#include "engine/CEngineLevelDialog.h"

#include "engine/EngineFieldCheck.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quendric {

using quendric::CheckIntegerField;
using quendric::EngineLevel;

CEngineLevelDialog::CEngineLevelDialog(const EngineLevel& level, quendric::GamePromptsPort& prompts, QWidget* parent)
    : QDialog(parent),
      m_moves(new QLineEdit(QString::number(level.moves))),
      m_minutes(new QLineEdit(QString::number(level.minutes))),
      m_increment(new QLineEdit(QString::number(level.increment))),
      m_level(level),
      m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Engine Level"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Moves/Time Control"), m_moves);
    form->addRow(QStringLiteral("Time control"), m_minutes);
    form->addRow(QStringLiteral("Conventional clock mode"), m_increment);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK goes to this class's accept(), where the check can keep the dialog open; Cancel goes
    // straight to QDialog and checks nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CEngineLevelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Checks the boxes from top to bottom and stops at the first error. With good moves but bad
// minutes, one message appears, the minutes box gets the focus with its text selected for
// retyping, and the moves just parsed are discarded with the local level.
void CEngineLevelDialog::accept() {
    struct Field {
        QLineEdit* box;
        int max;
        int* value;
    };
    EngineLevel level;
    const Field fields[] = {{m_moves, EngineLevel::kMaxMoves, &level.moves},
                            {m_minutes, EngineLevel::kMaxMinutes, &level.minutes},
                            {m_increment, EngineLevel::kMaxIncrement, &level.increment}};
    for (const Field& f : fields) {
        // Each number may run from 0 to the field's maximum; an empty error text means that it
        // passed.
        const std::string error = CheckIntegerField(f.box->text().toStdString(), 0, f.max, *f.value);
        if (!error.empty()) {
            m_prompts.MessageBox(error);
            f.box->setFocus();
            f.box->selectAll();
            return;
        }
    }
    m_level = level;
    QDialog::accept();
}

}  // namespace quendric
