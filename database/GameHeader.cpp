/*
 * Packs a game's tag list into header columns plus a short byte string, and rebuilds the same list
 * from both. SplitGameTags walks the tags in order and writes one code for each; a value its
 * column can hold exactly is left out of the bytes, while other values follow their code as text.
 * JoinGameTags reads the codes back and fetches the column values from the header, so header and
 * bytes belong together and neither is enough alone. The codes come from positions in the two tag
 * tables, which both directions share.
 */
#include "database/GameHeader.h"

#include <array>
#include <cstring>

namespace quendric {

namespace {

// Codes 1..kColumnTags: the value is in the column. Then the tags often seen, with their value.
constexpr std::array<const char*, 10> kColumnTags = {"Event", "Site", "Date", "Round", "White",
                                                     "Black", "Result", "WhiteElo", "BlackElo", "ECO"};
// A tag's place here fixes its code, 11 for PlyCount up to 34 for Board. Reordering or inserting
// would change the meaning of bytes already written.
constexpr std::array<const char*, 24> kCommonTags = {
    "PlyCount", "EventDate", "TimeControl", "Termination", "Annotator", "Opening", "Variation",
    "FEN", "SetUp", "UTCDate", "UTCTime", "WhiteTitle", "BlackTitle", "WhiteRatingDiff",
    "BlackRatingDiff", "Variant", "Mode", "Source", "Time", "EventType", "EventRounds",
    "WhiteFideId", "BlackFideId", "Board"};
constexpr std::uint8_t kInlineTag = 0;
constexpr std::uint8_t kFirstCommonCode = kColumnTags.size() + 1;
// Code kColumnRun + k: the first k column tags, in their usual order, which most games begin with.
constexpr std::uint8_t kColumnRun = 64;

// The match is exact, case included; -1 when the name is not in the table.
int IndexOf(const char* const* names, std::size_t count, const std::string& name) {
    for (std::size_t i = 0; i < count; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// An Elo as the column keeps it: digits only, without a leading zero, up to 9999.
std::optional<int> EloOf(const std::string& value) {
    // Only text that std::to_string would give back unchanged is accepted: "2500" and "0" pass,
    // "0800", "2500?" and "" do not and stay in the bytes as text.
    if (value.empty() || value.size() > 4 || (value.size() > 1 && value[0] == '0')) return std::nullopt;
    int elo = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        elo = elo * 10 + (c - '0');
    }
    return elo;
}

// The column of a column tag, as text slots and number slots.
std::optional<std::string>* TextSlot(GameHeader& h, int column) {
    switch (column) {
    case 0: return &h.event;
    case 1: return &h.site;
    case 2: return &h.date;
    case 3: return &h.round;
    case 4: return &h.white;
    case 5: return &h.black;
    case 9: return &h.eco;
    default: return nullptr;
    }
}

std::optional<int>* NumberSlot(GameHeader& h, int column) {
    switch (column) {
    case 6: return &h.result;
    case 7: return &h.whiteElo;
    case 8: return &h.blackElo;
    default: return nullptr;
    }
}

// Puts value in its column when the column is free and keeps it exactly; false otherwise.
bool TakeIntoColumn(GameHeader& h, int column, const std::string& value) {
    if (std::optional<std::string>* text = TextSlot(h, column)) {
        if (text->has_value()) return false;
        *text = value;
        return true;
    }
    // Not null for the remaining columns: TextSlot covers 0 to 5 and 9, NumberSlot 6 to 8. A new
    // column needs a slot in one of them.
    std::optional<int>* number = NumberSlot(h, column);
    if (number->has_value()) return false;
    const std::optional<int> n = column == 6 ? std::optional<int>(ResultCodeOf(value)) : EloOf(value);
    // A negative result code is refused too, so that tag keeps its own text in the bytes.
    if (!n || *n < 0) return false;
    *number = *n;
    return true;
}

// Takes the header by value because the slot functions hand out pointers into a non-const one.
std::optional<std::string> ColumnText(GameHeader h, int column) {
    if (std::optional<std::string>* text = TextSlot(h, column)) return *text;
    const std::optional<int>* number = NumberSlot(h, column);
    if (!number->has_value()) return std::nullopt;
    return column == 6 ? std::string(ResultText(**number)) : std::to_string(**number);
}

}  // namespace

SplitTags SplitGameTags(const TagList& tags) {
    SplitTags split;
    for (const auto& [name, value] : tags) {
        const int column = IndexOf(kColumnTags.data(), kColumnTags.size(), name);
        // A repeated column tag finds its column taken, and so does not overwrite the first; it
        // goes on as an inline tag with name and value.
        if (column >= 0 && TakeIntoColumn(split.header, column, value)) {
            split.tagBytes.push_back(static_cast<std::uint8_t>(column + 1));
            continue;
        }
        const int common = IndexOf(kCommonTags.data(), kCommonTags.size(), name);
        if (common >= 0) {
            split.tagBytes.push_back(static_cast<std::uint8_t>(kFirstCommonCode + common));
        } else {
            split.tagBytes.push_back(kInlineTag);
            AppendText(split.tagBytes, name);
        }
        AppendText(split.tagBytes, value);
    }
    // Counts the leading codes 1, 2, 3 and so on. Column codes have no text behind them, and any
    // other code is 0 or at least 11, so the count stops there and never runs into text.
    std::size_t run = 0;
    while (run < split.tagBytes.size() && run < kColumnTags.size() && split.tagBytes[run] == run + 1) ++run;
    // A single code is one byte already, so a run starts to save at two. Event to Result in order,
    // codes 1 to 7, shrink to the one byte 71.
    if (run >= 2) {
        split.tagBytes.erase(split.tagBytes.begin(), split.tagBytes.begin() + static_cast<std::ptrdiff_t>(run));
        split.tagBytes.insert(split.tagBytes.begin(), static_cast<std::uint8_t>(kColumnRun + run));
    }
    return split;
}

// Gives none when the bytes do not fit the header or break off: a column code whose column is
// empty, an unknown code, or text that cannot be read.
std::optional<TagList> JoinGameTags(const GameHeader& header, const std::uint8_t* bytes, std::size_t size) {
    TagList tags;
    GameBytes expanded;
    // Only the first byte can be a run, and only from 66 to 74, the values SplitGameTags writes.
    if (size > 0 && bytes[0] > kColumnRun + 1 && bytes[0] <= kColumnRun + kColumnTags.size()) {
        // Unfolds 71 back into 1 to 7, so the loop below knows single codes only. The reader
        // points into expanded, which therefore lives as long as the function.
        for (int code = 1; code <= bytes[0] - kColumnRun; ++code) expanded.push_back(static_cast<std::uint8_t>(code));
        expanded.insert(expanded.end(), bytes + 1, bytes + size);
        bytes = expanded.data();
        size = expanded.size();
    }
    ByteReader in(bytes, size);
    while (!in.Done()) {
        const std::uint8_t code = in.Byte();
        if (code >= 1 && code <= kColumnTags.size()) {
            std::optional<std::string> value = ColumnText(header, code - 1);
            if (!value) return std::nullopt;
            tags.emplace_back(kColumnTags[code - 1], std::move(*value));
            continue;
        }
        std::string name;
        // Codes 1 to 10 are dealt with above, so past the inline case the code is at least 11 and
        // the subtraction cannot go negative.
        if (code == kInlineTag) name = in.Text();
        else if (code - kFirstCommonCode < static_cast<int>(kCommonTags.size())) name = kCommonTags[code - kFirstCommonCode];
        else return std::nullopt;
        std::string value = in.Text();
        // One check after both reads covers the name as well as the value, before either enters
        // the list.
        if (in.Failed()) return std::nullopt;
        tags.emplace_back(std::move(name), std::move(value));
    }
    return tags;
}

int YearOf(const std::string& date) {
    if (date.size() < 4) return 0;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        if (date[i] < '0' || date[i] > '9') return 0;
        year = year * 10 + (date[i] - '0');
    }
    return year;
}

}  // namespace quendric
