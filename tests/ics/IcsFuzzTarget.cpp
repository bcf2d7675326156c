// Fuzz target: arbitrary bytes as chess-server output, through the line assembler and the
// session into a real game, and straight into the classification, style-12, seek and
// analysis readers. Built with libFuzzer when clang is there, and always with the seeded loop
// of IcsFuzzLoop.cpp.
#include "ics/IcsLineKind.h"
#include "ics/IcsSession.h"
#include "ics/SeekAnnouncement.h"
#include "ics/Style12.h"
#include "tests/ics/IcsTestPorts.h"
#include "tests/support/TestPorts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void ReadDirectly(const std::string& text) {
    quendric::ClassifyIcsLine(text);
    quendric::LoginNameOf(text);
    const quendric::Style12 u = quendric::ParseStyle12(text);
    for (const std::string& rank : u.ranks) Check(rank.size() <= quendric::Style12::kRankSize);
    Check(u.whiteName.size() <= quendric::Style12::kNameSize && u.blackName.size() <= quendric::Style12::kNameSize);
    Check(u.verboseMove.size() <= quendric::Style12::kVerboseMoveSize);
    Check(u.timeTaken.size() <= quendric::Style12::kTimeTakenSize);
    Check(u.prettyMove.size() <= quendric::Style12::kPrettyMoveSize);
    quendric::Style12Analysis(u);
    const quendric::SeekAnnouncement seek = quendric::ParseSeekAnnouncement(text);
    Check(seek.description.size() <= quendric::SeekAnnouncement::kDescriptionSize);
    Check(seek.numberText.size() <= quendric::SeekAnnouncement::kNumberTextSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadDirectly(text);

    // The first byte picks the game state and how the stream is cut into reads.
    const std::uint8_t mode = size > 0 ? data[0] : 0;
    quendric::test::TestGame t;
    quendric::test::IcsGameBridge bridge(t.game);
    quendric::test::RecordingIcsView view;
    quendric::test::RecordingIcsLink link;
    quendric::IcsSession session(bridge, view, link, t.prompts);
    session.SetCredentials("guest", (mode & 1) != 0 ? "pw" : "");
    bridge.whiteIsEngine = (mode & 2) != 0;
    bridge.blackIsEngine = (mode & 4) != 0;
    view.expand = (mode & 8) != 0;
    if ((mode & 16) != 0) session.StartCollectingSeeks();
    if ((mode & 32) != 0) t.display.TurnBoard(!t.display.IsBoardTurned());
    const std::size_t piece = 1 + (mode >> 6) * 97;
    for (std::size_t at = 0; at < size; at += piece) {
        session.HandleText(text.data() + at, size - at < piece ? size - at : piece);
        if (link.timerRunning) session.OnLoginTimer();
    }
    Check(session.Seeks().Size() <= quendric::SeekList::kMaxEntries);
    // Whatever the server's text played, it was played as the server's, so it is never sent back.
    for (const quendric::Origin& origin : t.events.origins) Check(origin == quendric::Origin::ChessServer);
    return 0;
}
