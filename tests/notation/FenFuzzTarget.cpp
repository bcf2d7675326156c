// Fuzz target: arbitrary bytes as FEN and EPD text: the first line read as one position and
// written back (what is written reads back to the same line), and the whole text played as a
// sequence of positions on a real game, as Open reads a .fen or .epd file. Built with libFuzzer
// when clang is there, and always with the seeded loop of tests/support/FuzzLoopMain.cpp.
#include "notation/FenPosition.h"
#include "notation/FenSequenceScript.h"
#include "games/HeadlessGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string WriteFen(const quendric::ChessGame& game) {
    char side = quendric::SideLetter(game);
    return quendric::WritePosition(game, quendric::PositionFormat::Fen, side, false, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string line = text.substr(0, text.find('\n'));
    // The last byte picks the board's orientation and the file type.
    const std::uint8_t mode = size > 0 ? data[size - 1] : 0;

    quendric::HeadlessGame once;
    if ((mode & 1) != 0) once.display.TurnBoard(!once.display.IsBoardTurned());
    quendric::ReadFenPosition(once.game, line);
    const std::string written = WriteFen(once.game);
    quendric::HeadlessGame twice;
    quendric::ReadFenPosition(twice.game, written);
    Check(WriteFen(twice.game) == written);
    char side = 'w';
    quendric::WritePosition(once.game, quendric::PositionFormat::Epd, side, (mode & 4) != 0, true);

    for (std::size_t at = 0; at < text.size() && at < 8 * quendric::FenSequenceScript::kMaxField;) {
        const std::size_t end = text.find_first_of(" \t\r\n", at);
        const std::string field = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        quendric::FenSequenceScript::Expand(field);
        at = end == std::string::npos ? text.size() : end + 1;
    }

    quendric::HeadlessGame sequence;
    sequence.loader.LoadFileText((mode & 2) != 0 ? "game.epd" : "game.fen", text);
    Check(!sequence.loader.IsLoading() && sequence.game.HistoryIndex() <= sequence.game.LastMoveIndex());
    quendric::WriteGamePositions(sequence.game, quendric::PositionFormat::Epd, true);
    return 0;
}
