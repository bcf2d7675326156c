/*
 * Keeps the thirteen known tags' values in a fixed array, and the other tags, along with the
 * reading order, in a list. Set fills both, using Find to decide where a name belongs.
 */
#include "core/GameTags.h"

#include <cctype>

namespace quendric {

namespace {

// Indexed by GameTag, so the names must stay in the enum's order.
const char* const kTagNames[kGameTagCount] = {"Event", "Site",     "Date",     "Round",    "White",
                                              "Black", "Result",   "FEN",      "ECO",      "PlyCount",
                                              "BlackElo", "WhiteElo", "EventDate"};

}  // namespace

void GameTags::Clear() {
    for (std::string& value : m_values) value.clear();
    m_order.clear();
}

void GameTags::Set(const std::string& name, const std::string& value) {
    GameTag tag;
    const bool known = Find(name, tag);
    if (known) (*this)[tag] = value;
    // Event to Result need no place in the list; ECO with "B20" goes on and is listed with an
    // empty value.
    if (known && static_cast<std::size_t>(tag) <= static_cast<std::size_t>(GameTag::Result)) return;
    if (name == "SetUp" || !IsTagName(name)) return;
    for (OtherTag& kept : m_order) {
        if (kept.name != name) continue;
        if (!known) kept.value = value;
        return;
    }
    // Place markers count toward the limit too, but a known tag's value is already stored by now.
    if (m_order.size() >= kMaxOtherTags) return;
    m_order.push_back({name, known ? std::string() : value});
}

bool GameTags::operator==(const GameTags& other) const {
    if (m_values != other.m_values) return false;
    // With no other tags on either side, ECO read before PlyCount equals the reverse.
    return (!HasOtherTags() && !other.HasOtherTags()) || m_order == other.m_order;
}

bool GameTags::HasOtherTags() const {
    GameTag tag;
    for (const OtherTag& kept : m_order)
        if (!Find(kept.name, tag)) return true;
    return false;
}

bool GameTags::IsTagName(const std::string& name) {
    // The cast matters: std::isalnum is undefined for negative char values.
    if (name.empty() || name.size() > 255 || !std::isalnum(static_cast<unsigned char>(name[0]))) return false;
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

const char* GameTags::Name(GameTag tag) { return kTagNames[static_cast<std::size_t>(tag)]; }

bool GameTags::Find(const std::string& name, GameTag& tag) {
    for (std::size_t i = 0; i < kGameTagCount; ++i) {
        if (name == kTagNames[i]) {
            tag = At(i);
            return true;
        }
    }
    return false;
}

}  // namespace quendric
