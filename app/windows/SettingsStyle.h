#pragma once

#include "app/settings/Settings.h"
#include "view/BoardStyle.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

// The settings as the window layer shows and uses them.
namespace quendric {

// A 0x00BBGGRR settings value as a colour, and back.
QColor ColorFromSetting(int value);
int SettingFromColor(const QColor& color);

// Paths and face names are kept as the file system's bytes; these show them and take them back.
QString TextFromSetting(const std::string& value);
std::string SettingFromText(const QString& text);

// The square colours, the board mode and the board font for the drawing.
BoardStyle BoardStyleFromSettings(const Settings& settings);
// The chess font as FontFaceName and FontSize describe it.
QFont FontFromSettings(const Settings& settings);

}  // namespace quendric
