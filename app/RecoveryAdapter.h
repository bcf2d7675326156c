#pragma once

#include "core/GameEvent.h"
#include "games/GameLoadCommands.h"
#include "games/RecoveryStore.h"

#include <QTimer>

#include <cstdint>
#include <string>

namespace quendric {

class CQuendricView;
class GameFilesAdapter;

// Keeps the game in progress in a recovery file while it has moves, so that a crash, a kill or
// a power cut does not lose it, and offers at start a game that a crashed copy left. It listens
// to the game's events: every change rewrites the file once the event loop is free again (a game
// loaded in one go is written once, not once per move).
class RecoveryAdapter : public quendric::GameEventPort {
public:
    static constexpr const char* kQuestion =
        "Quendric did not close normally. Restore the game that was being played?";
    // The largest recovery file read back: room for the largest game a window opens.
    static constexpr std::size_t kMaxFileBytes = 2 * quendric::GameLoadCommands::kMaxGameText;

    RecoveryAdapter(CQuendricView& view, GameFilesAdapter& files, std::string folder);
    ~RecoveryAdapter() override;
    RecoveryAdapter(const RecoveryAdapter&) = delete;
    RecoveryAdapter& operator=(const RecoveryAdapter&) = delete;

    void Dispatch(const quendric::GameEvent& event, quendric::Origin origin) override;

    // At start: a game left by a copy that crashed is offered ("Yes" brings it back, "No"
    // removes it); a damaged file is set aside with ".bad" and the program starts as usual.
    void OfferLeftGame();
    // Before the window closes or another game replaces it: the save question for a game brought
    // back after a crash and not saved since, which no file but the recovery file holds. True when
    // the game may go: saved, or the user chose No; false for Cancel or a save that did not happen.
    bool OfferToSaveRestoredGame();
    // A game of a collection file goes onto the board: while it plays in and once it is there,
    // the file holds it, so it keeps no recovery file until it is changed.
    void CollectionGameLoading() { m_fileGamePlayingIn = true; }
    void CollectionGameLoaded() { GameIsInItsFile(); }
    // Writes the file now if a write is waiting (for tests and the end of a load).
    void WritePendingNow();
    const quendric::RecoveryStore& Store() const { return m_store; }

private:
    void WriteNow();
    // The game is the one its file holds (just saved or opened): no recovery file for it.
    void GameIsInItsFile();

    CQuendricView& m_view;
    GameFilesAdapter& m_files;
    quendric::RecoveryStore m_store;
    QTimer m_writeSoon;
    // The last write failed and the status line has said so.
    bool m_failing = false;
    // The game was brought back after a crash and no file holds it yet.
    bool m_restored = false;
    // A file's game is still playing in: its own moves leave it as the file holds it.
    bool m_fileGamePlayingIn = false;
};

}  // namespace quendric
