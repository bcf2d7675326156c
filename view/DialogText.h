#pragma once

#include <QString>

#include <string>

namespace quendric {

// Game text in the dialogs' fields: single-byte characters, CR LF line breaks in the game and
// plain line feeds in the field.
namespace dialog_text {

QString ToField(const std::string& text);
std::string FromField(const QString& field);

}  // namespace dialog_text

}  // namespace quendric
