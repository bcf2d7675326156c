// Fuzz target: arbitrary bytes as typed and received move texts, played with PlayMoveText on a
// real game from the initial position. Moves entered for the side to move keep one king of
// each colour on the board. Built with libFuzzer when clang is there, and always with the seeded
// loop of tests/support/FuzzLoopMain.cpp.
#include "core/PieceCode.h"
#include "notation/MoveTextPlayer.h"
#include "games/HeadlessGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

int Count(const quendric::ChessGame& game, int letter) {
    int n = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (game.At(r, c).m_nLetter == letter) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The last byte picks the board's orientation and whether the texts name their side.
    const std::uint8_t mode = size > 0 ? data[size - 1] : 0;
    quendric::HeadlessGame g;
    if ((mode & 1) != 0) g.display.TurnBoard(!g.display.IsBoardTurned());
    const bool anySide = (mode & 2) != 0;

    int side = quendric::kWhite;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.size();
        const std::string move = text.substr(at, end - at);
        at = end + 1;
        if (anySide) {
            quendric::PlayMoveText(g.game, move, side);
            side = side == quendric::kWhite ? quendric::kBlack : quendric::kWhite;
        } else {
            quendric::EnterMove(g.game, move);
            Check(Count(g.game, 'K') == 1 && Count(g.game, 'k') == 1);
        }
        Check(g.game.HistoryIndex() <= g.game.LastMoveIndex());
    }
    return 0;
}
