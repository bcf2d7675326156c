#pragma once

#include "app/settings/Settings.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quendric {

// File > Recent files: the last files opened (by Open, Load games, a drop or the list itself),
// newest first, each once, at most kMax. The settings file keeps them as RecentFile1 to
// RecentFile8.
class RecentFiles {
public:
    static constexpr std::size_t kMax = 8;

    // The list as the settings hold it; empty places are skipped, a repeated path kept once.
    static RecentFiles From(const Settings& values);
    // Puts the list into the settings' places, the rest emptied. A path longer than the file
    // keeps (SettingsFile::kValueLimit) would come back cut: it is left out of the file.
    void Into(Settings& values) const;

    // The path goes first; an older place of it is dropped, and the oldest when more than kMax.
    void Add(const std::string& path);
    // False when the path was not on the list.
    bool Remove(const std::string& path);
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    std::vector<std::string> m_paths;
};

}  // namespace quendric
