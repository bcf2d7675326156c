/*
 * Asks the server's user which colour to play against a requesting player, with a toss as the
 * alternative. The two radio buttons feed m_choice, which holds the colour the caller reads
 * through ChosenColor. A toss works the other way round: m_choice settles the colour first and the
 * buttons are then set to match and locked.
 */
#include "net/CAcceptDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quendric {

// toss and prompts are kept as references, so both must outlive the dialog.
CAcceptDialog::CAcceptDialog(const QString& requestText, TossGenerator& toss, GamePromptsPort& prompts, QWidget* parent)
    : QDialog(parent), m_toss(toss), m_prompts(prompts) {
    setWindowTitle("Accept");
    auto* group = new QGroupBox("Play with", this);
    m_whiteButton = new QRadioButton("White side", group);
    m_blackButton = new QRadioButton("Black side", group);
    m_tossButton = new QPushButton("Toss", group);
    // Checked before the signals are connected, so this does not reach Choose: until the user
    // acts, the colour is the one m_choice starts with.
    m_whiteButton->setChecked(true);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_whiteButton);
    groupLayout->addWidget(m_blackButton);
    groupLayout->addWidget(m_tossButton);
    // toggled, not clicked: the keyboard and assistive tools choose a side without a click. A
    // toss sets the buttons too, and the choice refuses a side after the toss.
    connect(m_whiteButton, &QRadioButton::toggled, this, [this](bool on) {
        // Changing sides makes both buttons emit toggled, one with false; only the one switched on
        // may set the colour.
        if (on) m_choice.Choose(2);
    });
    connect(m_blackButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_choice.Choose(1);
    });
    connect(m_tossButton, &QPushButton::clicked, this, &CAcceptDialog::OnToss);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Accept", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Reject", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(requestText, this));
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CAcceptDialog::OnToss() {
    // Toss reports false when it is refused, and the buttons then keep the result already shown.
    if (!m_choice.Toss(m_toss)) {
        m_prompts.MessageBox("No second chance for toss");
        return;
    }
    const bool white = m_choice.Color() == 2;
    m_whiteButton->setChecked(white);
    m_blackButton->setChecked(!white);
    // Locks the tossed side on screen. The Toss button stays enabled, so another press is answered
    // with the message above.
    m_whiteButton->setEnabled(false);
    m_blackButton->setEnabled(false);
}

}  // namespace quendric
