// Fuzz target: arbitrary bytes as the settings file's text: its lines read and changed, the
// keys looked up together and one by one, and the settings read, written back with what was
// read and read again, which must give the same settings, and once more. The file's own
// reading and safe writing are covered by the settings tests; here everything stays in memory,
// so that a long run gets far. Built with libFuzzer when clang is there, and always with the
// seeded loop of tests/support/FuzzLoopMain.cpp.
#include "app/settings/IniLines.h"
#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// What the file holds after Write, as the next Read would see it.
quendric::IniLines Written(quendric::SettingsFile& file, const quendric::Settings& values, const quendric::IniLines& before) {
    quendric::IniLines lines = before;
    file.WriteLines(values, lines);
    quendric::IniLines reread;
    reread.SetText(lines.Text());
    return reread;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    quendric::IniLines lines;
    lines.SetText(text);
    // All keys looked up in one pass find what each one looked up alone finds.
    const std::vector<std::string>& names = quendric::SettingKeyNames();
    const auto values = lines.Values(quendric::SettingsFile::kSection, names);
    for (std::size_t i = 0; i < names.size(); ++i) Check(values[i] == lines.Value(quendric::SettingsFile::kSection, names[i]));
    quendric::IniLines changed = lines;
    changed.Set(quendric::SettingsFile::kSection, "Interval", "3");
    const auto value = changed.Value(quendric::SettingsFile::kSection, "Interval");
    Check(value && *value == "3");

    quendric::SettingsFile file("");
    const quendric::Settings first = file.ReadLines(lines);
    Check(first.interval >= 0 && first.fontSize >= 0 && first.fontSize <= quendric::kMaxFontSize);
    const quendric::IniLines once = Written(file, first, lines);
    const quendric::Settings second = file.ReadLines(once);
    Check(second == first);
    const quendric::IniLines twice = Written(file, second, once);
    Check(file.ReadLines(twice) == second);
    return 0;
}
