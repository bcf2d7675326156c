// Fuzz target: arbitrary bytes as the settings file: its lines read and changed in memory, and
// the file read, written with what was read and read again, which must give the same settings
// as the second reading gives. Built with libFuzzer when clang is there, and always with the
// seeded loop of tests/support/FuzzLoopMain.cpp.
#include "app/settings/IniLines.h"
#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// One folder per process for the file, removed at exit; in memory where the system has
// /dev/shm, since the file is written safely (synced) twice for every input.
class FuzzFolder {
public:
    FuzzFolder() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "quendric-settings-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_path = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::string text(reinterpret_cast<const char*>(data), size);

    quendric::IniLines lines;
    lines.SetText(text);
    for (const quendric::SettingKey& key : quendric::SettingKeys()) lines.Value(quendric::SettingsFile::kSection, key.name);
    lines.Set(quendric::SettingsFile::kSection, "Interval", "3");
    const auto value = lines.Value(quendric::SettingsFile::kSection, "Interval");
    Check(value && *value == "3");

    {
        std::ofstream out(folder.Path() + "/" + quendric::SettingsFile::kFileName, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    quendric::SettingsFile file(folder.Path());
    const quendric::Settings first = file.Read();
    Check(first.interval >= 0 && first.fontSize >= 0 && first.fontSize <= quendric::kMaxFontSize);
    Check(file.Write(first));
    const quendric::Settings second = file.Read();
    Check(file.Write(second));
    Check(file.Read() == second);
    return 0;
}
