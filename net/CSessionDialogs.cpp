/*
 * Runs each session question or notice as a modal dialog built on the stack and hands back plain
 * values, so callers never touch a widget. Events are still processed while exec waits, so
 * connections may change before a method returns.
 */
#include "net/CSessionDialogs.h"

#include "net/CAcceptDialog.h"
#include "net/CServerInfoDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace quendric {

namespace {

// A small modal window with an OK button under the given contents.
void ShowInfoWindow(const QString& title, QWidget* contents, QDialog& dialog) {
    dialog.setWindowTitle(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(contents);
    layout->addWidget(buttons);
    // The result is ignored, since these windows only inform. The contents are children of the
    // dialog and go when it does.
    dialog.exec();
}

}  // namespace

std::optional<ServerInfo> CSessionDialogs::AskServerInfo(bool clientMode) {
    CServerInfoDialog dialog(clientMode, m_prompts, m_parent);
    // Closing the window counts as cancelling. The values are copied out by Info before the dialog
    // and its fields are destroyed.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Info();
}

int CSessionDialogs::AskAccept(const std::string& text, TossGenerator& toss) {
    CAcceptDialog dialog(QString::fromStdString(text), toss, m_prompts, m_parent);
    // 0 tells the caller that the request was not accepted.
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenColor() : 0;
}

void CSessionDialogs::ShowConnectionStatus(const std::string& firstLine, const std::string& secondLine) {
    QDialog dialog(m_parent);
    auto* text = new QLabel(QString::fromStdString(firstLine + "\n" + secondLine), &dialog);
    ShowInfoWindow("Connection Status", text, dialog);
}

void CSessionDialogs::ShowObserversList(const std::vector<std::string>& addresses) {
    QDialog dialog(m_parent);
    auto* list = new QListWidget(&dialog);
    for (const std::string& a : addresses) list->addItem(QString::fromStdString(a));
    ShowInfoWindow("Observers List", list, dialog);
}

}  // namespace quendric
