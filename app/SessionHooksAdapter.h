#pragma once

#include "core/GamePorts.h"

#include <functional>

class GameFilesAdapter;

// The window's subsystems' part in a board reset, New game's save and Empty's copy.
class SessionHooksAdapter : public quendric::GameHooks {
public:
    // onReset runs after the files' part of every board reset.
    SessionHooksAdapter(GameFilesAdapter& files, std::function<void()> onReset)
        : m_files(files), m_onReset(std::move(onReset)) {}

    void OnResetBoard() override;
    // The engines come later: no engine is there to be told.
    void SendPositionToEngines() override {}
    void SaveGame() override;
    void CopyGameToClipboard() override;

private:
    GameFilesAdapter& m_files;
    std::function<void()> m_onReset;
};
