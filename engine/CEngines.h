#pragma once

#include "clock/GameClock.h"
#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "core/GameTags.h"
#include "engine/CEngineDialogs.h"
#include "engine/EngineDialogsRelay.h"
#include "engine/EngineMenus.h"
#include "engine/EnginePair.h"
#include "engine/CEngineProcess.h"
#include "engine/GameClockForEngines.h"
#include "engine/GameForEngines.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace quendric {

class CEngineConsoleDialog;

// The chess engines of the window: both sides' processes, their protocols, the engine menus with
// their rules, the engine consoles, Levels and Time Control. The owner of the game plugs it in
// through Port(), OnResetBoard and the menu commands; ending the object ends both engines.
class CEngines : public QObject {
    Q_OBJECT

public:
    // display: redraws after an engine named itself. parent: the window the dialogs belong to.
    CEngines(quendric::ChessGame& game, quendric::GameEventPort& events, quendric::GameDisplayPort& display,
             quendric::GameTags& tags, quendric::GamePromptsPort& prompts, quendric::GameClock& clock,
             QWidget* parent);
    ~CEngines() override;

    // Every command of the White Engine and Black Engine menus and Edit > Levels and Edit > Time
    // Control, named as in the menu table, with its enabled and checked rule.
    std::vector<quendric::EngineMenuCommand> Commands();

    // GameHooksPort::OnResetBoard.
    void OnResetBoard() { m_pair.OnResetBoard(); }
    // The program's EnginePort (the dispatcher, the peer handling and the clock take it):
    // Dispatch of game events, IsWinBoard2Side, and WriteLine of "pause", "resume", "result ..." and
    // "resign" (anything else a peer sends is dropped).
    quendric::EnginePort& Port() { return m_pair; }
    // Remaining times from a chess server.
    void SendClockTimes(int whiteSeconds, int blackSeconds) { m_pair.SendClockTimes(whiteSeconds, blackSeconds); }
    // The main window closes: both engines quit (Black first) and are ended.
    void QuitAll() { m_menus.QuitAll(); }

    // Settings: DefaultWhiteEngine, DefaultBlackEngine, UCIMove.
    void SetDefaultEnginePath(int color, const std::string& path) { m_menus.SetDefaultEnginePath(color, path); }
    void SetUciMoveSetting(int setting) { m_pair.SetUciMoveSetting(setting); }
    void SetActionLog(std::function<void(const std::string&)> log) { m_view.SetActionLog(std::move(log)); }
    void SetIcsConnected(std::function<bool()> connected) { m_view.SetIcsConnected(std::move(connected)); }
    void SetObserving(std::function<bool()> observing) { m_view.SetObserving(std::move(observing)); }
    // A test's scripted dialogs; nullptr puts back the real ones.
    void SetDialogs(quendric::EngineDialogsPort* dialogs) { m_dialogs.SetTarget(dialogs); }
    // The engine list that Load offers before its file dialog.
    void SetEngineList(CEngineDialogs::EngineListSource source) { m_ownDialogs.SetEngineList(std::move(source)); }
    // The console's save dialog; by default the platform's.
    void SetConsoleSaveDialog(std::function<bool(std::string&)> choose) { m_chooseSaveFile = std::move(choose); }

    // An engine whose move is awaited and that has written nothing for this long is reported
    // once in the status line (it may be thinking silently, or hung: the user decides).
    static constexpr int kSilenceNoticeMs = 30000;
    void SetSilenceNoticeMs(int milliseconds) { m_silenceNoticeMs = milliseconds; }

    // Opens a new "Engine Log" window of the side's engine.
    CEngineConsoleDialog* OpenConsole(int color);

    quendric::EnginePair& Pair() { return m_pair; }
    quendric::EngineMenus& Menus() { return m_menus; }
    quendric::CEngineProcess& Process(int color) { return color == quendric::kWhite ? m_white : m_black; }

private:
    void WatchForSilence();

    QWidget* m_parent;
    quendric::GamePromptsPort& m_prompts;
    quendric::GameForEngines m_view;
    quendric::CEngineProcess m_white;
    quendric::CEngineProcess m_black;
    CEngineDialogs m_ownDialogs;
    quendric::EngineDialogsRelay m_dialogs;
    quendric::GameClockForEngines m_clock;
    quendric::EnginePair m_pair;
    quendric::EngineMenus m_menus;
    std::function<bool(std::string&)> m_chooseSaveFile;
    QTimer m_silenceWatch;
    int m_silenceNoticeMs = kSilenceNoticeMs;
    // Per side (White, Black): the present silence has been reported.
    bool m_silenceReported[2] = {false, false};
    // Open consoles read the processes: they go before them.
    std::vector<QPointer<CEngineConsoleDialog>> m_consoles;
};

}  // namespace quendric
