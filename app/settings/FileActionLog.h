#pragma once

#include "clock/WallClockPort.h"
#include "view/ActionLogPort.h"

#include <cstddef>
#include <ctime>
#include <mutex>
#include <string>

namespace quendric {

// The action log in a file named after the local player ("_Log.txt" alone while no name has
// been entered). Every entry opens, appends one line and closes the file, under one lock, so
// that entries from the engine reader threads and the window never interleave. A log that
// cannot be written is skipped without a word.
class FileActionLog : public ActionLogPort {
public:
    // The log window shows at most this much of the file.
    static constexpr std::size_t kMaxShownBytes = 65536;

    // folder: where the file lives; empty means the current folder.
    explicit FileActionLog(std::string folder = {});

    // The Preferences' "Log Quendric actions"; off at start.
    void SetLogging(bool on);
    bool Logging() const;
    // The local player's name as entered; the file name is made safe from it.
    void SetPlayerName(const std::string& name);
    // The time source; nullptr puts back the system's.
    void SetWallClock(const WallClockPort* clock);

    // Appends "day/month/year hour:minute:second: text" with CR LF when logging is on. The
    // text is written as it is.
    void LogAction(const std::string& text) override;

    // The file name alone, as the messages show it.
    std::string FileName() const;
    // The file name with the folder.
    std::string FilePath() const;
    // The first kMaxShownBytes of the file; false when it cannot be opened for reading.
    bool ReadShown(std::string& text) const;
    // Makes the file anew, empty; false when it cannot be created.
    bool Clear();

    // One entry: "%d/%d/%d %d:%d:%d: " with day, month, year, hour, minute, second, then the
    // text and CR LF.
    static std::string FormatLine(const std::tm& local, const std::string& text);

private:
    std::string PathLocked() const;

    mutable std::mutex m_mutex;
    std::string m_folder;
    std::string m_playerName;
    bool m_logging = false;
    SystemWallClock m_systemClock;
    const WallClockPort* m_clock = &m_systemClock;
};

}  // namespace quendric
