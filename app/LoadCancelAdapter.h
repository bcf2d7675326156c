#pragma once

#include "core/GameEvent.h"
#include "games/GameLoader.h"

namespace quendric {

// Listens to every game event, so that a game still playing in learns when something else
// changed the board and stops. Events that leave the game as it is (Pause clock, Check Legal
// Move, Player Turn, chat) and the file's own events let it play on.
class LoadCancelAdapter : public quendric::GameEventPort {
public:
    explicit LoadCancelAdapter(quendric::GameLoader& loader) : m_loader(loader) {}
    void Dispatch(const quendric::GameEvent& event, quendric::Origin origin) override {
        if (origin != quendric::Origin::File && quendric::ChangesTheGame(event)) m_loader.GameChangedElsewhere();
    }

private:
    quendric::GameLoader& m_loader;
};

}  // namespace quendric
