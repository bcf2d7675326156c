#include "book/BookMaker.h"

#include "games/ControlBytes.h"
#include "games/FileKind.h"
#include "games/SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "book/PolyglotBook.h"
#include "core/GameTags.h"
#include "notation/GameCollection.h"
#include "notation/PgnGameScript.h"
#include "notation/PositionCheck.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric {

namespace {

// Counts are kept small as Polyglot's make-book keeps them, so that books made from the same
// games agree: at this many games the games and the score are halved (the score rounded up),
// which keeps the score, at most two a game, inside the 16-bit weight.
constexpr std::uint32_t kHalvingGames = 16384;

// Fills from the last byte back, taking the low eight bits each time, so the result does not
// depend on the machine's byte order: 0x0102 in two bytes gives 01 02.
void PutBigEndian(char* at, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) at[i] = static_cast<char>(value & 0xff);
}

// The fields of a FEN that a book key depends on. The move counters are left out: a game file
// may hold any number there (0 for the move number is common), which the game reader takes as it
// comes, and the position is the same.
std::string PlacementSideCastlingAndEnPassant(const std::string& fen) {
    std::istringstream fields(fen);
    std::string kept, field;
    for (int i = 0; i < 4 && fields >> field; ++i) kept += (i ? " " : "") + field;
    return kept;
}

std::string RefusedGameReason(const std::string& text, const GameTextCheck& check) {
    if (!check.invalidPosition.empty()) return "its FEN tag cannot be played from: " + check.invalidPosition;
    if (check.kind == GameTextKind::Positions) return "is a position, not a game";
    const std::string binary = ControlByteReason(text);
    return binary.empty() ? "is no game" : binary;
}

}  // namespace

// Needs the position before the move, because both the key and the encoding of castling are taken
// from it.
void BookMaker::Count(const Position& pos, Move move, int score) {
    const auto key = std::make_pair(pos.Key(), EncodePolyglotMove(pos, move));
    auto [it, added] = m_counts.try_emplace(key);
    Counts& counts = it->second;
    // The new element is already in the map here, so the first gets 1, the next 2. Nothing is
    // erased, which keeps these numbers distinct.
    if (added) counts.order = static_cast<std::uint32_t>(m_counts.size());
    counts.games += 1;
    counts.score += static_cast<std::uint32_t>(score);
    // A score of 20001 at 16384 games becomes 10001 at 8192. Rounding up also keeps a score of 1
    // from falling to 0, which would make Entries drop the move.
    if (counts.games >= kHalvingGames) {
        counts.games /= 2;
        counts.score = (counts.score + 1) / 2;
    }
}

bool BookMaker::AddGame(const std::string& pgnGame, std::string* problem) {
    // The games --convert refuses are refused here too, for the same reasons.
    const GameTextCheck check = CheckGameText(pgnGame);
    if (check.kind != GameTextKind::Pgn) {
        if (problem) *problem = RefusedGameReason(pgnGame, check);
        return false;
    }
    PgnGameScript script(pgnGame);
    GameTags tags;
    if (!script.ReadTags(tags)) {
        if (problem) *problem = "no moves";
        return false;
    }
    Position pos = Position::Start();
    if (!tags[GameTag::Fen].empty()) {
        std::string why;
        const auto start = ReadFen(PlacementSideCastlingAndEnPassant(tags[GameTag::Fen]), &why);
        if (!start) {
            if (problem) *problem = "its FEN tag cannot be played from: " + why;
            return false;
        }
        pos = *start;
    }
    const std::string& result = tags[GameTag::Result];
    // Points for White and for Black: a win 2, a draw or an unfinished game 1.
    const int whiteScore = result == "1-0" ? 2 : result == "0-1" ? 0 : 1;

    GameLoadStep step;
    for (int ply = 0; ply < m_limits.maxPly && script.Next(step);) {
        if (step.kind != GameLoadStep::Kind::MoveText) continue;
        const auto move = ParseSan(pos, step.text);
        if (!move) {
            if (problem) *problem = "move " + step.text + " is not legal at ply " + std::to_string(ply + 1);
            return false;
        }
        Count(pos, *move, pos.SideToMove() == Color::White ? whiteScore : 2 - whiteScore);
        pos.Play(*move);
        ++ply;
    }
    return true;
}

