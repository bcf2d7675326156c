// Reads and writes settings files of the largest size the program reads (1 MB), shaped the ways
// that cost the most: many short key lines, many blank lines, many sections. The read happens
// before the window shows, so its time adds to start-up. Prints the median times in milliseconds.
#include "app/settings/IniLines.h"
#include "app/settings/SettingsFile.h"
#include "bench/MedianTime.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace quendric;

namespace {

std::string Repeated(const std::string& head, const std::string& line, const std::string& tail) {
    std::string text = head;
    while (text.size() + line.size() + tail.size() <= IniLines::kMaxFileSize) text += line;
    return text + tail;
}

}  // namespace

int main() {
    char folderTemplate[] = "/tmp/quendric-bench-settings-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = std::string(folder) + "/" + SettingsFile::kFileName;
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"the thirteen keys only", "[Quendric]\r\nAutoSave=1\r\nInterval=5\r\nLog=0\r\nFontFaceName=Serif\r\n"},
        {"1 MB of short key lines", Repeated("[Quendric]\n", "k=v\n", "Interval=3\n")},
        {"1 MB of blank lines", Repeated("[Quendric]\n", "\n", "Interval=3\n")},
        {"1 MB of sections", Repeated("", "[a]\n", "[Quendric]\nInterval=3\n")},
    };
    const int runs = 9;
    std::printf("%-26s %10s %10s\n", "settings file", "read ms", "write ms");
    int status = 0;
    for (const auto& file : files) {
        const auto reset = [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << file.text; };
        reset();
        SettingsFile settings(folder);
        Settings values;
        const double readMs = bench::MedianMs(runs, [] {}, [&] { values = settings.Read(); });
        if (values.interval != 3 && values.interval != 5) {
            std::printf("%s: the Interval line was not read\n", file.what);
            status = 1;
        }
        // Each write starts from the file as it was, so that every run writes into 1 MB.
        bool written = true;
        const double writeMs = bench::MedianMs(runs, reset, [&] { written = settings.Write(values) && written; });
        if (!written) {
            std::printf("%s: the file could not be written\n", file.what);
            status = 1;
        }
        std::printf("%-26s %10.1f %10.1f\n", file.what, readMs, writeMs);
    }
    std::remove(path.c_str());
    std::remove(folder);
    return status;
}
