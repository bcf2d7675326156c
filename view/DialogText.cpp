/*
 * Converts text between the game's bytes and Qt fields, line breaks included.
 */
#include "view/DialogText.h"

#include <QStringDecoder>

namespace quendric {

namespace dialog_text {

QString ToField(const std::string& text) {
    QString field = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    field.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return field;
}

QString ShownGameText(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString field = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // Checked only after the assignment above, which does the decoding. One bad sequence, such as
    // byte E9 before a space, makes the whole text Latin-1.
    if (utf8.hasError()) return ToField(text);
    field.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return field;
}

std::string FromField(const QString& field) {
    QString text = field;
    // Expects bare line feeds: an existing CR LF would become CR CR LF.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toLatin1().toStdString();
}

}  // namespace dialog_text

}  // namespace quendric
