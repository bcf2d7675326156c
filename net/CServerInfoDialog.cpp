/*
 * Asks for the name, port and, in client mode, the address needed to start a session. The
 * constructor builds the form, accept checks the input when OK is pressed, and Info turns the
 * fields into a ServerInfo. Call Info after the dialog was accepted, since it converts the fields
 * without checking them.
 */
#include "net/CServerInfoDialog.h"

#include "net/SessionRules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>

namespace quendric {

CServerInfoDialog::CServerInfoDialog(bool clientMode, GamePromptsPort& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_bClientMode(clientMode) {
    setWindowTitle("Server Info");
    auto* form = new QFormLayout;
    m_nameEdit = new QLineEdit(this);
    form->addRow("Your name", m_nameEdit);
    auto* addressRow = new QHBoxLayout;
    // The loop variable is a reference to the pointer, so each new spin box is stored in the
    // member array.
    for (QSpinBox*& field : m_addressFields) {
        field = new QSpinBox(this);
        field->setRange(0, 255);
        addressRow->addWidget(field);
    }
    auto* addressLabel = new QLabel("Server IP address", this);
    form->addRow(addressLabel, addressRow);
    m_portEdit = new QLineEdit("55555", this);
    form->addRow("Server Port Number", m_portEdit);
    if (!clientMode) {
        // Server mode hides the address fields but still creates them, so m_addressFields holds
        // valid pointers in both modes.
        addressLabel->hide();
        for (QSpinBox* field : m_addressFields) field->hide();
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Close", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CServerInfoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ServerInfo CServerInfoDialog::Info() const {
    ServerInfo info;
    info.name = m_nameEdit->text().toStdString();
    info.port = m_portEdit->text().toUInt();
    if (m_bClientMode) {
        char address[20];
        std::snprintf(address, sizeof address, "%u.%u.%u.%u", m_addressFields[0]->value(), m_addressFields[1]->value(),
                      m_addressFields[2]->value(), m_addressFields[3]->value());
        info.address = address;
    }
    return info;
}

void CServerInfoDialog::accept() {
    // The port is checked as typed, because toUInt would turn unreadable text into 0. Returning
    // without QDialog::accept keeps the caller's exec running with the entries intact.
    const std::string refusal = CheckServerInfo(m_nameEdit->text().toStdString(), m_portEdit->text().toStdString());
    if (!refusal.empty()) {
        m_prompts.MessageBox(refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace quendric
