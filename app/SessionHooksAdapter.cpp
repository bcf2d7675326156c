#include "app/SessionHooksAdapter.h"

#include "app/GameFilesAdapter.h"

namespace quendric {

void SessionHooksAdapter::OnResetBoard() {
    m_files.OnResetBoard();
    if (m_onReset) m_onReset();
}

void SessionHooksAdapter::SaveGame() { m_files.Saving().Save(); }

void SessionHooksAdapter::CopyGameToClipboard() { m_files.CopyGame(); }

}  // namespace quendric
