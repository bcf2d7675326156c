#include "app/CGameClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quendric {

bool CGameClipboard::GetText(std::string& text) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    // An empty text is no text: pasting it would empty the board.
    if (data == nullptr || !data->hasText() || data->text().isEmpty()) return false;
    text = data->text().toLatin1().toStdString();
    return true;
}

void CGameClipboard::SetText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace quendric
