/*
 * Passes the game's hooks on to the game files: reset, save and copy are forwarded, and the end or
 * reopening of a game rewrites the Result tag.
 */
#include "app/SessionHooksAdapter.h"

#include "app/GameFilesAdapter.h"

namespace quendric {

void SessionHooksAdapter::OnResetBoard() {
    m_files.OnResetBoard();
    if (m_onReset) m_onReset();
}

void SessionHooksAdapter::SaveGame() { m_files.Saving().Save(); }

void SessionHooksAdapter::CopyGameToClipboard() { m_files.CopyGame(); }

void SessionHooksAdapter::OnGameEnded(const quendric::GameEnd& end) { m_files.Tags()[quendric::GameTag::Result] = end.result; }

void SessionHooksAdapter::OnGameReopened() { m_files.Tags()[quendric::GameTag::Result] = "*"; }

}  // namespace quendric
