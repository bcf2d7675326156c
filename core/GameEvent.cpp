/*
 * Sorts out which events change the game, and passes every event on to a list of listeners that
 * the hub points to but does not own.
 */
#include "core/GameEvent.h"

#include <algorithm>

namespace quendric {

// Any kind not listed here gives false, so a new event that alters the game must be added.
bool ChangesTheGame(const GameEvent& event) {
    return std::holds_alternative<MoveEvent>(event) || std::holds_alternative<ResetBoardEvent>(event) ||
           std::holds_alternative<UndoEvent>(event) || std::holds_alternative<RedoEvent>(event) ||
           std::holds_alternative<FirstMoveEvent>(event) || std::holds_alternative<LastMoveEvent>(event) ||
           std::holds_alternative<NewGameEvent>(event) || std::holds_alternative<ClearBoardEvent>(event) ||
           std::holds_alternative<GoToMoveEvent>(event) || std::holds_alternative<FenEvent>(event);
}

// Nothing checks for duplicates: a listener added twice gets each event twice.
void GameEventHub::Add(GameEventPort& listener) { m_listeners.push_back(&listener); }

void GameEventHub::Remove(GameEventPort& listener) {
    // Drops every entry of the listener; one never added changes nothing.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

void GameEventHub::Dispatch(const GameEvent& event, Origin origin) {
    // A copy: a listener may add or remove listeners while it handles the event.
    const std::vector<GameEventPort*> listeners = m_listeners;
    // A listener removed during this loop is still called from the copy, so it must outlive the
    // loop; one added meanwhile misses this event.
    for (GameEventPort* listener : listeners) listener->Dispatch(event, origin);
}

}  // namespace quendric
