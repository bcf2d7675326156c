/*
 * Reads chess moves from text and writes them back, working from the Position each function is
 * given. SAN is matched against the generated legal moves and coordinates are checked for
 * legality, so a parsed move can be played at once. ParseMove tries coordinates first and SAN
 * second. ReadLine and LineToSan keep their own copy of the start and play each accepted move on
 * it, because the next move has a meaning only in the position it is played from. The caller's
 * position never changes.
 */
#include "notation/SanMoves.h"

#include <cctype>

namespace quendric {

namespace {

// The text without surrounding spaces and without trailing check, mate and annotation marks
// or an "e.p." note.
std::string_view StripMarks(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // The note goes before the marks, since it stands behind them: "exd6+ e.p." becomes "exd6+"
    // here and "exd6" below. A text that is nothing but the note is left as it is.
    constexpr std::string_view kEnPassantNote = "e.p.";
    if (text.size() > kEnPassantNote.size() &&
        text.substr(text.size() - kEnPassantNote.size()) == kEnPassantNote) {
        text.remove_suffix(kEnPassantNote.size());
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    }
    while (!text.empty() && (text.back() == '+' || text.back() == '#' || text.back() == '!' ||
                             text.back() == '?'))
        text.remove_suffix(1);
    return text;
}

// The side is told by where the castling move ends relative to the king. That holds both for a
// king going to g1 and for a Chess960 king going onto its rook, as either square lies on the side
// castled to.
std::optional<Move> FindCastling(const Position& pos, bool kingSide) {
    const Square king = pos.KingSquare(pos.SideToMove());
    if (!king.IsValid()) return std::nullopt;
    for (Move m : pos.LegalMoves())
        if (m.from() == king && pos.IsCastling(m) && (m.to().index() > king.index()) == kingSide)
            return m;
    return std::nullopt;
}

// Kings and pawns are no promotion pieces, so "e8=K" is refused.
bool IsPromotionLetter(char c) {
    const PieceType t = TypeFromLetter(c);
    return t == PieceType::Queen || t == PieceType::Rook || t == PieceType::Bishop ||
           t == PieceType::Knight;
}

}  // namespace

// Takes the text apart from its end: promotion, then target square, then the piece letter in
// front; what remains can only narrow down the starting square. "Rad1" gives d1, rook, file a. The
// legal moves to the target are then filtered by these, and exactly one must be left.
std::optional<Move> ParseSan(const Position& pos, std::string_view text) {
    text = StripMarks(text);
    if (text == "O-O" || text == "0-0") return FindCastling(pos, true);
    if (text == "O-O-O" || text == "0-0-0") return FindCastling(pos, false);

    PieceType promotion = PieceType::None;
    if (text.size() >= 2 && text[text.size() - 2] == '=') {
        if (!IsPromotionLetter(text.back())) return std::nullopt;
        promotion = TypeFromLetter(text.back());
        // Without "=" only a capital counts as a promotion piece; "e8q" keeps its q and fails
        // below as a square.
        text.remove_suffix(2);
    } else if (text.size() >= 3 && std::isupper(static_cast<unsigned char>(text.back())) &&
               IsPromotionLetter(text.back())) {
        promotion = TypeFromLetter(text.back());  // "e8Q"
        text.remove_suffix(1);
    }
    if (text.size() < 2) return std::nullopt;
    const std::optional<Square> to = Square::Parse(text.substr(text.size() - 2));
    if (!to) return std::nullopt;
    text.remove_suffix(2);

    PieceType type = PieceType::Pawn;
    // Case matters here: "Bxc3" is a bishop's move, while the b of "bxc3" stays in the text and
    // becomes the pawn's file.
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text.front()))) {
        type = TypeFromLetter(text.front());
        if (type == PieceType::None) return std::nullopt;
        text.remove_prefix(1);
    }
    int fromFile = -1;
    int fromRank = -1;
    // Accepts at most one file and one rank, in either order, so "Ng1-f3" leaves file 6 and rank
    // 0. The capture sign is skipped without being compared with the board: "Nxf3" also finds a
    // knight move to an empty f3.
    for (char c : text) {
        if (c >= 'a' && c <= 'h') {
            if (fromFile >= 0) return std::nullopt;
            fromFile = c - 'a';
        } else if (c >= '1' && c <= '8') {
            if (fromRank >= 0) return std::nullopt;
            fromRank = c - '1';
        } else if (c != 'x' && c != ':' && c != '-') {
            return std::nullopt;
        }
    }

    std::optional<Move> found;
    for (Move m : pos.LegalMovesTo(*to)) {
        // A Chess960 castling ends on the king's own rook: only O-O and O-O-O name it.
        if (pos.IsChess960() && pos.IsCastling(m)) continue;
        // Must be equal both ways: "e8" for a promoting pawn finds nothing, as the piece is not
        // named.
        if (m.promotion() != promotion) continue;
        if (pos.At(m.from()).type() != type) continue;
        if (fromFile >= 0 && m.from().file() != fromFile) continue;
        if (fromRank >= 0 && m.from().rank() != fromRank) continue;
        if (found) return std::nullopt;  // more than one move fits
        found = m;
    }
    return found;
}

