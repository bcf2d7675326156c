// Fuzz target: arbitrary bytes as engine output: each line classified for either side, the
// feature lines read as the engine pair reads them, and each move played on a real game as the
// notice of a move is. Built with libFuzzer when clang is there, and always with the seeded loop
// of tests/support/FuzzLoopMain.cpp.
#include "core/Piece.h"
#include "engine/EngineFeatures.h"
#include "engine/EngineLineParser.h"
#include "notation/MoveTextPlayer.h"
#include "tests/support/NullLoaderGame.h"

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
    quendric::test::NullLoaderGame g;
    std::vector<std::string> features;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        for (int side : {quendric::kWhite, quendric::kBlack}) {
            const quendric::EngineNotice notice = quendric::ParseEngineLine(side, line);
            Check(notice.side == side && notice.code >= -1 && notice.code <= 27);
            Check(notice.text.size() <= line.size());
            if (notice.kind == quendric::EngineLineKind::Feature && side == quendric::kWhite)
                features.push_back(notice.text);
            if (notice.kind == quendric::EngineLineKind::Move && side == g.game.m_nTurnColor)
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
    return 0;
}
