/*
 * Asks for a whole number of seconds and closes as accepted only when it lies within GameReplay's
 * limits. The constructor builds the form and sends Yes to accept(), which checks the text, keeps
 * the value for Seconds() and then lets QDialog close; No rejects without reading the field.
 */
#include "view/CReplayIntervalDialog.h"

#include "games/GameReplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace quendric {

CReplayIntervalDialog::CReplayIntervalDialog(quendric::GamePromptsPort& prompts, QWidget* parent)
    : QDialog(parent),
      m_edit(new QLineEdit(QStringLiteral("1"))),
      m_yes(new QPushButton(QStringLiteral("Yes"))),
      m_no(new QPushButton(QStringLiteral("No"))),
      m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Replay interval"));
    auto* label = new QLabel(QStringLiteral("Enterreplay interval(sec)"));
    label->setBuddy(m_edit);
    m_edit->setMaxLength(9);
    // Enter in the field presses Yes, so it goes through the same check as a click.
    m_yes->setDefault(true);
    connect(m_yes, &QPushButton::clicked, this, &CReplayIntervalDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Requesting for replay interval")));
    // Nesting the rows in the dialog's own layout makes their widgets children of the dialog,
    // which then deletes them.
    layout->addLayout(field);
    layout->addLayout(buttons);
}

void CReplayIntervalDialog::accept() {
    using quendric::GameReplay;
    bool isNumber = false;
    // Surrounding spaces are dropped, so " 5 " gives 5, while "abc", "2.5" or an empty field
    // leaves isNumber false.
    const int value = m_edit->text().trimmed().toInt(&isNumber);
    if (!isNumber || value < GameReplay::kMinInterval || value > GameReplay::kMaxInterval) {
        m_prompts.MessageBox("Please enter an integer between " + std::to_string(GameReplay::kMinInterval) + " and " +
                             std::to_string(GameReplay::kMaxInterval) + ".");
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // Stored only after the check, so a refused entry leaves the former value.
    m_seconds = value;
    QDialog::accept();
}

}  // namespace quendric
