#include "app/settings/SettingsFile.h"

#include "games/SafeFileWriter.h"
#include "app/settings/IniLines.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace quendric {

namespace {

constexpr const char* kDefaultText = "default";

bool HasControlCharacters(const std::string& text) {
    for (unsigned char c : text) {
        if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
    }
    return false;
}

// The number made of the text's leading decimal digits (0 when there are none); no value
// when that number is larger than limit.
std::optional<int> LeadingNumber(const std::string& text, int limit) {
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > limit) return std::nullopt;
    }
    return static_cast<int>(number);
}

// Applies the key's read rule to the file's text. false when the text is not taken as a value
// (the initial value stays and the text is left in the file).
bool ApplyReadRule(const SettingKey& key, const std::string& fileText, Settings& values) {
    const bool tooLong = fileText.size() > SettingsFile::kValueLimit;
    const std::string text = fileText.substr(0, SettingsFile::kValueLimit);
    if (text.empty()) return true;
    switch (key.kind) {
    case SettingKind::Flag:
        // Only "1" is on: a flag that is on at first (EvalComments) is turned off by anything else.
        values.*key.number = text == "1" ? 1 : 0;
        return !tooLong;
    case SettingKind::Number: {
        if (text == kDefaultText) return !tooLong;
        const auto number = LeadingNumber(text, key.maxNumber);
        if (!number || tooLong) return false;
        values.*key.number = *number;
        return true;
    }
    case SettingKind::Text:
        if (text == kDefaultText) return !tooLong;
        if (HasControlCharacters(text)) return false;
        values.*key.text = text;
        return !tooLong;
    }
    return true;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return {};
}

}  // namespace

SettingsFile::SettingsFile(std::string folder)
    : m_folder(std::move(folder)), m_path(m_folder.empty() ? std::string() : m_folder + "/" + kFileName) {}

std::string SettingsFile::DefaultFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/Quendric";
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + "/.config/Quendric";
}

Settings SettingsFile::Read() {
    IniLines file;
    file.Load(m_path);
    return ReadLines(file);
}

Settings SettingsFile::ReadLines(const IniLines& file) {
    Settings values;
    m_unread.fill(false);
    const auto& keys = SettingKeys();
    const auto texts = file.Values(kSection, SettingKeyNames());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (texts[i]) m_unread[i] = !ApplyReadRule(keys[i], *texts[i], values);
    }
    m_readValues = values;
    return values;
}

FileWriteResult SettingsFile::Write(const Settings& values) {
    IniLines file;
    file.Load(m_path);
    WriteLines(values, file);
    SafeWriteOptions options;
    options.createFolders = true;
    return WriteFileSafely(m_path, file.Text(), options);
}

void SettingsFile::WriteLines(const Settings& values, IniLines& file) const {
    const auto& keys = SettingKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SettingKey& key = keys[i];
        const bool keepFileText = m_unread[i] && key.SameValue(values, m_readValues) && file.Value(kSection, key.name);
        if (keepFileText) continue;
        if (key.addedLater && key.SameValue(values, Settings{}) && !file.Value(kSection, key.name)) continue;
        std::string text = key.ValueText(values);
        // A line break inside a value would start a new line of the file.
        for (char& c : text) {
            if (c == '\r' || c == '\n' || c == '\0') c = ' ';
        }
        file.Set(kSection, key.name, text);
    }
}

}  // namespace quendric
