#pragma once

#include "app/settings/IniLines.h"
#include "app/settings/SettingKeys.h"
#include "app/settings/Settings.h"
#include "games/SafeFileWriter.h"

#include <array>
#include <cstddef>
#include <string>

namespace quendric {

// The settings file "Quendric.ini": section "Quendric", thirteen keys. Read once at start and
// written by Preferences' "Apply/Save". Keep the object from Read to Write: a key whose text
// in the file could not be read as written keeps its line there until its value is changed.
class SettingsFile {
public:
    static constexpr const char* kFileName = "Quendric.ini";
    static constexpr const char* kSection = "Quendric";
    // What a value may hold: the platform reads into a buffer of 100 bytes.
    static constexpr std::size_t kValueLimit = 99;

    // folder: where the file lives; empty means nowhere (reads give the initial values).
    explicit SettingsFile(std::string folder);

    // $XDG_CONFIG_HOME/Quendric when that is an absolute path, otherwise ~/.config/Quendric;
    // empty when no home folder is known.
    static std::string DefaultFolder();

    const std::string& Folder() const { return m_folder; }
    const std::string& Path() const { return m_path; }

    // The settings from the file, with the initial value for every key that is missing,
    // "default", empty or unreadable. Never fails and never writes.
    Settings Read();
    // Writes all thirteen keys in order into the file, keeping its other lines, safely (the
    // earlier file stays whole when it cannot be written); the folder is created when missing.
    FileWriteResult Write(const Settings& values);

    // The same two steps on the file's lines, without touching the disk.
    Settings ReadLines(const IniLines& file);
    void WriteLines(const Settings& values, IniLines& file) const;

private:
    std::string m_folder;
    std::string m_path;
    // The values Read made, and for each key whether the file's text was left unread
    // (too long, a number out of range, control characters).
    Settings m_readValues;
    std::array<bool, kSettingKeyCount> m_unread{};
};

}  // namespace quendric
