#pragma once

// The engine list of the session: read from the settings file at start, completed in the
// background with the known engines installed on this machine that it does not hold yet, and
// edited in Engines > Manage engines...; every change goes into the settings file at once.

#include "engine/EngineCatalog.h"
#include "app/settings/EngineListFile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace quendric {

class CCommandRegistry;
class CEngineDiscovery;
class CManageEnginesDialog;
class StandardDialogsPort;

class EngineListAdapter {
public:
    // The variable that, when set, names the folders searched for engines (separated by ':'),
    // instead of /usr/games and PATH; set empty, nothing is searched.
    static constexpr const char* kSearchPathVariable = "QUENDRIC_ENGINE_SEARCH_PATH";

    EngineListAdapter(CCommandRegistry& commands, QWidget* window, const std::string& settingsPath);
    ~EngineListAdapter();
    EngineListAdapter(const EngineListAdapter&) = delete;
    EngineListAdapter& operator=(const EngineListAdapter&) = delete;

    const EngineCatalog& Catalog() const { return m_catalog; }
    // Looks for the known engines not on the list yet and asks each what it is; those that
    // answer are added and the list saved. Nothing blocks: the answers come on the event loop.
    void SearchForEngines();
    // The same once the event loop runs (at start, after the window is up).
    void SearchSoon();
    bool IsSearching() const;
    // Called after a search has finished (whatever it found).
    void SetOnSearchDone(std::function<void()> done) { m_onSearchDone = std::move(done); }
    // The folders searched: the variable's, or /usr/games and PATH's.
    static std::vector<std::string> SearchFolders();

    // Engines > Manage engines...
    void ManageEnginesCommand();
    // The dialog's Add asks this for the program (the window's file chooser by default).
    void SetProgramChooser(std::function<std::string()> choose) { m_chooseProgram = std::move(choose); }
    // Where the dialog's messages go (a message box by default).
    void SetMessageSink(std::function<void(const std::string&)> tell) { m_tell = std::move(tell); }
    // Shorter answer times for the tests' scripted programs.
    void SetAnswerTimes(int uciMs, int xboardMs);

private:
    void Save();

    QWidget* m_window;
    EngineListFile m_file;
    EngineCatalog m_catalog;
    std::unique_ptr<CEngineDiscovery> m_discovery;
    std::function<void()> m_onSearchDone;
    std::function<std::string()> m_chooseProgram;
    std::function<void(const std::string&)> m_tell;
    int m_uciMs;
    int m_xboardMs;
};

}  // namespace quendric
