/*
 * Converts text between the game's CR LF Latin-1 bytes and a field's line feeds.
 */
#include "view/DialogText.h"

namespace quendric {

namespace dialog_text {

QString ToField(const std::string& text) {
    // The size is passed explicitly, so a zero byte does not end the text.
    QString field = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    field.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return field;
}

std::string FromField(const QString& field) {
    QString text = field;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toLatin1().toStdString();
}

}  // namespace dialog_text

}  // namespace quendric
