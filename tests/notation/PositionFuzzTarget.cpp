// Fuzz target: arbitrary bytes as a FEN line for a Position followed by move text. A position
// that reads must write back to a FEN that reads to the same position and key; every word of the
// move text is tried as SAN and as coordinates, and a move it yields must be legal, must write
// as SAN that reads back to it, and is played. The whole text is also read as one line. The FEN
// is read once more as a Chess960 game's, with the same checks.
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The words of the move text tried in turn on the position; the moves they yield are played.
void PlayWords(quendric::Position pos, const std::string& moves) {
    using namespace quendric;
    std::istringstream words(moves);
    std::string word;
    while (words >> word) {
        const std::optional<Move> move = ParseMove(pos, word);
        if (!move) continue;
        Check(pos.LegalMoves().Contains(*move));
        const std::string san = ToSan(pos, *move);
        Check(ParseSan(pos, san) == move);
        pos.Play(*move);
        Check(pos.Problem().empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendric;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = text.find('\n');
    const std::string fen = text.substr(0, newline);
    const std::string moves = newline == std::string::npos ? "" : text.substr(newline + 1);

    std::string error;
    std::optional<Position> read = ReadFen(fen, &error);
    if (!read) {
        Check(!error.empty());
        read = Position::Start();
    } else {
        for (const std::string& written : {ToFen(*read), ToShredderFen(*read)}) {
            const std::optional<Position> again = ReadFen(written);
            Check(again && *again == *read && again->Key() == read->Key());
        }
    }
    PlayWords(*read, moves);
    const std::vector<Move> line = ReadLine(*read, moves);
    Check(LineToSan(*read, line).size() >= line.size());

    // The same line as a Chess960 game's FEN: both written forms read back the same.
    if (const std::optional<Position> chess960 = ReadChess960Fen(fen)) {
        Check(chess960->IsChess960());
        for (const std::string& written : {ToFen(*chess960), ToShredderFen(*chess960)}) {
            const std::optional<Position> again = ReadChess960Fen(written);
            Check(again && *again == *chess960 && again->Key() == chess960->Key());
        }
        PlayWords(*chess960, moves);
    }
    return 0;
}
