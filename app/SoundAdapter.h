#pragma once

// The session's sounds: the game's events and the chess clock heard, Preferences' "Sounds" and
// volume applied.

#include "app/CSoundPlayer.h"
#include "app/GameSounds.h"

#include <QTimer>

namespace quendric {

class BoardGame;
struct Settings;

class SoundAdapter {
public:
    static constexpr int kClockLookMs = 200;
    static constexpr int kPrepareAfterMs = 1500;

    explicit SoundAdapter(BoardGame& board);

    GameSounds& Listener() { return m_sounds; }
    CSoundPlayer& Player() { return m_player; }
    void ApplySettings(const Settings& values);

private:
    void LookAtClock();

    BoardGame& m_board;
    CSoundPlayer m_player;
    GameSounds m_sounds;
    QTimer m_clockLook;
    QTimer m_prepare;
};

}  // namespace quendric
