/*
 * Turns FEN text into a Position and writes a Position back as FEN. Reading takes the fields from
 * left to right, and the order matters: the castling and en passant readers look at kings, rooks
 * and pawns already placed, and the side to move decides the en passant rank. Malformed text fails
 * with a reason, while a well-formed castling right or en passant square that the board does not
 * bear out is dropped quietly. Writing goes through helpers that take a write pointer and return
 * it advanced, so the caller supplies a large enough buffer and no terminator is added.
 */
#include "notation/PositionFen.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace quendric {

namespace {

// The fields are views into text, so they are usable only while the caller's characters live. A
// run of whitespace separates once, and leading or trailing whitespace gives no empty field.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// Returns false so that a reader can set the reason and give up in one return statement; error may
// be null when the caller wants no reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Fills from a8 to h1, with file counting the squares of the current rank used so far: in "4k3"
// the 4 moves it to 4, the king goes on the e-file, and the 3 brings it to 8. On failure pos is
// left half filled, so the caller has to discard it.
bool ReadPlacement(std::string_view field, Position& pos, std::string* error) {
    int rank = 7;
    int file = 0;
    for (char c : field) {
        if (c == '/') {
            if (file != 8) return Fail(error, "rank " + std::to_string(rank + 1) +
                                                  " does not have 8 squares");
            // The eighth '/' brings rank to -1 and is refused here, before a piece could be put on
            // a negative rank.
            if (--rank < 0) return Fail(error, "the board has more than 8 ranks");
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return Fail(error, "rank " + std::to_string(rank + 1) +
                                                 " has more than 8 squares");
        } else {
            const Piece piece = Piece::FromLetter(c);
            if (piece.IsNone()) return Fail(error, std::string("unknown piece letter '") + c + "'");
            // Tested before Put, so that file 8 is not made into a square.
            if (file >= 8) return Fail(error, "rank " + std::to_string(rank + 1) +
                                                  " has more than 8 squares");
            pos.Put(Square::At(file++, rank), piece);
        }
    }
    // The last rank has no '/' to close it, so its length is checked here, together with the
    // number of ranks: "8/8" ends with rank 6 and fails.
    if (rank != 0 || file != 8) return Fail(error, "the board does not have 8 full ranks");
    return true;
}

// White before Black and king side before queen side; the writer walks this array too, which gives
// its letters the usual KQkq order.
constexpr CastlingRight kRights[4] = {kWhiteShort, kWhiteLong, kBlackShort, kBlackLong};

Color RightColor(CastlingRight right) { return right & (kWhiteShort | kWhiteLong) ? Color::White : Color::Black; }
bool IsKingSide(CastlingRight right) { return right == kWhiteShort || right == kBlackShort; }
CastlingRight RightOf(Color color, bool kingSide) {
    if (color == Color::White) return kingSide ? kWhiteShort : kWhiteLong;
    return kingSide ? kBlackShort : kBlackLong;
}
int BackRank(Color color) { return color == Color::White ? 0 : 7; }

// The file of the rook furthest from the king on one wing of its back rank, or -1.
int OutermostRookFile(const Position& pos, CastlingRight right) {
    const Color color = RightColor(right);
    const Square king = pos.KingSquare(color);
    const int step = IsKingSide(right) ? -1 : 1;
    // Walks from the edge towards the king, so the first rook met is the outermost. The king's
    // file ends the loop, so the king must be on the board; a king on the edge file itself gives
    // no step and -1.
    for (int file = IsKingSide(right) ? 7 : 0; file != king.file(); file += step)
        if (pos.At(Square::At(file, BackRank(color))) == Piece(color, PieceType::Rook)) return file;
    return -1;
}

// The rights a castling field claims and, for each, the file of its rook: a letter's own file,
// or -1 for K, Q, k and q (the rook is looked for once the king is known).
struct CastlingClaims {
    std::uint8_t rights = 0;
    // Indexed by CastlingIndex, not by the order of the letters in the field.
    int rookFile[4] = {-1, -1, -1, -1};
};

// The file letters of Shredder-FEN and X-FEN need the king's file to tell the wing.
bool ReadCastlingClaims(std::string_view field, const Position& pos, CastlingClaims& claims) {
    // Only a letter outside a to h, k and q makes the field invalid. Order and repeats are
    // accepted: a repeated letter sets the same bit again, and of two file letters for one wing
    // the later one gives the rook.
    for (char c : field) {
        const Color color = std::isupper(static_cast<unsigned char>(c)) ? Color::White : Color::Black;
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == 'k' || lower == 'q') {
            claims.rights |= RightOf(color, lower == 'k');
            continue;
        }
        if (lower < 'a' || lower > 'h') return false;
        const Square king = pos.KingSquare(color);
        const int file = lower - 'a';
        // A letter with no king on its back rank, or on the king's own file, claims nothing.
        if (!king.IsValid() || king.rank() != BackRank(color) || file == king.file()) continue;
        // With the king on f1 (file 5), H is file 7 and claims White's king side, B is file 1 and
        // claims the queen side.
        const CastlingRight right = RightOf(color, file > king.file());
        claims.rights |= right;
        claims.rookFile[CastlingIndex(right)] = file;
    }
    return true;
}

