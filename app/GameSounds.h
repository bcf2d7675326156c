#pragma once

// When the program makes a sound: a move, a capture, a check, the end of the game, and low time
// on the chess clock (under ten seconds, once each time a side falls under it). Nothing while a
// game is read from a file or replayed, nothing for manual editing, nothing when switched off.

#include "app/SoundTones.h"
#include "core/ChessGame.h"
#include "core/GameEvent.h"
#include "core/GamePorts.h"

#include <cstdint>

namespace quendric {

class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void Play(GameSound sound) = 0;
};

class GameSounds : public GameEventPort {
public:
    static constexpr std::int64_t kLowTimeMs = 10000;

    GameSounds(const ChessGame& game, SoundPort& out) : m_game(game), m_out(out) {}

    void SetEnabled(bool on) { m_enabled = on; }
    bool Enabled() const { return m_enabled; }

    void Dispatch(const GameEvent& event, Origin origin) override;
    // The chess clock's time of the side to move (2 White, 1 Black), a few times a second while
    // it runs.
    void ClockTick(int sideToMove, std::int64_t remainingMs);

private:
    GameSound MoveSound() const;

    const ChessGame& m_game;
    SoundPort& m_out;
    bool m_enabled = true;
    // Per side (White, Black): low time has been sounded since the side last had more.
    bool m_warned[2] = {false, false};
};

}  // namespace quendric
