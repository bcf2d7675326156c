/*
 * Loads a file into the collection in steps and puts single entries of it on the board.
 * BeginLoadFile opens the file and turns the wait cursor on; each ContinueLoad then reads and
 * filters one chunk, and the last one reports the totals and turns the cursor off. The browsing
 * commands do nothing until that reading has ended with at least one entry. They set the current
 * index first and then go through LoadEntry, which leaves the loading to the game loader.
 */
#include "games/GameCollectionCommands.h"

#include "notation/PositionCheck.h"

#include <algorithm>

namespace quendric {

std::string SkippedEntriesText(int count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries") + " skipped: no game or position";
}

bool GameCollectionCommands::BeginLoadGames() {
    std::string path;
    if (!m_ports.dialogs.ChooseOpenFile(path)) return false;
    m_ports.display.Redraw();
    return BeginLoadFile(path);
}

bool GameCollectionCommands::BeginLoadFile(const std::string& path) {
    m_path = path;
    m_checked = 0;
    m_skipped = 0;
    if (!m_reader.Open(path, m_collection)) {
        m_ports.prompts.MessageBox("Could not open the file " + path);
        return false;
    }
    m_ports.waitCursor.ShowWaitCursor(true);
    m_ports.prompts.ShowStatus(0, "Loading file " + path, false);
    return true;
}

bool GameCollectionCommands::ContinueLoad() {
    // The result is kept until the end because the last chunk can bring entries too, and they must
    // be filtered before the totals are shown.
    const bool more = m_reader.ReadChunk();
    // Entries that are neither a game nor a valid position never reach the board.
    const bool positions = m_collection.HoldsPositions();
    // Starts at m_checked so that entries accepted from earlier chunks are not checked again. With
    // 10 checked, 5 new and 2 of those refused, m_skipped grows by 2 and m_checked becomes 13.
    m_skipped += m_collection.RemoveEntries(
        m_checked, [positions](const std::string& entry) { return !CheckGameText(entry, positions).Accepted(); });
    m_checked = m_collection.Count();
    if (more) return true;
    std::string status = "Loaded " + std::to_string(m_collection.Count()) + " games/positions";
    if (m_skipped > 0) status += "; " + SkippedEntriesText(m_skipped);
    m_ports.prompts.ShowStatus(0, status, false);
    m_ports.waitCursor.ShowWaitCursor(false);
    return false;
}

void GameCollectionCommands::LoadEntry(int index) {
    // An index outside the collection leaves the board alone, and neither hook runs.
    if (index < 0 || index >= m_collection.Count()) return;
    const std::string count = "/" + std::to_string(m_collection.Count());
    if (m_onEntryLoading) m_onEntryLoading();
    // index and count are captured by value, so the status line does not depend on this call's
    // locals. Index 4 of 20 entries shows as "Loaded 5/20".
    m_loader.LoadCollectionEntry(m_collection.Entry(index), m_collection.HoldsPositions(), true, [this, index, count](bool isPosition) {
        const std::string what = isPosition ? " Position" : " PGN game";
        m_ports.prompts.ShowStatus(0, "Loaded " + std::to_string(index + 1) + count + what, false);
        if (m_onEntryLoaded) m_onEntryLoaded();
    });
}

void GameCollectionCommands::LoadFirst() {
    if (!CanBrowse()) return;
    m_collection.SetCurrentIndex(0);
    LoadEntry(0);
}

void GameCollectionCommands::LoadNext() {
    if (!CanBrowse()) return;
    const int next = std::min(m_collection.CurrentIndex() + 1, m_collection.Count());
    m_collection.SetCurrentIndex(next);
    LoadEntry(next);
}

void GameCollectionCommands::LoadPrev() {
    if (!CanBrowse()) return;
    // At the first entry the index stays 0, and that entry is loaded again.
    const int previous = std::max(m_collection.CurrentIndex() - 1, 0);
    m_collection.SetCurrentIndex(previous);
    LoadEntry(previous);
}

void GameCollectionCommands::LoadLast() {
    if (!CanBrowse()) return;
    m_collection.SetCurrentIndex(m_collection.Count() - 1);
    LoadEntry(m_collection.Count() - 1);
}

void GameCollectionCommands::Reload() {
    if (CanBrowse()) LoadEntry(m_collection.CurrentIndex());
}

void GameCollectionCommands::GoToGame() {
    if (!CanBrowse()) return;
    // CanBrowse has ensured at least one entry, so the upper bound is not below the lower one, as
    // clamp requires.
    int index = std::clamp(m_collection.CurrentIndex(), 0, m_collection.Count() - 1);
    if (!m_ports.collectionDialogs.GoToGame(m_collection, index)) return m_ports.display.Redraw();
    if (index < 0 || index >= m_collection.Count()) return;
    m_collection.SetCurrentIndex(index);
    LoadEntry(index);
}

}  // namespace quendric
