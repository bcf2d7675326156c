#pragma once

#include "app/settings/Settings.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace quendric {

enum class SettingKind { Flag, Number, Text };

// One key of the settings file and the member of Settings it holds.
struct SettingKey {
    const char* name;
    SettingKind kind;
    int Settings::*number;        // Flag and Number keys, otherwise null
    std::string Settings::*text;  // Text keys, otherwise null
    int maxNumber;                // a larger number in the file is not read as a value
    // A key added after the first thirteen: written only once it differs from its initial value
    // (or is in the file already), so that a file of a user who never set it stays as it was.
    bool addedLater = false;

    // The value as the file writes it: decimal for numbers, the text as it is.
    std::string ValueText(const Settings& values) const;
    bool SameValue(const Settings& a, const Settings& b) const;
};

constexpr std::size_t kSettingKeyCount = 42;
// Book moves above this are not taken from the file.
constexpr int kMaxBookMoves = 200;
// Point sizes above this are not taken from the file or the dialog.
constexpr int kMaxFontSize = 1000;

// The keys in the order in which they are written.
const std::array<SettingKey, kSettingKeyCount>& SettingKeys();
// Their names, in the same order.
const std::vector<std::string>& SettingKeyNames();

}  // namespace quendric
