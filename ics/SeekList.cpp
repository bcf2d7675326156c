/*
 * Keeps the newest seeks in a bounded queue and formats them for a list box.
 */
#include "ics/SeekList.h"

#include "ics/IcsText.h"

namespace quendric {

// A repeated number is kept as a separate entry; the 101st entry pushes out the first.
void SeekList::Add(std::int32_t number, const std::string& description) {
    m_entries.push_back(SeekEntry{number, CutTo(description, kDescriptionSize)});
    while (m_entries.size() > kMaxEntries) m_entries.pop_front();
}

std::vector<std::string> SeekList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(m_entries.size());
    for (const SeekEntry& e : m_entries) lines.push_back(e.description + " " + std::to_string(e.number));
    return lines;
}

}  // namespace quendric
