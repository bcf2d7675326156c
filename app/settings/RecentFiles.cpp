/*
 * Keeps a short list of distinct paths, newest first, and moves it between memory and the numbered
 * members of Settings. From loads the list, Add and Remove change it, and Into stores it back; a
 * change reaches the settings only through Into.
 */
#include "app/settings/RecentFiles.h"

#include "app/settings/SettingsFile.h"

#include <algorithm>
#include <array>

namespace quendric {

namespace {

using Places = std::array<std::string Settings::*, RecentFiles::kMax>;

// The order here is the order of the list, with the newest in recentFile1.
const Places& PlacesOf() {
    static const Places places = {&Settings::recentFile1, &Settings::recentFile2, &Settings::recentFile3,
                                  &Settings::recentFile4, &Settings::recentFile5, &Settings::recentFile6,
                                  &Settings::recentFile7, &Settings::recentFile8};
    return places;
}

}  // namespace

RecentFiles RecentFiles::From(const Settings& values) {
    RecentFiles list;
    for (std::string Settings::*place : PlacesOf()) {
        const std::string& path = values.*place;
        if (path.empty()) continue;
        if (std::find(list.m_paths.begin(), list.m_paths.end(), path) != list.m_paths.end()) continue;
        list.m_paths.push_back(path);
    }
    return list;
}

void RecentFiles::Into(Settings& values) const {
    std::size_t next = 0;
    for (const std::string& path : m_paths) {
        if (path.size() > SettingsFile::kValueLimit) continue;
        // next moves on only for a stored path, so a skipped one leaves no gap. It stays below
        // kMax because From and Add keep the list that short.
        values.*PlacesOf()[next++] = path;
    }
    for (; next < kMax; ++next) values.*PlacesOf()[next] = std::string();
}

void RecentFiles::Add(const std::string& path) {
    if (path.empty()) return;
    // Removing first makes a known path move to the front instead of appearing twice.
    Remove(path);
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > kMax) m_paths.resize(kMax);
}

bool RecentFiles::Remove(const std::string& path) {
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found == m_paths.end()) return false;
    m_paths.erase(found);
    return true;
}

}  // namespace quendric
