/*
 * Translates between stored settings and the Qt types used to show them. Colours are packed
 * integers and texts are byte strings, each with a function for either direction. The font and
 * board style builders read a whole Settings object through those same converters, so a face name
 * or square colour is decoded the same way everywhere here.
 */
#include "app/windows/SettingsStyle.h"

#include <QFile>

namespace quendric {

// Red sits in the lowest byte: 0x0080FF gives red 255, green 128, blue 0. The top byte is ignored,
// and the result is opaque.
QColor ColorFromSetting(int value) {
    const unsigned int bits = static_cast<unsigned int>(value);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

// Packs the same layout back, so red 255, green 128, blue 0 becomes 0x0080FF. Alpha is dropped and
// the top byte is zero.
int SettingFromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QString TextFromSetting(const std::string& value) {
    // The size is passed explicitly, so the byte array is built without searching for a
    // terminating zero.
    return QFile::decodeName(QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

std::string SettingFromText(const QString& text) { return QFile::encodeName(text).toStdString(); }

QFont FontFromSettings(const Settings& settings) {
    QFont font(TextFromSetting(settings.fontFaceName));
    // Qt rejects point sizes of zero or less, so for those the font keeps its default size.
    if (settings.fontSize > 0) font.setPointSize(settings.fontSize);
    return font;
}

BoardStyle BoardStyleFromSettings(const Settings& settings) {
    BoardStyle style;
    style.lightColor = ColorFromSetting(settings.whiteColor);
    style.darkColor = ColorFromSetting(settings.blackColor);
    // Only the kDefaultBoard value selects the picture board; any other font value draws the board
    // with the chess font.
    style.boardMode = settings.font == Settings::kDefaultBoard ? BoardStyle::kPictureBoard : BoardStyle::kFontBoard;
    style.fontFaceName = TextFromSetting(settings.fontFaceName);
    // Copied as stored, without the check for a positive size that FontFromSettings makes.
    style.fontSize = settings.fontSize;
    return style;
}

}  // namespace quendric
