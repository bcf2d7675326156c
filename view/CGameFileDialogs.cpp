/*
 * Shows the file dialogs and hands the chosen name on as an encoded path.
 */
#include "view/CGameFileDialogs.h"

#include <QFile>
#include <QFileDialog>

namespace quendric {

namespace {

// Cancelling a dialog gives an empty name: the result is false and path keeps its old value.
bool Chosen(const QString& name, std::string& path) {
    if (name.isEmpty()) return false;
    path = QFile::encodeName(name).toStdString();
    return true;
}

}  // namespace

bool CGameFileDialogs::ChooseOpenFile(std::string& path) {
    return Chosen(QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open")), path);
}

bool CGameFileDialogs::ChooseSaveFile(std::string& path) {
    return Chosen(QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As")), path);
}

}  // namespace quendric
