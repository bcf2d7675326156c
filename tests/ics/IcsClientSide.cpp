/*
 * Drives the client through its configuration dialog as a user would, and connects or disconnects
 * the game's ICS link whenever the client reports a change.
 */
#include "tests/ics/IcsClientSide.h"

#include "ics/CIcsConfigDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace quendric::test {

IcsClientSide::IcsClientSide() {
    client.SetTimings(kLoginPauseMs, 3000);
    // Without the null on disconnect, the dispatch would go on sending local moves to the channel.
    QObject::connect(&client, &CIcsClient::connectionChanged,
                     [this](bool present) { side.links.SetIcs(present ? &channel : nullptr); });
}

void IcsClientSide::ConnectTo(quint16 port, const std::string& password) {
    client.ConfigureCommand();
    CIcsConfigDialog* dialog = client.ConfigDialog();
    dialog->HostBox()->setEditText(QStringLiteral("127.0.0.1"));
    dialog->PortBox()->setValue(port);
    dialog->PasswordEdit()->setText(QString::fromStdString(password));
    dialog->ConnectButton()->click();
}

bool IcsClientSide::LogIn(ScriptedIcsServer& server, const std::string& password) {
    ConnectTo(server.Port(), password);
    // LoggedIn can turn true before the server has read "style 12", so both are awaited.
    return WaitUntil([&] { return client.LoggedIn() && server.Count("style 12") == 1; });
}

bool IcsClientSide::HasMessage(const std::string& text) const {
    const auto& m = prompts.messages;
    return std::find(m.begin(), m.end(), text) != m.end();
}

std::string IcsClientSide::Status() const {
    // The dialog does not exist until it is first opened.
    return client.ConfigDialog() ? client.ConfigDialog()->Status().toStdString() : std::string();
}

}  // namespace quendric::test
