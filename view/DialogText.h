#pragma once

#include <QString>

#include <string>

namespace quendric {

// Game text in the dialogs' fields: single-byte characters, CR LF line breaks in the game and
// plain line feeds in the field.
namespace dialog_text {

QString ToField(const std::string& text);
std::string FromField(const QString& field);
// Text from a game file as it was meant: UTF-8 in today's files, Latin-1 in older ones (any
// bytes that are not UTF-8); CR LF line breaks become line feeds.
QString ShownGameText(const std::string& text);

}  // namespace dialog_text

}  // namespace quendric
