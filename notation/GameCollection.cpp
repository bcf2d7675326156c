/*
 * Collects the text of a game file and cuts it into entries while the chunks come in. A splitter
 * appends each chunk to the collection, walks over the new characters and hands back where each
 * game or line begins and ends; Finish must follow the last Feed, or an entry still open is lost.
 * Positions count from the start of the file, and m_base turns them into offsets in m_text. A
 * caller that drops text while reading has to pass the splitter's KeepFrom, so that the open entry
 * keeps its text.
 */
#include "notation/GameCollection.h"

#include <algorithm>

namespace quendric {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string GameCollection::Entry(int index) const {
    if (index < 0 || index >= Count()) return {};
    const Span& span = m_entries[static_cast<std::size_t>(index)];
    // With m_base 1000, a span that begins at 1200 is read from offset 200.
    std::string text = m_text.substr(span.begin - m_base, span.length);
    text += "\r\n";
    return text;
}

void GameCollection::Clear() {
    m_text.clear();
    m_text.shrink_to_fit();
    m_base = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_currentIndex = -1;
    m_holdsPositions = false;
}

std::string_view GameCollection::TextFrom(std::size_t from) const {
    // A position before the held text gives all of it, one past the end an empty view: with m_base
    // 100 and 50 characters held, 120 gives offset 20 and 400 gives 50. The view points into
    // m_text, so it must not be used after the next Append or DropFront.
    const std::size_t at = from < m_base ? 0 : std::min(from - m_base, m_text.size());
    return std::string_view(m_text).substr(at);
}

void GameCollection::DropFront(int count, std::size_t keepFrom) {
    count = std::clamp(count, 0, Count());
    m_entries.erase(m_entries.begin(), m_entries.begin() + count);
    // Entries are added in file order, so the first one left has the lowest start and protects the
    // text of the others too.
    if (!m_entries.empty()) keepFrom = std::min(keepFrom, m_entries.front().begin);
    keepFrom = std::clamp(keepFrom, m_base, End());
    m_text.erase(0, keepFrom - m_base);
    // Moving m_base by the number of characters erased leaves End() and the remaining spans
    // correct.
    m_base = keepFrom;
}

// A stretch of blanks alone adds no entry. begin must not lie before m_base, or the offset would
// wrap around.
void GameCollection::AddEntry(std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(m_text[end - 1 - m_base])) --end;
    if (end == begin) return;
    m_entries.push_back(Span{begin, end - begin});
}

void PgnCollectionSplitter::Feed(std::string_view chunk) {
    // Taken before Append, so that Scan sees just the new characters; whatever a chunk leaves
    // unfinished is carried in the members.
    const std::size_t from = m_into.End();
    m_into.Append(chunk);
    Scan(from);
}

void PgnCollectionSplitter::Finish() {
    // The last token may have no blank after it and can still begin or end a game, so it is
    // settled before the open entry is closed.
    EndToken();
    if (m_entryStart != std::string::npos) m_into.AddEntry(m_entryStart, m_into.End());
    m_entryStart = std::string::npos;
    m_phase = Phase::None;
}

void PgnCollectionSplitter::Scan(std::size_t from) {
    const std::string_view text = m_into.TextFrom(from);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t pos = from + i;
        const char c = text[i];
        const bool lineStart = m_atLineStart;
        // Updated before the comment and tag branches, so that it is right whichever of them the
        // scanner comes out of.
        m_atLineStart = c == '\n';
        if (m_inLineComment) {
            m_inLineComment = c != '\n';
            continue;
        }
        if (m_inBraceComment) {
            m_inBraceComment = c != '}';
            continue;
        }
        if (m_inTag) {
            // A tag holds one line: an unclosed tag or string must not swallow the games after it.
            if (c == '\n') {
                m_inTag = m_inTagString = m_escaped = false;
            } else if (m_inTagString) {
                if (m_escaped) m_escaped = false;
                else if (c == '\\') m_escaped = true;
                else if (c == '"') m_inTagString = false;
            } else if (c == '"') {
                m_inTagString = true;
            } else if (c == ']') {
                m_inTag = false;
            }
            continue;
        }
        if (c == '%' && lineStart) {
            EndToken();
            m_inLineComment = true;
            continue;
        }
        if (IsSpace(c)) {
            EndToken();
            continue;
        }
        switch (c) {
        case '{':
            EndToken();
            m_inBraceComment = true;
            continue;
        case ';':
            EndToken();
            m_inLineComment = true;
            continue;
        case '(':
            EndToken();
            ++m_variationDepth;
            continue;
        case ')':
            EndToken();
            // A stray closing bracket must not take the depth below zero, or the next variation
            // would be read as game text.
            if (m_variationDepth > 0) --m_variationDepth;
            continue;
        case '[':
            // The token before the bracket is settled first because it can change m_phase: in 1-0[
            // the result ends the old game before the tag opens a new one.
            EndToken();
            if (m_variationDepth > 0) continue;
            TagOpened(pos);
            m_inTag = true;
            continue;
        case ']':
        case '"':
            EndToken();
            continue;
        default:
            break;
        }
        if (m_variationDepth > 0) continue;
        if (m_tokenStart == std::string::npos) {
            m_tokenStart = pos;
            m_tokenLength = 0;
        }
        // Eight characters are enough to recognise the longest result, 1/2-1/2 with seven;
        // m_tokenLength goes on counting, so a longer token that begins the same way is told
        // apart.
        if (m_tokenLength < sizeof m_tokenHead) m_tokenHead[m_tokenLength] = c;
        ++m_tokenLength;
    }
}

