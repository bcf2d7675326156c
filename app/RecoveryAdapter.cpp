#include "app/RecoveryAdapter.h"

#include "app/GameFilesAdapter.h"
#include "games/RecoveryText.h"
#include "view/CQuendricView.h"

#include <utility>

namespace quendric {

RecoveryAdapter::RecoveryAdapter(CQuendricView& view, GameFilesAdapter& files, std::string folder)
    : m_view(view), m_files(files), m_store(std::move(folder)) {
    m_writeSoon.setSingleShot(true);
    m_writeSoon.setInterval(0);
    QObject::connect(&m_writeSoon, &QTimer::timeout, [this] { WriteNow(); });
    // A saved or opened game is safe in its file; the next change writes the recovery file again.
    m_files.Saving().SetOnGameSaved([this] { GameIsInItsFile(); });
    m_files.Loading().SetOnFileLoaded([this] {
        GameIsInItsFile();
        m_fileGamePlayingIn = m_files.Loader().IsLoading();
    });
}

RecoveryAdapter::~RecoveryAdapter() {
    m_files.Saving().SetOnGameSaved({});
    m_files.Loading().SetOnFileLoaded({});
}

void RecoveryAdapter::GameIsInItsFile() {
    m_writeSoon.stop();
    m_store.Remove();
    m_restored = false;
    m_fileGamePlayingIn = false;
}

void RecoveryAdapter::Dispatch(const quendric::GameEvent& event, quendric::Origin origin) {
    if (!quendric::ChangesTheGame(event) && !std::holds_alternative<quendric::GameInfoEvent>(event)) return;
    if (m_fileGamePlayingIn) {
        if (origin == quendric::Origin::File && m_files.Loader().IsLoading()) return;
        m_fileGamePlayingIn = false;
    }
    m_writeSoon.start();
}

bool RecoveryAdapter::OfferToSaveRestoredGame() {
    if (!m_restored || m_view.Game().RecordedMoves() == 0) return true;
    const quendric::Answer answer = m_view.Prompts().Ask("Do you want to save the playing game", quendric::Buttons::YesNoCancel);
    if (answer == quendric::Answer::Cancel) return false;
    if (answer == quendric::Answer::No) return true;
    m_files.Saving().Save();
    // A save dialog cancelled or a write that failed leaves the game in no file but ours.
    return !m_restored;
}

void RecoveryAdapter::WritePendingNow() {
    if (!m_writeSoon.isActive()) return;
    m_writeSoon.stop();
    WriteNow();
}

void RecoveryAdapter::WriteNow() {
    const quendric::ChessGame& game = m_view.Game();
    if (game.RecordedMoves() == 0) return m_store.Remove();
    const quendric::FileWriteResult written = m_store.Write(quendric::WriteRecoveryText(game, m_files.Tags()));
    // Told once, in the status line: the game goes on whatever the disk does.
    if (written) {
        m_failing = false;
    } else if (!m_failing) {
        m_failing = true;
        m_view.Prompts().ShowStatus(0, quendric::CouldNotSaveMessage(m_store.Path(), written), true);
    }
}

void RecoveryAdapter::OfferLeftGame() {
    for (quendric::LeftRecovery& left : m_store.ClaimLeftFiles()) {
        std::string text;
        quendric::RecoveredGame recovered;
        if (!left.Read(text, kMaxFileBytes) || !quendric::ReadRecoveryText(text, recovered) || recovered.moves.empty()) {
            left.SetAside();
            continue;
        }
        if (m_view.Prompts().Ask(kQuestion, quendric::Buttons::YesNo) != quendric::Answer::Yes) {
            left.Remove();
            continue;
        }
        if (!quendric::RestoreRecoveredGame(text, m_files.Loader(), m_view.Game(), m_files.Tags())) {
            left.SetAside();
            continue;
        }
        left.Remove();
        // The game is in no file but this copy's recovery file.
        m_restored = true;
        WritePendingNow();
        m_view.Redraw();
        // One game is brought back; any other left file waits for the next start.
        return;
    }
}

}  // namespace quendric
