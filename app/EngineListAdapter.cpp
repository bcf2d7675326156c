/*
 * Keeps the engine list in memory and writes it to the settings file after a change. A search
 * collects candidate commands from the folders, drops those already listed and passes the others
 * to m_discovery, whose Finished signal brings back the entries to add. The dialog is the other
 * way in: its list replaces the whole catalog when accepted.
 */
#include "app/EngineListAdapter.h"

#include "app/CCommandRegistry.h"
#include "engine/CEngineDiscovery.h"
#include "engine/CManageEnginesDialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <unistd.h>

namespace quendric {

namespace {

// Empty parts are dropped: "/a::/b" gives two folders, and an empty text gives none.
std::vector<std::string> SplitFolders(const std::string& text) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t colon = text.find(':', start);
        const std::string folder = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!folder.empty()) folders.push_back(folder);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return folders;
}

bool IsProgram(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

// m_file must stay declared before m_catalog, which is read through it during initialization.
EngineListAdapter::EngineListAdapter(CCommandRegistry& commands, QWidget* window, const std::string& settingsPath)
    : m_window(window), m_file(settingsPath), m_catalog(m_file.Read()), m_discovery(std::make_unique<CEngineDiscovery>()),
      m_uciMs(EngineProbe::kUciAnswerMs), m_xboardMs(EngineProbe::kXboardAnswerMs) {
    m_chooseProgram = [this] {
        const QString path = QFileDialog::getOpenFileName(m_window, QStringLiteral("Add an engine"), QStringLiteral("/usr/games"));
        return path.toLocal8Bit().toStdString();
    };
    m_tell = [this](const std::string& text) {
        QMessageBox::warning(m_window, QStringLiteral("Manage engines"), QString::fromLocal8Bit(text.c_str()));
    };
    commands.SetCommand("ManageEngines", [this] { ManageEnginesCommand(); });
    // With m_discovery as context, the connection ends with it and cannot outlive this adapter.
    QObject::connect(m_discovery.get(), &CEngineDiscovery::Finished, m_discovery.get(),
                     [this](const std::vector<EngineEntry>& found, const std::vector<std::pair<std::string, std::string>>&) {
                         bool added = false;
                         // The list may have changed during the search, so each command is looked
                         // up again. Add stands left of || so that it runs for every new entry,
                         // even after one has been added.
                         for (const EngineEntry& entry : found)
                             if (m_catalog.FindCommand(entry.command) == nullptr) added = m_catalog.Add(entry) || added;
                         if (added) Save();
                         if (m_onSearchDone) m_onSearchDone();
                     });
}

EngineListAdapter::~EngineListAdapter() = default;

void EngineListAdapter::SetAnswerTimes(int uciMs, int xboardMs) {
    m_uciMs = uciMs;
    m_xboardMs = xboardMs;
    m_discovery->SetAnswerTimes(uciMs, xboardMs);
}

std::vector<std::string> EngineListAdapter::SearchFolders() {
    // A variable set to nothing is still non-null, so PATH is not consulted.
    if (const char* chosen = std::getenv(kSearchPathVariable)) return SplitFolders(chosen);
    std::vector<std::string> folders = {"/usr/games"};
    if (const char* path = std::getenv("PATH")) {
        for (const std::string& folder : SplitFolders(path))
            if (folder != "/usr/games") folders.push_back(folder);
    }
    return folders;
}

void EngineListAdapter::SearchSoon() {
    // Destroying m_discovery cancels the pending call.
    QTimer::singleShot(0, m_discovery.get(), [this] { SearchForEngines(); });
}

bool EngineListAdapter::IsSearching() const { return m_discovery->IsRunning(); }

void EngineListAdapter::SearchForEngines() {
    // A request during a search is dropped, not queued.
    if (m_discovery->IsRunning()) return;
    std::vector<std::string> commands;
    for (const std::string& command : FindKnownEngines(SearchFolders(), IsProgram))
        if (m_catalog.FindCommand(command) == nullptr) commands.push_back(command);
    m_discovery->Start(commands);
}

void EngineListAdapter::ManageEnginesCommand() {
    CManageEnginesDialog dialog(m_catalog, m_chooseProgram, m_tell, m_window);
    dialog.SetAnswerTimes(m_uciMs, m_xboardMs);
    if (dialog.exec() != QDialog::Accepted) return;
    m_catalog = dialog.Catalog();
    Save();
}

void EngineListAdapter::Save() {
    const FileWriteResult result = m_file.Write(m_catalog);
    // After a failed write the changed list stays in use for the session.
    if (!result.Ok() && m_tell) m_tell("Could not save the engine list: " + result.Reason());
}

}  // namespace quendric
