// Fuzz target: arbitrary bytes as a FEN line for a Position followed by move text. A position
// that reads must write back to a FEN that reads to the same position and key; every word of the
// move text is tried as SAN and as coordinates, and a move it yields must be legal, must write
// as SAN that reads back to it, and is played. The whole text is also read as one line.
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
        const std::optional<Position> again = ReadFen(ToFen(*read));
        Check(again && *again == *read && again->Key() == read->Key());
    }

    Position pos = *read;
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
    const std::vector<Move> line = ReadLine(*read, moves);
    Check(LineToSan(*read, line).size() >= line.size());
    return 0;
}
