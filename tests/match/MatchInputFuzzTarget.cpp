// What a match reads from outside: engine lines of both protocols, PGN files of openings and of
// parts to merge, EPD lines, time controls and option words. The first byte picks the reader.
#include "match/MatchOptions.h"
#include "match/MatchOpenings.h"
#include "match/MatchEngineSession.h"
#include "match/PgnFileGames.h"
#include "notation/PgnText.h"
#include "notation/PgnTreeReader.h"
#include "notation/SanMoves.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace quendric;

// The fuzzer calls this once for each input. Results are thrown away on purpose: nothing is
// compared, so only a crash, a hang or a sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no reader to pick.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
    case 1: {
        // One session reads all the lines, so what an earlier line announced still holds for the
        // later ones.
        auto protocol = MakeMatchEngineSession(data[0] % 5 == 0 ? EngineConfig::Protocol::Uci : EngineConfig::Protocol::Xboard);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const EngineReply reply = protocol->Read(line);
            // Only a move reply has its text parsed as a move, here from the start position.
            if (reply.kind == EngineReply::Kind::Move) (void)ParseMove(Position::Start(), reply.text);
            protocol->TakeAnswers();
        }
        break;
    }
    case 2:
        for (std::string_view game : SplitPgnFileGames(text)) {
            const PgnGameParts parts = SplitPgnGame(game);
            (void)ReadLine(Position::Start(), CleanPgnText(std::string(parts.movetext)));
        }
        break;
    case 3: {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Each line goes to both parsers, and a position that was read must also survive move
            // generation.
            if (const auto pos = ReadEpdPosition(line)) (void)pos->LegalMoves();
            (void)ParseTimeControl(line);
        }
        break;
    }
    default: {
        std::istringstream in(text);
        std::vector<std::string> words;
        // The cap keeps a long input from becoming an endless option list.
        for (std::string w; in >> w && words.size() < 200;) words.push_back(w);
        (void)ParseMatchOptions(words);
        (void)ParseMergeOptions(words);
        break;
    }
    }
    return 0;
}