bool ReadCastling(std::string_view field, Position& pos, bool chess960, std::string* error) {
    if (field == "-") return true;
    CastlingClaims claims;
    if (!ReadCastlingClaims(field, pos, claims))
        return Fail(error, "castling field '" + std::string(field) + "' is not valid");
    // Judged on the rights that are kept; a claim dropped below does not turn the position into
    // Chess960.
    bool standard = true;
    std::uint8_t kept = 0;
    for (CastlingRight right : kRights) {
        if (!(claims.rights & right)) continue;
        const Color color = RightColor(right);
        const Square king = pos.KingSquare(color);
        if (!king.IsValid() || king.rank() != BackRank(color)) continue;
        int file = claims.rookFile[CastlingIndex(right)];
        // K and Q with the king on e1 are the corner rooks of standard chess, unless the game
        // is known to be Chess960: there they mean the outermost rook, as everywhere else.
        if (file < 0) file = !chess960 && king.file() == 4 ? (IsKingSide(right) ? 7 : 0) : OutermostRookFile(pos, right);
        // The -1 of a failed rook search must be caught before Square::At. With the king on e1 and
        // the rook on g1, K looks at h1 in standard chess and is dropped, but finds g1 when the
        // game is Chess960.
        if (file < 0 || pos.At(Square::At(file, BackRank(color))) != Piece(color, PieceType::Rook)) continue;
        kept |= right;
        pos.SetCastlingRook(right, Square::At(file, BackRank(color)));
        standard &= king.file() == 4 && file == (IsKingSide(right) ? 7 : 0);
    }
    // Plain reading can still give a Chess960 position: "HAha" with kings on the e-file and corner
    // rooks stays standard, but G for a rook on g1 does not.
    pos.SetChess960(chess960 || !standard);
    pos.SetCastling(kept);
    return true;
}

// Needs the placement and the side to move already set. Text that is not a square is an error; a
// square no pawn has just passed is only cleared.
bool ReadEnPassant(std::string_view field, Position& pos, std::string* error) {
    if (field == "-") return true;
    const std::optional<Square> square = Square::Parse(field);
    if (!square) return Fail(error, "en passant field '" + std::string(field) + "' is not a square");
    SetPassedEnPassant(pos, *square);
    return true;
}

// At most six digits, so n stays within 999999 and cannot overflow. value is written only on
// success.
bool ReadCounter(std::string_view field, int low, int& value) {
    if (field.empty() || field.size() > 6) return false;
    int n = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < low) return false;
    value = n;
    return true;
}

