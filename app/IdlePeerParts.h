#pragma once

#include "net/PeerPorts.h"

// The engines and the replay as the peer handling sees them while the program has neither:
// no engine plays a side, and no replay runs.
class IdlePeerParts : public quendric::PeerEngines, public quendric::PeerReplay {
public:
    void PassToEngines(const std::uint8_t*, int) override {}
    bool IsWinboard2(int) const override { return false; }
    void WriteLine(int, const std::string&) override {}
    void StartReplayTimer() override {}
};
