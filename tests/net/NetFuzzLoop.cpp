// Seeded random inputs for the fuzz target where libFuzzer is not at hand: real records,
// framed and then cut, bit-flipped, re-prefixed or mixed with noise. Argument: iterations.
#include "net/PeerRecords.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace quendric {
namespace {

// Well-formed records for Input to damage. None may be empty, because Input takes a remainder by
// the record's size.
std::vector<PeerRecord> SampleRecords() {
    GameTags tags;
    tags[GameTag::White] = "Ann";
    return {
        MakeMoveEvent(false, 6, 4, 4, 4), MakeMoveEvent(true, 1, 3, 3, 3),
        MakePieceMoveEvent(kPromotionMove, false, 1, 0, 0, 0, PieceCode{'Q', kWhite, kQueen}),
        MakePieceMoveEvent(kPlacement, false, 4, 4, 4, 4, PieceCode{'n', kBlack, kKnight}),
        MakeChatEvent("Bob: hi"), MakeObserverChatEvent(8, "Obs: hi"), MakeByteEvent(EventUndo, 1),
        MakeByteEvent(EventRedo, 1), MakeByteEvent(EventFirstMove, 0), MakeByteEvent(EventLastMove, 0),
        MakeBareEvent(EventNewGame), MakeRejectedEvent(), MakeAcceptedEvent(2, 7, "Srv"),
        MakeNameEvent(EventPlayerName, "Bob"), MakeNameEvent(EventResign, "Bob"),
        MakeNameEvent(EventDrawOffer, "Bob"), MakeNameEvent(EventDrawAccepted, "Bob"),
        MakeNameEvent(EventEditRequest, "Bob"), MakeBareEvent(EventClearBoard), MakeLegalCheckEvent(false, "Bob"),
        MakeByteEvent(EventTurn, 1), MakeNameEvent(EventReplayRequest, "Bob"), MakeBareEvent(EventReplayAccepted),
        MakeGoToMoveEvent(3), MakeGameInfoEvent(tags), MakeByteEvent(EventPause, 0),
        MakeObserverAcceptedEvent(8, "Srv"), MakeIdEvent(EventObserverJoin, 8), MakeObserverGameEvent(7, "1. e4 *"),
        MakeSetPositionEvent({{7, 4, PieceCode{'K', kWhite, kKing}}, {0, 4, PieceCode{'k', kBlack, kKing}}}),
        MakeFenEvent("8/8/8/8/8/8/8/K6k w - - 0 1"), MakeIdEvent(EventAreYouOk, 7), MakeIdEvent(EventFine, 7),
        MakeEngineLineEvent("resign"),
    };
}

// Builds one input from a leading byte, one to eight framed samples and sometimes a noisy tail.
// Each frame copies its sample, so the damage never carries over into later inputs.
PeerRecord Input(std::mt19937& random, const std::vector<PeerRecord>& samples) {
    PeerRecord input{static_cast<std::uint8_t>(random())};
    const int frames = 1 + static_cast<int>(random() % 8);
    for (int f = 0; f < frames; ++f) {
        PeerRecord body = samples[random() % samples.size()];
        switch (random() % 5) {
            // Cuts to any length from 0 to the full size: a 5-byte record keeps 0 to 5 bytes.
            case 0: body.resize(random() % (body.size() + 1)); break;
            // Flips exactly one bit, so the record always differs from its sample, whereas the
            // overwrite in the next case can happen to draw the same byte.
            case 1: body[random() % body.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
            case 2: body[random() % body.size()] = static_cast<std::uint8_t>(random()); break;
            case 3: body.push_back(static_cast<std::uint8_t>(random())); break;
            default: break;
        }
        // Measured after the damage, so the prefix normally matches the changed body. About one
        // time in ten it is replaced by any 32-bit value, including negative and huge lengths.
        std::int32_t prefix = static_cast<std::int32_t>(body.size());
        if (random() % 10 == 0) prefix = static_cast<std::int32_t>(random());
        AppendInt32(input, prefix);
        input.insert(input.end(), body.begin(), body.end());
    }
    // About a quarter of the inputs end in 0 to 63 stray bytes, which may look like an unfinished
    // frame.
    if (random() % 4 == 0)
        for (int n = static_cast<int>(random() % 64); n > 0; --n) input.push_back(static_cast<std::uint8_t>(random()));
    return input;
}

}  // namespace
}  // namespace quendric

int main(int argc, char** argv) {
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    // The fixed seed makes every run produce the same sequence, so a failure at some iteration
    // comes back on the next run. Adding or reordering random() calls, or changing the samples,
    // alters the inputs that follow.
    std::mt19937 random(1234567);
    const auto samples = quendric::SampleRecords();
    for (long i = 0; i < iterations; ++i) {
        const quendric::PeerRecord input = quendric::Input(random, samples);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    // Reached only when no input has ended the process.
    std::printf("%ld inputs, no fault\n", iterations);
    return 0;
}
