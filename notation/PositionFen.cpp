#include "notation/PositionFen.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace quendric {

namespace {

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

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool ReadPlacement(std::string_view field, Position& pos, std::string* error) {
    int rank = 7;
    int file = 0;
    for (char c : field) {
        if (c == '/') {
            if (file != 8) return Fail(error, "rank " + std::to_string(rank + 1) +
                                                  " does not have 8 squares");
            if (--rank < 0) return Fail(error, "the board has more than 8 ranks");
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return Fail(error, "rank " + std::to_string(rank + 1) +
                                                 " has more than 8 squares");
        } else {
            const Piece piece = Piece::FromLetter(c);
            if (piece.IsNone()) return Fail(error, std::string("unknown piece letter '") + c + "'");
            if (file >= 8) return Fail(error, "rank " + std::to_string(rank + 1) +
                                                  " has more than 8 squares");
            pos.Put(Square::At(file++, rank), piece);
        }
    }
    if (rank != 0 || file != 8) return Fail(error, "the board does not have 8 full ranks");
    return true;
}

bool ReadCastling(std::string_view field, Position& pos, std::string* error) {
    if (field == "-") return true;
    std::uint8_t rights = 0;
    for (char c : field) {
        switch (c) {
        case 'K': rights |= kWhiteShort; break;
        case 'Q': rights |= kWhiteLong; break;
        case 'k': rights |= kBlackShort; break;
        case 'q': rights |= kBlackLong; break;
        default: return Fail(error, "castling field '" + std::string(field) + "' is not valid");
        }
    }
    SetStandingCastling(pos, rights);
    return true;
}

bool ReadEnPassant(std::string_view field, Position& pos, std::string* error) {
    if (field == "-") return true;
    const std::optional<Square> square = Square::Parse(field);
    if (!square) return Fail(error, "en passant field '" + std::string(field) + "' is not a square");
    SetPassedEnPassant(pos, *square);
    return true;
}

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

}  // namespace

std::optional<Position> ReadFen(std::string_view text, std::string* error) {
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
    if (fields.size() > 2 && !ReadCastling(fields[2], pos, error)) return std::nullopt;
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
    const std::string problem = pos.Problem();
    if (!problem.empty()) {
        Fail(error, problem);
        return std::nullopt;
    }
    return pos;
}

void SetStandingCastling(Position& pos, std::uint8_t rights) {
    auto at = [&](const char* name, Piece piece) { return pos.At(*Square::Parse(name)) == piece; };
    const Piece wk(Color::White, PieceType::King), wr(Color::White, PieceType::Rook);
    const Piece bk(Color::Black, PieceType::King), br(Color::Black, PieceType::Rook);
    if (!at("e1", wk) || !at("h1", wr)) rights &= ~kWhiteShort;
    if (!at("e1", wk) || !at("a1", wr)) rights &= ~kWhiteLong;
    if (!at("e8", bk) || !at("h8", br)) rights &= ~kBlackShort;
    if (!at("e8", bk) || !at("a8", br)) rights &= ~kBlackLong;
    pos.SetCastling(rights);
}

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

std::string ToFen(const Position& pos) {
    std::string out;
    AppendFen(out, pos);
    return out;
}

void AppendFen(std::string& out, const Position& pos) {
    // Built in a buffer first: a file of a million positions is written through here.
    char buffer[128];
    char* at = buffer;
    for (int rank = 7; rank >= 0; --rank) {
        at = WriteFenRank(at, pos, rank);
        if (rank) *at++ = '/';
    }
    at = WriteFenFieldsAfterPlacement(at, pos);
    out.append(buffer, static_cast<std::size_t>(at - buffer));
}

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
    if (empty) *at++ = static_cast<char>('0' + empty);
    return at;
}

namespace {

// An int's digits as "%d" writes them (at most 11 characters).
char* WriteNumber(char* at, int value) {
    char digits[12];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    for (const char* from = digits; from < written.ptr; ++from) *at++ = *from;
    return at;
}

}  // namespace

char* WriteFenFieldsAfterPlacement(char* at, const Position& pos) {
    *at++ = ' ';
    *at++ = pos.SideToMove() == Color::White ? 'w' : 'b';
    *at++ = ' ';
    const std::uint8_t rights = pos.Castling();
    if (rights & kWhiteShort) *at++ = 'K';
    if (rights & kWhiteLong) *at++ = 'Q';
    if (rights & kBlackShort) *at++ = 'k';
    if (rights & kBlackLong) *at++ = 'q';
    if (!rights) *at++ = '-';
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

}  // namespace quendric