// The move must be legal in pos: its piece is looked up on its starting square and the move is
// played at the end to find check or mate.
std::string ToSan(const Position& pos, Move move) {
    std::string san;
    const Piece piece = pos.At(move.from());
    if (pos.IsCastling(move)) {
        san = move.to().index() > move.from().index() ? "O-O" : "O-O-O";
    } else {
        const bool capture = !pos.Captured(move).IsNone();
        if (piece.type() == PieceType::Pawn) {
            // A capturing pawn always names its file, and that is enough: two pawns of one side
            // that can take on the same square stand on different files.
            if (capture) san += static_cast<char>('a' + move.from().file());
        } else {
            san += TypeLetter(piece.type());
            // Name the file, else the rank, else both, of the piece that moves when another
            // piece of the same kind could go to the same square.
            bool rival = false, sameFile = false, sameRank = false;
            // Most moves have no piece of their kind beside them: nothing to look for then.
            const bool others =
                (pos.Pieces(piece.color(), piece.type()) & ~bitboards::Bit(move.from().index())) != 0;
            // Only legal moves count as rivals, so a pinned piece of the same kind adds no letter.
            for (Move other : others ? pos.LegalMovesTo(move.to()) : MoveList()) {
                if (other.from() == move.from() ||
                    pos.At(other.from()) != piece)
                    continue;
                rival = true;
                sameFile |= other.from().file() == move.from().file();
                sameRank |= other.from().rank() == move.from().rank();
            }
            // Rooks on a1 and f1 going to d1 differ in file: "Rad1". Rooks on a1 and a5 going to
            // a3 share the file and not the rank, so the rank alone is written: "R1a3". A queen on
            // h4 with others on e4 and h1, all reaching e1, shares both and needs both: "Qh4e1".
            if (rival && (!sameFile || sameRank))
                san += static_cast<char>('a' + move.from().file());
            if (rival && sameFile) san += static_cast<char>('1' + move.from().rank());
        }
        if (capture) san += 'x';
        san += move.to().Name();
        if (move.promotion() != PieceType::None) {
            san += '=';
            san += TypeLetter(move.promotion());
        }
    }
    Position after = pos;
    after.Play(move);
    // The side to move is now the opponent. Having no legal moves counts as mate only together
    // with check, so stalemate gets no mark.
    if (after.InCheck()) san += after.LegalMoves().empty() ? '#' : '+';
    return san;
}

std::optional<Move> ParseCoordinate(const Position& pos, std::string_view text) {
    text = StripMarks(text);
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    const std::optional<Square> from = Square::Parse(text.substr(0, 2));
    const std::optional<Square> to = Square::Parse(text.substr(2, 2));
    if (!from || !to) return std::nullopt;
    PieceType promotion = PieceType::None;
    if (text.size() == 5) {
        if (!IsPromotionLetter(text[4])) return std::nullopt;
        promotion = TypeFromLetter(text[4]);
    }
    const Move move(*from, *to, promotion);
    // Comes before the castling reading below: with a Chess960 king on f1, "f1g1" is the plain
    // step whenever that step is legal, and castling with the h1 rook must then be given as
    // "f1h1".
    if (pos.IsLegal(move)) return move;
    // A Chess960 castling also as the king's move to its square after castling ("b1g1"), where
    // that is not an ordinary king move.
    if (pos.IsChess960() && promotion == PieceType::None && pos.At(*from).type() == PieceType::King)
        for (Move m : pos.LegalMoves())
            if (m.from() == *from && pos.IsCastling(m) && pos.CastlingKingTarget(m) == *to) return m;
    return std::nullopt;
}

// Writes a Chess960 castling as the king onto its rook, which ParseCoordinate reads back directly.
std::string ToCoordinate(Move move) {
    std::string text = move.from().Name() + move.to().Name();
    if (move.promotion() != PieceType::None)
        text += static_cast<char>(TypeLetter(move.promotion()) - 'A' + 'a');
    return text;
}

// Coordinates have to come first: read as SAN, "g1f3" has no piece letter and would be looked for
// as a pawn move.
std::optional<Move> ParseMove(const Position& pos, std::string_view text) {
    if (std::optional<Move> move = ParseCoordinate(pos, text)) return move;
    return ParseSan(pos, text);
}

// A word that is neither a move number nor a legal move ends the line, and the moves before it are
// returned.
std::vector<Move> ReadLine(const Position& start, std::string_view text) {
    std::vector<Move> moves;
    Position pos = start;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t begin = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::string_view word = text.substr(begin, i - begin);
        // Happens only when the text ends in spaces, or holds nothing else.
        if (word.empty()) break;
        // A move number ("12." or "12...") may stand alone or before its move ("12.e4").
        std::size_t digits = 0;
        while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits])))
            ++digits;
        // The dot is required, so castling written "0-0" is not taken for a move number. "12.e4"
        // loses "12" and then its dots, leaving "e4".
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            word.remove_prefix(digits);
            while (!word.empty() && word.front() == '.') word.remove_prefix(1);
            if (word.empty()) continue;
        }
        const std::optional<Move> move = ParseMove(pos, word);
        if (!move) break;
        moves.push_back(*move);
        pos.Play(*move);
    }
    return moves;
}

std::string LineToSan(const Position& start, const std::vector<Move>& moves) {
    std::string out;
    Position pos = start;
    bool first = true;
    for (Move move : moves) {
        // Checked before ToSan, which expects a legal move.
        if (!pos.IsLegal(move)) break;
        if (!first) out += ' ';
        // White's moves are all numbered, Black's only when it opens the line. Number and side are
        // read before the move is played, as playing it changes both.
        if (pos.SideToMove() == Color::White)
            out += std::to_string(pos.FullmoveNumber()) + ". ";
        else if (first)
            out += std::to_string(pos.FullmoveNumber()) + "... ";
        out += ToSan(pos, move);
        pos.Play(move);
        first = false;
    }
    return out;
}

}  // namespace quendric
