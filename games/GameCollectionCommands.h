#pragma once

#include "games/CollectionReader.h"
#include "games/GameFilePorts.h"
#include "games/GameLoader.h"
#include "notation/GameCollection.h"

#include <functional>
#include <string>

namespace quendric {

// "3 entries skipped: no game or position".
std::string SkippedEntriesText(int count);

// The Go to PGN game dialog, on the collection: index comes in as the current entry and goes
// out as the one confirmed. False on Cancel.
class CollectionDialogsPort {
public:
    virtual ~CollectionDialogsPort() = default;
    virtual bool GoToGame(const GameCollection& collection, int& index) = 0;
};

// File > Load games and the browsing of the collection it loads: first, next, previous, last,
// reload and go to. The file is read in chunks (ContinueLoad) so the window answers meanwhile.
class GameCollectionCommands {
public:
    struct Ports {
        GamePromptsPort& prompts;
        GameDisplayPort& display;
        GameFileDialogsPort& dialogs;
        GameLoadTimerPort& waitCursor;
        CollectionDialogsPort& collectionDialogs;
    };

    GameCollectionCommands(GameLoader& loader, const Ports& ports) : m_loader(loader), m_ports(ports) {}

    GameCollection& Collection() { return m_collection; }
    const GameCollection& Collection() const { return m_collection; }
    // The file the collection was read from.
    const std::string& FilePath() const { return m_path; }

    // Load games up to the reading: the open dialog, then BeginLoadFile. True when a file is
    // being read; the caller then calls ContinueLoad until it gives false.
    bool BeginLoadGames();
    // Empties the collection and opens path for reading ("Could not open the file %s").
    bool BeginLoadFile(const std::string& path);
    // Reads the next chunk, leaving out the entries that are neither a game nor a valid position;
    // at the end shows "Loaded %d games/positions" (with "; %d entries skipped: no game or
    // position" when some were) and gives false.
    bool ContinueLoad();
    int SkippedEntries() const { return m_skipped; }
    bool IsReadingFile() const { return m_reader.IsReading(); }
    // Reading only part of a file (the window's progress).
    std::size_t BytesRead() const { return m_reader.BytesRead(); }
    std::size_t FileSize() const { return m_reader.FileSize(); }

    // Browsing is allowed once the collection is whole and has an entry.
    bool CanBrowse() const { return !IsReadingFile() && !m_collection.Empty(); }
    void LoadFirst();
    void LoadNext();
    void LoadPrev();
    void LoadLast();
    void Reload();
    void GoToGame();
    // Loads entry index onto the board, with its status line.
    void LoadEntry(int index);
    // Told as an entry begins to go onto the board, and once all of it is there.
    void SetEntryHooks(std::function<void()> loading, std::function<void()> loaded) {
        m_onEntryLoading = std::move(loading);
        m_onEntryLoaded = std::move(loaded);
    }

private:
    GameLoader& m_loader;
    Ports m_ports;
    GameCollection m_collection;
    CollectionReader m_reader;
    std::string m_path;
    // Entries checked so far, and those left out.
    int m_checked = 0;
    int m_skipped = 0;
    std::function<void()> m_onEntryLoading;
    std::function<void()> m_onEntryLoaded;
};

}  // namespace quendric
