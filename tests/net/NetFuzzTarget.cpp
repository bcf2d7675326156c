// Fuzz target: arbitrary bytes through the frame reader into HandlePeerEvent, on a game with
// a peer and an observer connection. Built with libFuzzer when clang is there, and always with
// the seeded loop of NetFuzzLoop.cpp.
#include "net/FrameReader.h"
#include "tests/net/NetFakes.h"

#include <cstddef>
#include <cstdint>

using quendric::Answer;
using quendric::test::NetSide;
using quendric::test::RecordingChannel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NetSide side;
    RecordingChannel peer(7);
    RecordingChannel observer(8);
    side.links.SetPeer(&peer);
    side.links.AddObserver(&observer);
    side.hooks.peerConnected = true;
    // The first byte picks the local answers and the game state the records meet.
    const std::uint8_t mode = size > 0 ? data[0] : 0;
    side.prompts.answers.assign(32, (mode & 1) != 0 ? Answer::Yes : Answer::No);
    side.game.SetEditing((mode & 2) != 0);
    side.links.SetObserving((mode & 4) != 0);
    if ((mode & 8) != 0) side.display.TurnBoard(!side.display.IsBoardTurned());

    quendric::FrameReader reader;
    reader.Append(data, size);
    while (auto record = reader.Next())
        side.handler.HandlePeerEvent(record->data(), static_cast<int>(record->size()), 0);
    // The whole input as one record as well, and as chess-server text.
    side.handler.HandlePeerEvent(data, static_cast<int>(size), 0);
    side.handler.HandlePeerEvent(data, static_cast<int>(size), 1);
    return 0;
}
