/*
 * Builds single command lines and checks positions, with no state kept between calls.
 * IsPlayablePosition, PositionKey and IsInitialPosition work on the text of a FEN, split at blanks
 * by Fields. LineLeadingTo instead reads both FENs into positions and replays the moves on a
 * board; MovesLeadTo is the same check with the line thrown away.
 */
#include "engine/EngineCommands.h"

#include "core/GameEvent.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <cstdio>
#include <optional>
#include <sstream>

namespace quendric {

namespace {

std::vector<std::string> Fields(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

bool SamePlacement(const Position& a, const Position& b) {
    for (int index = 0; index < 64; ++index)
        if (a.At(Square(index)) != b.At(Square(index))) return false;
    return true;
}

}  // namespace

// The format may use at most three int conversions. Text beyond 95 characters is cut by snprintf.
std::string CommandText(const char* format, int a, int b, int c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The product is formed in 64 bits and then clamped: 3000000 seconds times 1000 is 3000000000,
// which comes back as 2000000000.
int ScaledTime(int seconds, int factor) {
    // Seconds from the dialogs are at most a few hours; keep the products inside an int anyway.
    const long long value = static_cast<long long>(seconds) * factor;
    if (value > 2000000000LL) return 2000000000;
    if (value < -2000000000LL) return -2000000000;
    return static_cast<int>(value);
}

std::string ResultCommand(const std::string& engineLine) { return "result " + engineLine; }

bool IsPassableEngineLine(const std::string& line) {
    if (line.size() + 2 > static_cast<std::size_t>(kMaxEngineLineLength)) return false;
    // Refusing control characters keeps out CR and LF, so one line cannot carry a second command.
    // The cast matters where char is signed: bytes above 127 would be negative and count as
    // control characters.
    for (char ch : line)
        if (static_cast<unsigned char>(ch) < ' ') return false;
    return line == "resign" || line == "pause" || line == "resume" || line.rfind("result ", 0) == 0;
}

// Reads the placement from the first rank written, counting squares in file: "4k3" is 4 + 1 + 3 =
// 8. Castling, en passant and the counters are not looked at.
bool IsPlayablePosition(const std::string& fen) {
    const std::vector<std::string> fields = Fields(fen);
    if (fields.size() < 2 || (fields[1] != "w" && fields[1] != "b")) return false;
    int whiteKings = 0, blackKings = 0, rank = 0, file = 0;
    for (char ch : fields[0]) {
        if (ch == '/') {
            if (file != 8) return false;
            ++rank;
            file = 0;
            continue;
        }
        if (ch >= '1' && ch <= '8') {
            file += ch - '0';
        } else {
            if (std::string("KQRBNPkqrbnp").find(ch) == std::string::npos) return false;
            if ((ch == 'P' || ch == 'p') && (rank == 0 || rank == 7)) return false;
            whiteKings += ch == 'K';
            blackKings += ch == 'k';
            ++file;
        }
        if (file > 8) return false;
    }
    // rank counts slashes, so 7 means eight ranks; the last one has no slash after it and gets its
    // width checked here.
    return rank == 7 && file == 8 && whiteKings == 1 && blackKings == 1;
}

std::optional<GameLine> LineLeadingTo(const std::string& startFen, const std::vector<std::string>& moves,
                                      const std::string& currentFen) {
    std::optional<Position> start = ReadFen(startFen);
    const std::optional<Position> current = ReadFen(currentFen);
    if (!start || !current) return std::nullopt;
    GameLine line{*start, {}};
    line.moves.reserve(moves.size());
    Position position = *start;
    for (const std::string& text : moves) {
        // Each text is read against the position reached so far, so the move must be played before
        // the next is parsed. One unreadable move rejects the whole line.
        const std::optional<Move> move = ParseCoordinate(position, text);
        if (!move) return std::nullopt;
        position.Play(*move);
        line.moves.push_back(*move);
    }
    // The counters, castling and en passant fields are left out: the game writes them from its
    // own flags, and only the board and the turn tell whether the moves were the ones played.
    if (position.SideToMove() != current->SideToMove() || !SamePlacement(position, *current)) return std::nullopt;
    return line;
}

bool MovesLeadTo(const std::string& startFen, const std::vector<std::string>& moves, const std::string& currentFen) {
    return LineLeadingTo(startFen, moves, currentFen).has_value();
}

// A FEN ending in "w KQkq - 0 1" gives a key ending in "w KQkq -". Runs of blanks become one, and
// a shorter FEN gives a key of the fields it has.
std::string PositionKey(const std::string& fen) {
    const std::vector<std::string> f = Fields(fen);
    std::string key;
    for (std::size_t i = 0; i < f.size() && i < 4; ++i) key += (i > 0 ? " " : "") + f[i];
    return key;
}

bool IsInitialPosition(const std::string& fen) {
    const std::vector<std::string> f = Fields(fen);
    return f.size() >= 3 && f[0] == "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR" && f[1] == "w" && f[2] == "KQkq";
}

}  // namespace quendric
