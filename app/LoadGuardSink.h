#pragma once

#include "core/GamePorts.h"
#include "games/GameLoader.h"

// Sits in front of the dispatcher: every change of the game passes here, so a game still
// playing in learns when something else changed the board and stops.
class LoadGuardSink : public quendric::EventSink {
public:
    LoadGuardSink(quendric::GameLoader& loader, quendric::EventSink& target) : m_loader(loader), m_target(target) {}
    void DispatchEvent(const std::uint8_t* record, int length) override {
        m_loader.GameChangedElsewhere();
        m_target.DispatchEvent(record, length);
    }

private:
    quendric::GameLoader& m_loader;
    quendric::EventSink& m_target;
};
