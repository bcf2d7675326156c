#pragma once

#include "core/GamePorts.h"
#include "games/GameReplay.h"

#include <functional>

namespace quendric {

class GameFilesAdapter;

// The window's subsystems' part in a board reset, New game's save and Empty's copy.
class SessionHooksAdapter : public quendric::GameHooksPort {
public:
    // onReset runs after the files' part of every board reset.
    SessionHooksAdapter(GameFilesAdapter& files, std::function<void()> onReset)
        : m_files(files), m_onReset(std::move(onReset)) {}

    // Where the network's peer connection and the replay are asked; both come after the hooks.
    void SetPeerConnection(std::function<bool()> connected) { m_peerConnected = std::move(connected); }
    void SetReplay(quendric::GameReplay* replay) { m_replay = replay; }

    bool PeerConnected() const override { return m_peerConnected && m_peerConnected(); }
    quendric::ReplayState Replay() const override { return m_replay != nullptr ? m_replay->State() : quendric::ReplayState{}; }
    void SetReplayStep(int step) override {
        if (m_replay != nullptr) m_replay->SetStep(step);
    }
    void OnResetBoard() override;
    void SaveGame() override;
    void CopyGameToClipboard() override;
    // The Result tag follows the end of the game, and goes back to "*" when it is reopened.
    void OnGameEnded(const quendric::GameEnd& end) override;
    void OnGameReopened() override;

private:
    GameFilesAdapter& m_files;
    std::function<void()> m_onReset;
    std::function<bool()> m_peerConnected;
    quendric::GameReplay* m_replay = nullptr;
};

}  // namespace quendric
