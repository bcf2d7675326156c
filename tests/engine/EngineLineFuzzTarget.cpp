// Fuzz target: arbitrary bytes as engine output: each line classified for either side by the
// reader of each protocol and of an engine with none chosen, the feature lines read as the
// engine pair reads them, each move played on a real game as the notice of a move is, and the
// lines handed to the engine pair of a game with two started engines, as their output arrives.
// Built with libFuzzer when clang is there, and always with the seeded loop of
// tests/support/FuzzLoopMain.cpp.
#include "core/PieceCode.h"
#include "engine/EngineFeatures.h"
#include "engine/NoProtocolEngine.h"
#include "engine/UciEngine.h"
#include "engine/XboardEngine.h"
#include "engine/EngineSettings.h"
#include "tests/engine/EngineFakes.h"
#include "notation/MoveTextPlayer.h"
#include "games/HeadlessGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    quendric::HeadlessGame g;
    std::vector<std::string> features;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        for (int side : {quendric::kWhite, quendric::kBlack}) {
            const quendric::EngineNotice notice = quendric::ReadLineOfAnyProtocol(side, line);
            for (const quendric::EngineNotice& read :
                 {notice, quendric::xboard::ReadLine(side, line), quendric::uci::ReadLine(side, line)}) {
                Check(read.side == side && read.code >= -1 && read.code <= 27);
                Check(read.text.size() <= line.size());
            }
            if (notice.kind == quendric::EngineLineKind::Feature && side == quendric::kWhite)
                features.push_back(notice.text);
            if (notice.kind == quendric::EngineLineKind::Move && side == g.game.TurnColor())
                quendric::PlayMoveText(g.game, notice.text, side);
        }
    }
    std::string value;
    quendric::FindFeature(features, "myname", value);
    quendric::HasFeature(features, "setboard");
    quendric::HasFeature(features, "usermove");
    const int name = quendric::NameFeature(features);
    Check(name >= 0 && name <= 9);
    quendric::MyNameFeature(features);

    // The last byte picks the engines' protocols and which engine writes the first line.
    const std::uint8_t mode = size > 0 ? data[size - 1] : 0;
    const int protocols[] = {quendric::kWinBoard1, quendric::kWinBoard2, quendric::kUci1, quendric::kUci2};
    quendric::test::EngineTestGame t;
    t.StartEngine(quendric::kWhite, protocols[mode & 3]);
    t.StartEngine(quendric::kBlack, protocols[(mode >> 2) & 3]);
    int color = (mode & 16) != 0 ? quendric::kBlack : quendric::kWhite;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        t.EngineSays(color, text.substr(at, end - at));
        at = end + 1;
        // A blank line hands the word to the other engine.
        if (at < text.size() && text[at] == '\n') color = color == quendric::kWhite ? quendric::kBlack : quendric::kWhite;
    }
    Check(t.game.HistoryIndex() <= t.game.LastMoveIndex());
    return 0;
}
