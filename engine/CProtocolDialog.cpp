/*
 * Shows four radio buttons and writes the picked protocol straight into the caller's int, from 1
 * for the first button to 4 for the last. The button lambdas hold a reference to that int, so it
 * must outlive the dialog. A pick also enables OK, which closes the dialog only while it is
 * enabled.
 */
#include "engine/CProtocolDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quendric {

CProtocolDialog::CProtocolDialog(int& protocol, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Engine configuration"));
    auto* group = new QGroupBox(QStringLiteral("Protocol"));
    auto* groupLayout = new QVBoxLayout(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setEnabled(false);
    const char* const names[4] = {"WB I", "WB II", "UCI I", "UCI II"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QRadioButton(QString::fromLatin1(names[i]));
        // Set before the connect below, so preselecting neither writes protocol nor runs the
        // lambda. With protocol 5 no button matches and OK stays disabled.
        m_buttons[i]->setChecked(protocol == i + 1);
        groupLayout->addWidget(m_buttons[i]);
        connect(m_buttons[i], &QRadioButton::toggled, this, [this, &protocol, i](bool on) {
            if (!on) return;
            protocol = i + 1;
            m_ok->setEnabled(true);
        });
    }
    m_ok->setEnabled(protocol >= 1 && protocol <= 4);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_ok->isEnabled()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

QRadioButton* CProtocolDialog::Button(int protocol) const {
    return protocol >= 1 && protocol <= 4 ? m_buttons[protocol - 1] : nullptr;
}

}  // namespace quendric
