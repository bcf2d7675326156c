/*
 * Puts the platform's modal colour, font, file and message dialogs behind plain calls that return
 * when the user is done. A cancelled choice comes back as an empty optional, never as a default
 * value.
 */
#include "app/windows/CDialogPorts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace quendric {

namespace {

const QString kTitle = QStringLiteral("Quendric");

}  // namespace

QWidget* CDialogPorts::Parent() const {
    if (m_parent) return m_parent;
    // May be null when no modal dialog is open; the new dialog then has no parent.
    return QApplication::activeModalWidget();
}

std::optional<QColor> CDialogPorts::ChooseColor(const QColor& current) {
    const QColor chosen = QColorDialog::getColor(current, Parent());
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> CDialogPorts::ChooseFont(const QFont& current) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current, Parent());
    // A cancelled getFont still returns a font, so only ok tells the two cases apart.
    if (!ok) return std::nullopt;
    return chosen;
}

std::optional<QString> CDialogPorts::ChooseOpenFile() {
    const QString path = QFileDialog::getOpenFileName(Parent());
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void CDialogPorts::Message(const QString& text) { QMessageBox::warning(Parent(), kTitle, text); }

bool CDialogPorts::AskYesNo(const QString& question) {
    return QMessageBox::question(Parent(), kTitle, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace quendric
