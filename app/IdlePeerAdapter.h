#pragma once

#include "net/PeerPorts.h"

// The engines and the replay as the peer handling sees them while the program has neither:
// no engine plays a side, and no replay runs.
class IdlePeerAdapter : public quendric::NullEnginePort, public quendric::PeerReplay {
public:
    void StartReplayTimer() override {}
};
