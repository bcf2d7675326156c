#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendric {

// A whole file of games or positions kept in memory, split into entries (one game or one
// position each) so that they can be browsed and converted one at a time. The file's text is
// held once; an entry is a span of it, so the memory stays in proportion to the file. A reader
// that takes the entries as they come (the command line's converter) drops them from the front,
// and then holds only the text not yet taken.
class GameCollection {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Empty() const { return m_entries.empty(); }
    // The text of entry i (0-based, i < Count()), ending with CR LF.
    std::string Entry(int index) const;
    // Where entry i begins, counted from the start of the file.
    std::size_t EntryBegin(int index) const { return m_entries[static_cast<std::size_t>(index)].begin; }

    // -1 before anything was loaded from the collection; Load Next may move it one past the end.
    int CurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int index) { m_currentIndex = index; }

    void Clear();

    // Removes the entries from index from on whose text drop accepts, keeping the order of the
    // rest; gives how many went. For entries that are neither a game nor a position.
    int RemoveEntries(int from, const std::function<bool(const std::string&)>& drop);

    // The entries are single positions (a FEN or EPD file), not PGN games.
    bool HoldsPositions() const { return m_holdsPositions; }
    void SetHoldsPositions(bool positions) { m_holdsPositions = positions; }

    // Drops the first count entries and the text before keepFrom (and before the entries that
    // stay). Positions in the text stay as they were: they count from the start of the file.
    void DropFront(int count, std::size_t keepFrom);

    // For the splitters: the text read so far, by positions from the start of the file, and
    // the entries found in it.
    void Reserve(std::size_t bytes) { m_text.reserve(bytes); }
    void Append(std::string_view chunk) { m_text.append(chunk.data(), chunk.size()); }
    // One past the last character read.
    std::size_t End() const { return m_base + m_text.size(); }
    // The text held from position from (not before the text dropped) to the end.
    std::string_view TextFrom(std::size_t from) const;
    // Adds the text from begin to end, without its trailing blanks, as the next entry.
    void AddEntry(std::size_t begin, std::size_t end);

private:
    struct Span {
        std::size_t begin;
        std::size_t length;
    };
    // m_text holds the file's text from position m_base on.
    std::string m_text;
    std::size_t m_base = 0;
    std::vector<Span> m_entries;
    int m_currentIndex = -1;
    bool m_holdsPositions = false;
};

// Splits PGN text into games as it arrives, in chunks of any size. A game ends at its result
// token or where the next tag section begins; results, brackets and tags inside comments,
// variations and rest-of-line comments do not count. Text after a result that does not begin a
// new game (a stray token, a comment) stays with the game before it. A game that has no result
// at the end of the file is kept.
class PgnCollectionSplitter {
public:
    explicit PgnCollectionSplitter(GameCollection& into) : m_into(into) {}
    void Feed(std::string_view chunk);
    void Finish();
    // The first position the splitter may still need: the game being read.
    std::size_t KeepFrom() const;

private:
    enum class Phase { None, Tags, Moves, Ended };
    void Scan(std::size_t from);
    void EndToken();
    void StartEntry(std::size_t at);
    void TagOpened(std::size_t at);
    void MoveTextToken();

    GameCollection& m_into;
    Phase m_phase = Phase::None;
    std::size_t m_entryStart = std::string::npos;
    // The token being read: where it starts, its length and its first characters.
    std::size_t m_tokenStart = std::string::npos;
    std::size_t m_tokenLength = 0;
    char m_tokenHead[8] = {};
    // Where the scanner is inside the non-move parts of the text.
    bool m_inBraceComment = false;
    bool m_inLineComment = false;
    bool m_inTag = false;
    bool m_inTagString = false;
    bool m_escaped = false;
    bool m_atLineStart = true;
    int m_variationDepth = 0;
};

// Splits FEN or EPD text into one entry per non-empty line, the last line included when it has
// no line break at its end.
class PositionLineSplitter {
public:
    explicit PositionLineSplitter(GameCollection& into) : m_into(into) {}
    void Feed(std::string_view chunk);
    void Finish();
    std::size_t KeepFrom() const { return m_lineStart; }

private:
    void EndLine(std::size_t end);

    GameCollection& m_into;
    std::size_t m_lineStart = 0;
    std::size_t m_scanned = 0;
};

}  // namespace quendric
