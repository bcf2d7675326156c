#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace quendric {

struct SeekEntry {
    std::int32_t number = 0;
    std::string description;
};

// The seeks announced by the server, oldest first; at most kMaxEntries, the oldest dropped.
class SeekList {
public:
    static constexpr std::size_t kMaxEntries = 100;
    static constexpr std::size_t kDescriptionSize = 99;

    void Add(std::int32_t number, const std::string& description);
    void Clear() { m_entries.clear(); }
    std::size_t Size() const { return m_entries.size(); }
    const SeekEntry& At(std::size_t index) const { return m_entries.at(index); }
    // The lines of the list box: the description, a blank and the number.
    std::vector<std::string> Lines() const;

private:
    std::deque<SeekEntry> m_entries;
};

}  // namespace quendric