// Only the placement is required; fields left off at the end keep the defaults. The chess960 flag
// says how K, Q, k and q are to be read.
std::optional<Position> ReadFenIn(std::string_view text, bool chess960, std::string* error) {
    const std::vector<std::string_view> fields = SplitFields(text);
    if (fields.empty()) {
        Fail(error, "the FEN is empty");
        return std::nullopt;
    }
    if (fields.size() > 6) {
        Fail(error, "the FEN has more than six fields");
        return std::nullopt;
    }
    Position pos;
    if (!ReadPlacement(fields[0], pos, error)) return std::nullopt;
    if (fields.size() > 1) {
        if (fields[1] == "w") {
            pos.SetSideToMove(Color::White);
        } else if (fields[1] == "b") {
            pos.SetSideToMove(Color::Black);
        } else {
            Fail(error, "side to move '" + std::string(fields[1]) + "' is not w or b");
            return std::nullopt;
        }
    }
    // Set before castling is read, because a missing field or "-" leaves the flag alone.
    pos.SetChess960(chess960);
    if (fields.size() > 2 && !ReadCastling(fields[2], pos, chess960, error)) return std::nullopt;
    if (fields.size() > 3 && !ReadEnPassant(fields[3], pos, error)) return std::nullopt;
    int halfmove = 0;
    int fullmove = 1;
    if (fields.size() > 4 && !ReadCounter(fields[4], 0, halfmove)) {
        Fail(error, "halfmove clock '" + std::string(fields[4]) + "' is not a number");
        return std::nullopt;
    }
    if (fields.size() > 5 && !ReadCounter(fields[5], 1, fullmove)) {
        Fail(error, "move number '" + std::string(fields[5]) + "' is not a number from 1");
        return std::nullopt;
    }
    pos.SetHalfmoveClock(halfmove);
    pos.SetFullmoveNumber(fullmove);
    // Asked last, when the pieces and the side to move are both in place.
    const std::string problem = pos.Problem();
    if (!problem.empty()) {
        Fail(error, problem);
        return std::nullopt;
    }
    return pos;
}

}  // namespace

std::optional<Position> ReadFen(std::string_view text, std::string* error) { return ReadFenIn(text, false, error); }

std::optional<Position> ReadChess960Fen(std::string_view text, std::string* error) {
    return ReadFenIn(text, true, error);
}

// Keeps those of the given rights whose king and rook still stand where castling needs them; it
// can clear rights but adds none. A Chess960 position must have its castling rooks recorded
// beforehand, as ReadCastling does.
void SetStandingCastling(Position& pos, std::uint8_t rights) {
    if (pos.IsChess960()) {
        for (CastlingRight right : kRights) {
            const Color color = RightColor(right);
            const Square rook = pos.CastlingRook(right);
            const Square king = pos.KingSquare(color);
            const bool onItsWing = king.IsValid() && king.rank() == rook.rank() &&
                                   (rook.file() > king.file()) == IsKingSide(right);
            // The rook's square is looked up only when the wing test holds.
            if (!onItsWing || pos.At(rook) != Piece(color, PieceType::Rook)) rights &= ~right;
        }
        pos.SetCastling(rights);
        return;
    }
    // The parse result is used unchecked, so name must be a valid square.
    auto at = [&](const char* name, Piece piece) { return pos.At(*Square::Parse(name)) == piece; };
    const Piece wk(Color::White, PieceType::King), wr(Color::White, PieceType::Rook);
    const Piece bk(Color::Black, PieceType::King), br(Color::Black, PieceType::Rook);
    if (!at("e1", wk) || !at("h1", wr)) rights &= ~kWhiteShort;
    if (!at("e1", wk) || !at("a1", wr)) rights &= ~kWhiteLong;
    if (!at("e8", bk) || !at("h8", br)) rights &= ~kBlackShort;
    if (!at("e8", bk) || !at("a8", br)) rights &= ~kBlackLong;
    pos.SetCastling(rights);
}

// Keeps the square only if the side not to move could have just made a double step over it. With
// White to move, e6 needs e6 and e7 empty and a black pawn on e5. Whether a white pawn can capture
// there is not asked.
void SetPassedEnPassant(Position& pos, Square square) {
    const Color mover = pos.SideToMove();
    const int rank = mover == Color::White ? 5 : 2;
    const int pawnRank = mover == Color::White ? 4 : 3;
    const int startRank = mover == Color::White ? 6 : 1;
    const bool passed = square.IsValid() && square.rank() == rank && pos.At(square).IsNone() &&
                        pos.At(Square::At(square.file(), startRank)).IsNone() &&
                        pos.At(Square::At(square.file(), pawnRank)) == Piece(~mover, PieceType::Pawn);
    pos.SetEnPassant(passed ? square : Square());
}

