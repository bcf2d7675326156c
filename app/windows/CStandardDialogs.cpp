/*
 * Answers requests for a colour, a font, a file, a message or a yes/no question by opening Qt's
 * ready-made modal dialogs. Each call blocks until its dialog closes, and a cancelled choice
 * returns an empty optional.
 */
#include "app/windows/CStandardDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace quendric {

namespace {

const QString kTitle = QStringLiteral("Quendric");

}  // namespace

QWidget* CStandardDialogs::Parent() const {
    if (m_parent) return m_parent;
    // Without a parent of its own, a dialog goes above the modal window now open, if there is one.
    return QApplication::activeModalWidget();
}

std::optional<QColor> CStandardDialogs::ChooseColor(const QColor& current) {
    const QColor chosen = QColorDialog::getColor(current, Parent());
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> CStandardDialogs::ChooseFont(const QFont& current) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current, Parent());
    if (!ok) return std::nullopt;
    return chosen;
}

std::optional<QString> CStandardDialogs::ChooseOpenFile() {
    const QString path = QFileDialog::getOpenFileName(Parent());
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void CStandardDialogs::Message(const QString& text) { QMessageBox::warning(Parent(), kTitle, text); }

bool CStandardDialogs::AskYesNo(const QString& question) {
    // Closing the box without pressing Yes counts as no.
    return QMessageBox::question(Parent(), kTitle, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace quendric
