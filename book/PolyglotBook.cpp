/*
 * Finds the book moves for a position in a file of fixed-size entries sorted by key, and
 * translates positions and moves to and from the book's form. Open must succeed before Probe can
 * return moves. Probe computes the key, searches the file through ReadEntry, then decodes the run
 * of matching entries and ranks them by weight. All reads share one stream, so each moves its
 * position and may leave error flags behind.
 */
#include "book/PolyglotBook.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <filesystem>

#include "core/PolyglotKey.h"

namespace quendric {

namespace {

// The index is the promotion code stored in a book move, so the order must stay: encoding writes
// the index and decoding looks it up.
constexpr PieceType kPromotions[] = {PieceType::None, PieceType::Knight, PieceType::Bishop,
                                     PieceType::Rook, PieceType::Queen};

std::uint64_t BigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

// Pieces, castling rights, en passant file and side to move are combined by XOR, so the order of
// the steps does not matter, but each part must enter exactly once.
std::uint64_t PolyglotKey(const Position& pos) {
    std::uint64_t key = 0;
    for (int square = 0; square < 64; ++square) {
        const Piece piece = pos.At(Square(square));
        if (!piece.IsNone()) key ^= polyglot::PieceKey(piece, square);
    }
    const std::uint8_t rights = pos.Castling();
    for (int right = 0; right < 4; ++right)
        if ((rights >> right) & 1) key ^= polyglot::CastleKey(right);

    const Square ep = pos.EnPassant();
    if (ep.IsValid()) {
        // The pawn that moved stands in front of the square; a capturer stands beside it.
        const Color side = pos.SideToMove();
        // Ranks count from 0. With Black to move and an en passant square on e3, the squares tried
        // are d4 and f4, on rank 3.
        const int pawnRank = side == Color::White ? 4 : 3;
        const Piece ownPawn(side, PieceType::Pawn);
        for (int df : {-1, 1}) {
            const int file = ep.file() + df;
            if (file >= 0 && file < 8 && pos.At(Square::At(file, pawnRank)) == ownPawn) {
                key ^= polyglot::EnPassantKey(ep.file());
                // One capturer is enough. With pawns on both sides a second XOR of the same value
                // would cancel the first.
                break;
            }
        }
    }
    if (pos.SideToMove() == Color::White) key ^= polyglot::WhiteToMoveKey();
    return key;
}

// Needs the position before the move. The target takes bits 0 to 5, the origin bits 6 to 11 and
// the promotion code the bits from 12 up, so a queen adds 4 << 12, or 0x4000.
std::uint16_t EncodePolyglotMove(const Position& pos, Move move) {
    int to = move.to().index();
    if (pos.IsCastling(move)) {
        // The king goes to its rook's corner.
        to = Square::At(move.to().file() > move.from().file() ? 7 : 0, move.from().rank()).index();
    }
    int promotion = 0;
    for (int i = 1; i < 5; ++i)
        if (kPromotions[i] == move.promotion()) promotion = i;
    return static_cast<std::uint16_t>(to | (move.from().index() << 6) | (promotion << 12));
}

// Gives a null move for whatever cannot be played here: an empty origin, a piece of the other
// side, an unknown promotion or an illegal move.
Move DecodePolyglotMove(const Position& pos, std::uint16_t bookMove) {
    const Square from(bookMove >> 6 & 63);
    Square to(bookMove & 63);
    const int promotion = bookMove >> 12 & 7;
    // Three bits can hold up to 7 but the table ends at 4, so this test must come before the
    // lookup.
    if (promotion > 4) return Move::Null();
    const Piece mover = pos.At(from);
    if (mover.IsNone() || mover.color() != pos.SideToMove()) return Move::Null();
    if (mover.type() == PieceType::King && pos.At(to) == Piece(mover.color(), PieceType::Rook)) {
        // King takes its own rook: castling on that side.
        if (from.file() != 4 || (to.file() != 0 && to.file() != 7)) return Move::Null();
        // Undoes the encoding of castling: a king from e1 to h1 becomes e1 to g1, and one to a1
        // becomes e1 to c1.
        to = Square::At(to.file() == 7 ? 6 : 2, from.rank());
    }
    const Move move(from, to, kPromotions[promotion]);
    return pos.IsLegal(move) ? move : Move::Null();
}

bool PolyglotBook::Open(const std::string& path) {
    m_file.close();
    // Closing a stream that is not open sets its fail flag, so the flags are cleared after the
    // close. Everything is reset before the first test, so a failed Open leaves no trace of the
    // earlier book.
    m_file.clear();
    m_entryCount = 0;
    m_path = path;
    m_error.clear();
    m_warning.clear();

    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (code || !std::filesystem::exists(status)) {
        m_error = "Opening book " + path + " does not exist";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        m_error = "Opening book " + path + " is not a file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        m_error = "Opening book " + path + " cannot be read: " + code.message();
        return false;
    }
    m_file.open(path, std::ios::binary);
    if (!m_file.is_open()) {
        m_error = "Opening book " + path + " cannot be opened for reading: " + std::strerror(errno);
        return false;
    }
    m_entryCount = size / kEntrySize;
    if (m_entryCount == 0) {
        m_error = size == 0 ? "Opening book " + path + " is empty"
                            : "Opening book " + path + " is too short to hold a single entry (" +
                                  std::to_string(size) + " bytes)";
        // Probe goes by whether the stream is open, so closing it makes lookups return nothing.
        m_file.close();
        return false;
    }
    if (size % kEntrySize != 0) {
        m_warning = "Opening book " + path + " is cut short: " + std::to_string(size % kEntrySize) +
                    " bytes after the last whole entry are ignored";
    }
    return true;
}

bool PolyglotBook::ReadEntry(std::uint64_t index, Entry& entry) {
    unsigned char bytes[kEntrySize];
    // A read that ran past the end leaves flags that would make the seek and the next read fail as
    // well.
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(index * kEntrySize));
    if (!m_file.read(reinterpret_cast<char*>(bytes), kEntrySize)) return false;
    entry.key = BigEndian(bytes, 8);
    entry.move = static_cast<std::uint16_t>(BigEndian(bytes + 8, 2));
    entry.weight = static_cast<std::uint16_t>(BigEndian(bytes + 10, 2));
    return true;
}

std::vector<BookMove> PolyglotBook::Probe(const Position& pos) {
    std::vector<BookMove> moves;
    if (!m_file.is_open()) return moves;
    const std::uint64_t key = PolyglotKey(pos);

    // The first entry whose key is not below the position's.
    std::uint64_t low = 0, high = m_entryCount;
    Entry entry;
    // Entries before low have smaller keys, and those from high on do not. For 20 among 10, 20,
    // 20, 30 the middles 2, 1 and 0 leave low at 1, the first match. If all keys are smaller, low
    // ends at m_entryCount and the scan below does not start.
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (!ReadEntry(middle, entry)) return moves;
        if (entry.key < key) low = middle + 1;
        else high = middle;
    }
    // A damaged book may repeat a key through the whole file; a real position has a few dozen
    // entries at most, so the scan stops well before that.
    constexpr std::uint64_t kMostEntries = 4096;
    std::uint32_t total = 0;
    for (std::uint64_t at = low; at < m_entryCount && at - low < kMostEntries; ++at) {
        if (!ReadEntry(at, entry) || entry.key != key) break;
        const Move move = DecodePolyglotMove(pos, entry.move);
        if (move.IsNull()) continue;
        const bool repeated = std::any_of(moves.begin(), moves.end(),
                                          [&](const BookMove& m) { return m.move == move; });
        // The first entry for a move wins; the weight of a repeat is left out of the total too.
        if (repeated) continue;
        moves.push_back(BookMove{move, entry.weight, 0.0});
        // Cannot overflow: 4096 entries of at most 65535 add up to less than 2 to the 32nd.
        total += entry.weight;
    }
    // Stable, so moves of equal weight keep their order in the file.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const BookMove& a, const BookMove& b) { return a.weight > b.weight; });
    // Shares are of the playable moves only: weights 3 and 1 give 75 and 25. If all weights are 0,
    // each move gets 0 instead of a division by zero.
    for (BookMove& m : moves) m.percent = total == 0 ? 0.0 : 100.0 * m.weight / total;
    return moves;
}

}  // namespace quendric