std::vector<BookEntry> BookMaker::Entries() const {
    struct Ranked {
        BookEntry entry;
        std::uint32_t order;
    };
    std::vector<Ranked> kept;
    for (const auto& [key, counts] : m_counts) {
        // A negative minGames is raised to 0; cast as it stands it would become a huge unsigned
        // number and shut out every move.
        if (counts.games < static_cast<std::uint32_t>(std::max(m_limits.minGames, 0)) || counts.score == 0)
            continue;
        kept.push_back({BookEntry{key.first, key.second, static_cast<std::uint16_t>(counts.score)}, counts.order});
    }
    // Ascending keys are what the binary search in PolyglotBook::Probe relies on. The map has no
    // fixed order, so the last comparison makes the output repeatable when weights are equal.
    std::sort(kept.begin(), kept.end(), [](const Ranked& a, const Ranked& b) {
        if (a.entry.key != b.entry.key) return a.entry.key < b.entry.key;
        if (a.entry.weight != b.entry.weight) return a.entry.weight > b.entry.weight;
        return a.order < b.order;
    });
    std::vector<BookEntry> entries;
    entries.reserve(kept.size());
    for (const Ranked& r : kept) entries.push_back(r.entry);
    return entries;
}

bool BookMaker::Write(const std::string& path, std::string* error) const {
    std::string bytes;
    char entry[PolyglotBook::kEntrySize];
    for (const BookEntry& e : Entries()) {
        PutBigEndian(entry, e.key, 8);
        PutBigEndian(entry + 8, e.move, 2);
        PutBigEndian(entry + 10, e.weight, 2);
        PutBigEndian(entry + 12, 0, 4);
        bytes.append(entry, sizeof entry);
    }
    // Through the temporary file and rename: a failed write leaves the old book, never one cut short.
    const FileWriteResult written = WriteFileSafely(path, bytes);
    if (!written) {
        // A file that cannot be made at all, or one whose writing went wrong (a full disk).
        const int e = written.error;
        const bool cannotMake = e == ENOENT || e == ENOTDIR || e == EACCES || e == EPERM || e == EROFS || e == EISDIR ||
                                written.NotARegularFile();
        if (error)
            *error = (cannotMake ? "cannot write " + path : "writing " + path + " failed") + ": " + written.Reason();
        return false;
    }
    return true;
}

int RunMakeBookCommandLine(const std::string& games, const std::string& book, BookLimits limits,
                           std::ostream& outTarget, std::ostream& errTarget) {
    // Names and game text come from files: what reaches the terminal has no control bytes.
    ControlByteEscapingStream out(outTarget);
    ControlByteEscapingStream err(errTarget);
    if (const std::string reason = NotAFileReason(games); !reason.empty()) {
        err << "quendric: " << games << ": " << reason << "\n";
        return 1;
    }
    // Found before the games are read: a book that cannot be written at all.
    if (const FileWriteResult refused = CheckWriteTarget(book); !refused) {
        err << "quendric: cannot write " << book << ": " << refused.Reason() << "\n";
        return 1;
    }
    std::ifstream in(games, std::ios::binary);
    if (!in) {
        err << "quendric: cannot read " << games << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    BookMaker maker(limits);
    int read = 0, used = 0;
    std::string chunk(1 << 20, '\0');
    auto takeGames = [&](int upTo) {
        for (int i = 0; i < upTo; ++i) {
            ++read;
            std::string problem;
            if (maker.AddGame(collection.Entry(i), &problem)) ++used;
            else err << "quendric: " << games << ": game " << read << " " << problem << "\n";
        }
    };
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        splitter.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
        // Entries are whole games; only the text of the game being read stays.
        takeGames(collection.Count());
        collection.DropFront(collection.Count(), splitter.KeepFrom());
    }
    if (in.bad()) {
        err << "quendric: reading " << games << " failed\n";
        return 1;
    }
    splitter.Finish();
    takeGames(collection.Count());
    if (used == 0) {
        err << "quendric: " << games << " holds no game to make a book from\n";
        return 1;
    }
    std::string error;
    if (!maker.Write(book, &error)) {
        err << "quendric: " << error << "\n";
        return 1;
    }
    out << book << ": " << maker.Entries().size() << " entries from " << used << " of " << read << " games\n";
    return 0;
}

}  // namespace quendric
