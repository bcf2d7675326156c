#pragma once

#include "core/GameEvent.h"
#include "core/GamePorts.h"
#include "games/GameLoader.h"

// Sits in front of the dispatcher: every change of the game passes here, so a game still
// playing in learns when something else changed the board and stops. Records that leave the
// game as it is (Pause clock, Check Legal Move, Player Turn, chat) let it play on.
class LoadCancelAdapter : public quendric::EventSink {
public:
    LoadCancelAdapter(quendric::GameLoader& loader, quendric::EventSink& target) : m_loader(loader), m_target(target) {}
    void DispatchEvent(const std::uint8_t* record, int length) override {
        if (length > 0 && quendric::ChangesTheGame(record[0])) m_loader.GameChangedElsewhere();
        m_target.DispatchEvent(record, length);
    }

private:
    quendric::GameLoader& m_loader;
    quendric::EventSink& m_target;
};
