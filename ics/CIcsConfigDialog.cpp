/*
 * Builds the form for the chess-server connection and hands its entries to the caller as plain
 * values. It opens no connection itself: the Connect and Disconnect buttons are only passed on as
 * signals, which CIcsClient answers by reading the host, port, user and password. The client then
 * reports back through the status and "Connected as" labels.
 */
#include "ics/CIcsConfigDialog.h"

#include "ics/IcsServerList.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quendric {

namespace {

// The row's label and field have no parent yet; they get one when the form joins the dialog's
// layout.
QLabel* AddRow(QFormLayout* form, const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    form->addRow(label, field);
    return label;
}

}  // namespace

CIcsConfigDialog::CIcsConfigDialog(QWidget* parent)
    : QDialog(parent),
      m_host(new QComboBox),
      m_port(new QSpinBox),
      m_user(new QLineEdit(QString::fromLatin1(IcsServerList::kDefaultUser))),
      m_password(new QLineEdit),
      m_status(new QLabel),
      m_connectedAs(new QLabel),
      m_connect(new QPushButton(tr("Connect"))),
      m_disconnect(new QPushButton(tr("Disconnect"))) {
    setWindowTitle(QStringLiteral("Internet Chess Server Configuration"));
    setModal(false);

    m_host->setEditable(true);
    for (const char* host : IcsServerList::kHosts) m_host->addItem(QString::fromLatin1(host));
    m_host->setCurrentIndex(0);
    // The range must come before the value: a new spin box allows only 0 to 99 and would cut a
    // larger port to 99.
    m_port->setRange(1, 65535);
    m_port->setValue(IcsServerList::kDefaultPort);
    m_password->setEchoMode(QLineEdit::Password);
    // The name comes from the server: shown as it is, never read as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_connectedAs->setTextFormat(Qt::PlainText);
    // Nothing typed here may reach the clipboard or a drag.
    m_password->setContextMenuPolicy(Qt::NoContextMenu);
    m_password->setDragEnabled(false);

    auto* form = new QFormLayout;
    AddRow(form, QStringLiteral("ICS Server Name"), m_host);
    AddRow(form, QStringLiteral("Port number"), m_port);
    AddRow(form, QStringLiteral("User Name"), m_user);
    AddRow(form, QStringLiteral("Password"), m_password);
    AddRow(form, QStringLiteral("Status"), m_status);
    AddRow(form, QStringLiteral("Connected as"), m_connectedAs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->addButton(m_connect, QDialogButtonBox::ActionRole);
    buttons->addButton(m_disconnect, QDialogButtonBox::ActionRole);
    // Without this, Enter in a field could press Connect or Disconnect instead of OK, which just
    // closes the dialog.
    m_connect->setAutoDefault(false);
    m_disconnect->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_connect, &QPushButton::clicked, this, &CIcsConfigDialog::connectRequested);
    connect(m_disconnect, &QPushButton::clicked, this, &CIcsConfigDialog::disconnectRequested);

    auto* layout = new QVBoxLayout(this);
    // From here the dialog owns the form's widgets and deletes them with itself.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString CIcsConfigDialog::Host() const { return m_host->currentText().trimmed(); }
// The spin box keeps 1 to 65535, so the cast to 16 bits loses nothing.
quint16 CIcsConfigDialog::Port() const { return static_cast<quint16>(m_port->value()); }
QString CIcsConfigDialog::User() const { return m_user->text(); }
QString CIcsConfigDialog::Password() const { return m_password->text(); }
// More than display text: CIcsClient::Connect compares it with "Connecting..." to decide whether
// to drop a pending attempt and start again, so the wording must match there.
QString CIcsConfigDialog::Status() const { return m_status->text(); }
void CIcsConfigDialog::SetStatus(const QString& text) { m_status->setText(text); }
void CIcsConfigDialog::SetConnectedAs(const QString& name) { m_connectedAs->setText(name); }
QString CIcsConfigDialog::ConnectedAs() const { return m_connectedAs->text(); }

}  // namespace quendric
