#pragma once

#include "net/PeerPorts.h"

// The replay as the peer handling sees it while the program has none: no replay runs.
class IdleReplayAdapter : public quendric::PeerReplay {
public:
    void StartReplayTimer() override {}
};
