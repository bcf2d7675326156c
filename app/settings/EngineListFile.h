#pragma once

// The engine list in the settings file: the section "Engines" of Quendric.ini, beside the
// program's other settings, which it never touches. Each engine is a few keys ("1.Name",
// "1.Command", "1.Folder", "1.Protocol", "1.Option3", "1.Value2"); an option or a value is one
// line of fields joined by '|', with '\' escaping '|' and '\'.

#include "engine/EngineCatalog.h"
#include "app/settings/IniLines.h"
#include "games/SafeFileWriter.h"

#include <string>

namespace quendric {

class EngineListFile {
public:
    static constexpr const char* kSection = "Engines";

    // path: the settings file (SettingsFile::Path()); empty keeps nothing.
    explicit EngineListFile(std::string path) : m_path(std::move(path)) {}

    // The list in the file; entries that do not read (no command) are left out.
    EngineCatalog Read() const;
    // Writes the list into the file safely, keeping every other section and key.
    FileWriteResult Write(const EngineCatalog& catalog) const;

    // The same on lines, without the disk.
    static EngineCatalog ReadLines(const IniLines& file);
    static void WriteLines(const EngineCatalog& catalog, IniLines& file);

private:
    std::string m_path;
};

}  // namespace quendric
