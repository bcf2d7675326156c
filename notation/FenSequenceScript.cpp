/*
 * Turns a list of position lines into move steps on demand. Next pulls one field per line through
 * ReadField, expands it into a grid and compares that with the previous grid; a move found and a
 * wait are queued, then handed out one per call. The first line only fills the previous grid, so a
 * text with a single line gives no step.
 */
#include "notation/FenSequenceScript.h"

namespace quendric {

namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

bool IsLetter(int cell) { return (cell >= 'B' && cell <= 'Y') || (cell >= 'b' && cell <= 'y'); }
bool IsRook(int cell) { return cell == 'R' || cell == 'r'; }
bool IsWhite(int cell) { return cell >= 'B' && cell <= 'Y'; }

// The first cell of [0, end) that accepts, except that a rook is only kept until a cell with
// another piece is found (so that castling moves the king).
template <typename Accept>
int FirstPreferringNonRook(int end, const FenSequenceScript::Grid& letters, Accept accept) {
    int rook = -1;
    for (int i = 0; i < end; ++i) {
        if (!accept(i)) continue;
        if (!IsRook(letters[static_cast<std::size_t>(i)])) return i;
        if (rook < 0) rook = i;
    }
    return rook;
}

}  // namespace

// Slashes are skipped without aligning to a rank, so in "7/8" the second rank starts at cell 7; a
// short field leaves its tail kUnset.
FenSequenceScript::Grid FenSequenceScript::Expand(const std::string& field) {
    Grid grid;
    grid.fill(kUnset);
    std::size_t cell = 0;
    for (char ch : field) {
        if (cell >= grid.size()) break;
        if (ch == '/') continue;
        if (ch >= '1' && ch <= '8') {
            for (int n = ch - '0'; n > 0 && cell < grid.size(); --n) grid[cell++] = kBlank;
        } else {
            grid[cell++] = static_cast<unsigned char>(ch);
        }
    }
    return grid;
}

bool FenSequenceScript::FindMove(const Grid& before, const Grid& after, GameLoadStep& step) {
    int setCells = 0;
    while (setCells < 64 && after[static_cast<std::size_t>(setCells)] != kUnset) ++setCells;
    auto at = [](const Grid& g, int i) { return g[static_cast<std::size_t>(i)]; };
    // After White castles short, cell 61 holds R and 62 holds K: the rook is only remembered and
    // the king's cell wins.
    const int to = FirstPreferringNonRook(64, after, [&](int i) { return IsLetter(at(after, i)) && at(after, i) != at(before, i); });
    if (to < 0) return false;
    auto leaves = [&](int i) { return at(after, i) == kBlank && IsLetter(at(before, i)); };
    // A piece of the arriving colour is preferred, so that an en passant capture moves the
    // capturing pawn and not the one taken beside it.
    const bool white = IsWhite(at(after, to));
    // When a pawn on cell 28 captures en passant onto 19, cells 27 and 28 both empty; matching the
    // colour skips 27.
    int from = FirstPreferringNonRook(setCells, before, [&](int i) { return leaves(i) && IsWhite(at(before, i)) == white; });
    if (from < 0) from = FirstPreferringNonRook(setCells, before, leaves);
    if (from < 0) return false;
    step = GameLoadStep{};
    step.kind = GameLoadStep::Kind::SquareMove;
    step.fromRow = from / 8;
    step.fromCol = from % 8;
    step.toRow = to / 8;
    step.toCol = to % 8;
    const int leaving = at(before, from);
    const int arriving = at(after, to);
    if ((leaving == 'P' && arriving == 'Q') || (leaving == 'p' && arriving == 'q')) step.presetQueen = static_cast<char>(arriving);
    return true;
}

// Blank lines are passed over as spaces and do not count towards kMaxLines; a field over kMaxField
// is cut there and its remainder dropped with the line.
bool FenSequenceScript::ReadField(std::string& field) {
    if (m_lines >= kMaxLines) return false;
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    if (m_pos >= m_text.size()) return false;
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]) && m_pos - start < kMaxField) ++m_pos;
    field.assign(m_text, start, m_pos - start);
    // The rest of the line is not read.
    while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
    ++m_lines;
    return true;
}

bool FenSequenceScript::Next(GameLoadStep& step) {
    std::string field;
    // The first line queues nothing, so the loop goes on to the second within the same call.
    while (m_pending.empty() && ReadField(field)) {
        const Grid grid = Expand(field);
        if (m_havePrevious) {
            GameLoadStep move;
            if (FindMove(m_previous, grid, move)) m_pending.push_back(move);
            // Queued even when no move was found, so two equal lines still give a wait.
            m_pending.push_back(GameLoadStep::Wait());
        }
        m_previous = grid;
        m_havePrevious = true;
    }
    if (m_pending.empty()) return false;
    step = m_pending.front();
    m_pending.pop_front();
    return true;
}

}  // namespace quendric
