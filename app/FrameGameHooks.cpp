/*
 * Passes board resets, saves and copies on to the game files; a reset then calls m_onReset when
 * one is set.
 */
#include "app/FrameGameHooks.h"

#include "app/GameFilesWiring.h"

void FrameGameHooks::OnResetBoard() {
    m_files.OnResetBoard();
    if (m_onReset) m_onReset();
}

void FrameGameHooks::SaveGame() { m_files.Saving().Save(); }

void FrameGameHooks::CopyGameToClipboard() { m_files.CopyGame(); }