std::size_t PgnCollectionSplitter::KeepFrom() const {
    std::size_t keep = m_into.End();
    if (m_entryStart != std::string::npos) keep = std::min(keep, m_entryStart);
    // A token cut off by the end of a chunk may turn out to be the move number that begins a game,
    // so its text is needed even when no entry is open.
    if (m_tokenStart != std::string::npos) keep = std::min(keep, m_tokenStart);
    return keep;
}

void PgnCollectionSplitter::EndToken() {
    if (m_tokenStart == std::string::npos) return;
    MoveTextToken();
    m_tokenStart = std::string::npos;
    m_tokenLength = 0;
}

void PgnCollectionSplitter::StartEntry(std::size_t at) {
    // The previous entry runs up to the start of the new one, which is why text after a result
    // stays with the game before it.
    if (m_entryStart != std::string::npos) m_into.AddEntry(m_entryStart, at);
    m_entryStart = at;
}

void PgnCollectionSplitter::TagOpened(std::size_t at) {
    // Further tags of the same section join the open entry; a tag after move text or after a
    // result begins a new one.
    if (m_phase != Phase::Tags) StartEntry(at);
    m_phase = Phase::Tags;
}

void PgnCollectionSplitter::MoveTextToken() {
    const std::string_view head(m_tokenHead, m_tokenLength < sizeof m_tokenHead ? m_tokenLength : sizeof m_tokenHead);
    // Results are recognised before the digit test below, since 1-0 would otherwise pass for a
    // move number. An open token has at least one character, so head[0] exists.
    const bool isResult = head[0] == '*' || (m_tokenLength == 3 && (head == "1-0" || head == "0-1")) ||
                          (m_tokenLength == 7 && head == "1/2-1/2");
    switch (m_phase) {
    case Phase::None:
    case Phase::Ended:
        // Outside a game only a move number begins one; anything else is passed over.
        if (!isResult && IsDigit(head[0])) {
            StartEntry(m_tokenStart);
            m_phase = Phase::Moves;
        }
        break;
    case Phase::Tags:
    case Phase::Moves:
        m_phase = isResult ? Phase::Ended : Phase::Moves;
        break;
    }
}

void PositionLineSplitter::Feed(std::string_view chunk) {
    m_into.Append(chunk);
    const std::string_view text = m_into.TextFrom(m_scanned);
    // m_scanned moves along with i but counts from the start of the file, so a line may spread
    // over several chunks.
    for (std::size_t i = 0; i < text.size(); ++i, ++m_scanned) {
        if (text[i] != '\n') continue;
        EndLine(m_scanned);
        m_lineStart = m_scanned + 1;
    }
}

void PositionLineSplitter::Finish() {
    if (m_lineStart < m_into.End()) EndLine(m_into.End());
    m_lineStart = m_scanned = m_into.End();
}

void PositionLineSplitter::EndLine(std::size_t end) { m_into.AddEntry(m_lineStart, end); }

int GameCollection::RemoveEntries(int from, const std::function<bool(const std::string&)>& drop) {
    std::size_t kept = static_cast<std::size_t>(std::max(from, 0));
    const std::size_t before = m_entries.size();
    for (std::size_t i = kept; i < before; ++i) {
        if (drop(Entry(static_cast<int>(i)))) continue;
        m_entries[kept++] = m_entries[i];
    }
    // Entries that stay have been moved down over the dropped ones: of five with two dropped, kept
    // ends at 3. The minimum matters when from lies past the end, where resizing to kept would add
    // empty spans.
    m_entries.resize(std::min(kept, before));
    return static_cast<int>(before - m_entries.size());
}

}  // namespace quendric
