#include "app/GameSession.h"

#include "app/AnalysisAdapter.h"
#include "app/BoardCommands.h"
#include "app/CollectionAdapter.h"
#include "app/CCommandRegistry.h"
#include "app/EngineListAdapter.h"
#include "app/GameFilesAdapter.h"
#include "app/IcsAdapter.h"
#include "app/LoadCancelAdapter.h"
#include "app/NetworkAdapter.h"
#include "app/RecoveryAdapter.h"
#include "app/ReplayAdapter.h"
#include "app/SessionHooksAdapter.h"
#include "app/SettingsAdapter.h"
#include "app/SoundAdapter.h"
#include "app/StartGameAdapter.h"
#include "app/settings/SettingsFile.h"
#include "app/settings/TimeControlText.h"
#include "engine/CEngines.h"
#include "engine/GameClockForEngines.h"
#include "games/CollectionReader.h"
#include "view/CQuendricView.h"

#include <QFileInfo>

namespace quendric {

GameSession::GameSession(CCommandRegistry& commands, QWidget* window, const std::string& settingsFolder,
                         const std::string& recoveryFolder)
    : m_view(new CQuendricView(m_board, window)) {
    RegisterBoardCommands(commands, *m_view);
    m_files = std::make_unique<GameFilesAdapter>(commands, window, *m_view);
    m_settings = std::make_unique<SettingsAdapter>(commands, window, *m_view, *m_files, settingsFolder);
    m_engines = std::make_unique<CEngines>(m_board.Game(), m_board.Events(), m_board.Display(), m_files->Tags(),
                                           m_board.Prompts(), m_board.Clock(), window);
    m_analysis = std::make_unique<AnalysisAdapter>(*m_view, *m_engines);
    m_sounds = std::make_unique<SoundAdapter>(m_board);
    PlugInEngines(commands);
    m_hooks = std::make_unique<SessionHooksAdapter>(*m_files, [this] { m_engines->OnResetBoard(); });
    m_hooks->SetPeerConnection([this] { return m_network && m_network->Links().Peer() != nullptr; });
    m_view->SetOtherHooks(m_hooks.get());
    m_replay = std::make_unique<ReplayAdapter>(commands, window, *m_view, m_files->Tags());
    m_hooks->SetReplay(&m_replay->Replay());
    m_network = std::make_unique<NetworkAdapter>(commands, window, *m_view, *m_files, m_engines->Port(),
                                                 *m_replay);
    m_view->SetObservingSource([this] { return m_network->Links().IsObserving(); });
    m_view->Input().SetEnginePort(&m_engines->Port());
    m_loadCancel = std::make_unique<LoadCancelAdapter>(m_files->Loader());
    m_recovery = std::make_unique<RecoveryAdapter>(*m_view, *m_files, recoveryFolder);
    // Every game event goes, in this order, to the recovery file, to a load in progress, to the
    // chess server, the peer and the observers, and to the engines.
    m_view->Events().Add(*m_recovery);
    m_view->Events().Add(*m_loadCancel);
    m_view->Events().Add(m_network->Sender());
    m_view->Events().Add(m_engines->Port());
    m_view->Events().Add(m_sounds->Listener());
    m_ics = std::make_unique<IcsAdapter>(commands, window, *m_view, *m_files, *m_network, *m_engines);
    m_engines->SetIcsConnected([this] { return m_ics->Client().HasConnection(); });
    m_engines->SetObserving([this] { return m_network->Links().IsObserving(); });
    CollectionAdapter::Session collectionSession;
    collectionSession.hasPeerConnection = [this] {
        const quendric::CNetworkSession& session = m_network->Session();
        return session.HasPeer() || !session.Observers().isEmpty() || m_network->Links().IsObserving();
    };
    collectionSession.switchOffAutoSave = [this] { m_settings->SwitchOffAutoSave(); };
    m_collections = std::make_unique<CollectionAdapter>(commands, window, *m_view, *m_files, collectionSession);
    // The collection goes before the recovery adapter, so these never outlive it.
    m_collections->Commands().SetEntryHooks([this] { m_recovery->CollectionGameLoading(); },
                                            [this] { m_recovery->CollectionGameLoaded(); });
    m_files->SetOnFileOpened([this](const std::string& path) { m_settings->RememberOpenedFile(path); });
    m_engineList = std::make_unique<EngineListAdapter>(
        commands, window, settingsFolder.empty() ? std::string() : settingsFolder + "/" + SettingsFile::kFileName);
    // Engines installed since the last start join the list in the background.
    m_engineList->SearchSoon();
    m_engines->SetEngineList([this] {
        std::vector<CEngineDialogs::ListedEngine> listed;
        for (const EngineEntry& entry : m_engineList->Catalog().Entries())
            listed.push_back({entry.name, entry.command, entry.protocol});
        return listed;
    });
    m_startGame = std::make_unique<StartGameAdapter>(commands, window, m_board, *m_files, *m_settings, *m_engines,
                                                     *m_engineList);
}

namespace {

// The time control the settings keep, as Time Control's OK sets it (no engine is loaded yet).
void ApplyTimeControl(CEngines& engines, GameClock& clock, const TimeControlValues& values) {
    engines.Pair().TimeControl() = values;
    GameClockForEngines clocks(clock);
    clocks.SetTimeControlMode(values.mode);
    clocks.SetConventionalMinutes(values.minutes);
    clocks.SetClockControl(values);
}

}  // namespace

void GameSession::PlugInEngines(CCommandRegistry& commands) {
    if (const std::optional<TimeControlValues> kept = ReadTimeControlText(m_settings->Values().timeControl))
        ApplyTimeControl(*m_engines, m_board.Clock(), *kept);
    for (quendric::EngineMenuCommand command : m_engines->Commands()) {
        // Edit > Time Control: what it leaves set (a mode clicked counts even when cancelled) is
        // kept for the next run, once it differs from what was there.
        if (command.name == "TimeControl") command.run = [this, run = command.run] { RunTimeControlCommand(run); };
        commands.SetCommand(QString::fromStdString(command.name), command.run, command.enabled, command.checked);
    }
    m_analysis->SetRemember([this](const AnalysisAdapter::SettingsChange& change) { m_settings->Remember(change); });
    m_board.Clock().SetEnginePort(&m_engines->Port());
    m_engines->SetActionLog([this](const std::string& text) { m_settings->LogAction(text); });
    // The default engines and the UCI move option come from the settings, now and after each change.
    const auto takeSettings = [this](const quendric::Settings& values) {
        m_engines->SetDefaultEnginePath(quendric::kWhite, values.defaultWhiteEngine);
        m_engines->SetDefaultEnginePath(quendric::kBlack, values.defaultBlackEngine);
        m_engines->SetUciMoveSetting(values.uciMove);
        m_engines->Pair().SetEvaluationComments(values.evalComments == 1);
        m_analysis->ApplySettings(values);
        m_sounds->ApplySettings(values);
    };
    takeSettings(m_settings->Values());
    m_settings->SetOnApply(takeSettings);
}

void GameSession::RunTimeControlCommand(const std::function<void()>& run) {
    const std::string before = TimeControlText(m_engines->Pair().TimeControl());
    run();
    const std::string after = TimeControlText(m_engines->Pair().TimeControl());
    if (after != before) m_settings->Remember([&after](quendric::Settings& values) { values.timeControl = after; });
}

GameSession::~GameSession() {
    // The view goes first, while everything it is plugged into is still there.
    m_view->Events().Remove(*m_recovery);
    m_view->Events().Remove(*m_loadCancel);
    m_view->Events().Remove(m_network->Sender());
    m_view->Events().Remove(m_engines->Port());
    m_view->Events().Remove(m_sounds->Listener());
    m_view->SetOtherHooks(nullptr);
    m_view->SetPgnEntryFileText({});
    m_view->SetPlayerNameSource({});
    m_view->SetObservingSource({});
    m_engines->SetObserving({});
    m_engines->SetIcsConnected({});
    m_view->Input().SetEnginePort(nullptr);
    m_view->SetActionLog(nullptr);
    m_files->SetOnFileOpened({});
    m_collections.reset();
    delete m_view;
    m_ics.reset();
    // The normal end: the recovery file goes.
    m_recovery.reset();
    m_loadCancel.reset();
    m_network.reset();
    m_hooks->SetReplay(nullptr);
    m_replay.reset();
    m_hooks.reset();
    m_board.Clock().SetEnginePort(nullptr);
    m_analysis.reset();
    m_engines.reset();
    m_settings.reset();
    m_files.reset();
}

namespace {

// More than one game or position in the file, split as Load games splits it. Reading stops at the
// second entry, so a large collection is not read twice.
bool HoldsSeveralEntries(const std::string& path) {
    quendric::GameCollection entries;
    quendric::CollectionReader reader;
    // A file that the reader cannot open counts as not several, which sends it down the ordinary
    // Open path.
    if (!reader.Open(path, entries, false)) return false;
    // The count is checked between chunks, so a chunk may carry it past 2. A file with a single
    // entry is read until ReadChunk returns false, leaves the count at 1 and gives false.
    while (entries.Count() < 2 && reader.ReadChunk()) {
    }
    reader.Close();
    return entries.Count() > 1;
}

}  // namespace

void GameSession::OpenDroppedFile(const std::string& path) {
    if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile()) {
        m_view->Prompts().MessageBox("Could not open the file " + path);
        return;
    }
    // Tested before any save question is asked here; a collection goes to the Load games path and
    // returns, so OpenWithSaveQuestion sees only the other files.
    if (HoldsSeveralEntries(path)) {
        m_collections->LoadGamesFile(path);
        return;
    }
    m_files->OpenWithSaveQuestion(path);
}

void GameSession::OpenRecentFile(const std::string& path) {
    if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile()) {
        m_view->Prompts().MessageBox("The file " + path + " is no longer there; it is taken off the Recent files list.");
        m_settings->ForgetRecentFile(path);
        return;
    }
    // OpenDroppedFile checks the file again, so one that vanishes between the two checks gets the
    // plain message and stays on the list.
    OpenDroppedFile(path);
}

void GameSession::OfferRecovery() { m_recovery->OfferLeftGame(); }

void GameSession::OpenFromCommandLine(const std::string& path) {
    m_view->InitialUpdate();
    // The game just brought back would go without a word.
    if (!m_recovery->OfferToSaveRestoredGame()) return;
    m_files->OpenFile(path);
}

}  // namespace quendric