namespace {

// The castling letter of one right of a Chess960 position. X-FEN writes K, Q, k or q for the
// outermost rook and the file letter for any other; Shredder-FEN always the file. A rook that
// is not in the corner while the king stands on the e-file takes its file letter too, so that
// the line does not read back as a standard position's corner rights.
char Chess960CastlingLetter(const Position& pos, CastlingRight right, bool shredder) {
    const Color color = RightColor(right);
    const int file = pos.CastlingRook(right).file();
    const bool outermost = OutermostRookFile(pos, right) == file;
    const bool corner = file == (IsKingSide(right) ? 7 : 0);
    // With the king on e1, an outermost rook on g1 is written G, since K would read back as the h1
    // rook; with the king on f1 the same rook is K.
    const bool named = !shredder && outermost && (corner || pos.KingSquare(color).file() != 4);
    const char letter = named ? (IsKingSide(right) ? 'k' : 'q') : static_cast<char>('a' + file);
    return color == Color::White ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
}

char* WriteCastling(char* at, const Position& pos, bool shredder) {
    const std::uint8_t rights = pos.Castling();
    if (!rights) {
        *at++ = '-';
    } else if (!pos.IsChess960() && !shredder) {
        if (rights & kWhiteShort) *at++ = 'K';
        if (rights & kWhiteLong) *at++ = 'Q';
        if (rights & kBlackShort) *at++ = 'k';
        if (rights & kBlackLong) *at++ = 'q';
    } else {
        // Shredder-FEN comes here for a standard position too, so its letters also depend on the
        // recorded castling rooks.
        for (CastlingRight right : kRights)
            if (rights & right) *at++ = Chess960CastlingLetter(pos, right, shredder);
    }
    return at;
}

// An int's digits as "%d" writes them (at most 11 characters).
char* WriteNumber(char* at, int value) {
    // The longest int, "-2147483648", takes 11 characters. to_chars adds no terminator, so the
    // copy stops at written.ptr.
    char digits[12];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    for (const char* from = digits; from < written.ptr; ++from) *at++ = *from;
    return at;
}

// Starts with the space that follows the placement, so it can be called right after the last rank.
char* WriteFields(char* at, const Position& pos, bool shredder) {
    *at++ = ' ';
    *at++ = pos.SideToMove() == Color::White ? 'w' : 'b';
    *at++ = ' ';
    at = WriteCastling(at, pos, shredder);
    *at++ = ' ';
    const Square ep = pos.EnPassant();
    if (ep.IsValid()) {
        *at++ = static_cast<char>('a' + ep.file());
        *at++ = static_cast<char>('1' + ep.rank());
    } else {
        *at++ = '-';
    }
    *at++ = ' ';
    at = WriteNumber(at, pos.HalfmoveClock());
    *at++ = ' ';
    return WriteNumber(at, pos.FullmoveNumber());
}

void AppendFenIn(std::string& out, const Position& pos, bool shredder) {
    // Built in a buffer first: a file of a million positions is written through here.
    char buffer[128];
    // The buffer is large enough: at most 71 characters of placement (64 squares and 7 slashes)
    // and 34 for the other fields, 105 in all.
    char* at = buffer;
    for (int rank = 7; rank >= 0; --rank) {
        at = WriteFenRank(at, pos, rank);
        if (rank) *at++ = '/';
    }
    at = WriteFields(at, pos, shredder);
    out.append(buffer, static_cast<std::size_t>(at - buffer));
}

}  // namespace

std::string ToFen(const Position& pos) {
    std::string out;
    AppendFen(out, pos);
    return out;
}

std::string ToShredderFen(const Position& pos) {
    std::string out;
    AppendFenIn(out, pos, true);
    return out;
}

void AppendFen(std::string& out, const Position& pos) { AppendFenIn(out, pos, false); }

// Writes at most 8 characters and no '/'. Empty squares are counted until a piece or the end of
// the rank: a lone king on e1 gives 4, K, 3.
char* WriteFenRank(char* at, const Position& pos, int rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
        const Piece piece = pos.At(Square::At(file, rank));
        if (piece.IsNone()) {
            ++empty;
            continue;
        }
        if (empty) *at++ = static_cast<char>('0' + empty);
        empty = 0;
        *at++ = piece.Letter();
    }
    // Without this the empty squares after the last piece would be lost, and an empty rank would
    // write nothing instead of 8.
    if (empty) *at++ = static_cast<char>('0' + empty);
    return at;
}

// For a caller that writes the ranks itself with WriteFenRank; the castling letters are those of
// AppendFen, not of Shredder-FEN.
char* WriteFenFieldsAfterPlacement(char* at, const Position& pos) { return WriteFields(at, pos, false); }

}  // namespace quendric
