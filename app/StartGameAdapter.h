#pragma once

// File > Start a game...: the dialog, and its choice carried out as one explicit start: the save
// question for the game on the board, the start position, the engines of the engine list set up
// without a box, the real chess clock on for this game, and the game running at once (an engine
// playing White moves). The choice is kept in the settings for next time.

#include "app/StartGameChoice.h"

#include <functional>
#include <string>

class QWidget;

namespace quendric {

class CCommandRegistry;
class CEngines;
class EngineListAdapter;
class GameFilesAdapter;
class SettingsAdapter;
class BoardGame;
struct Settings;

class StartGameAdapter {
public:
    StartGameAdapter(CCommandRegistry& commands, QWidget* window, BoardGame& board, GameFilesAdapter& files,
                     SettingsAdapter& settings, CEngines& engines, EngineListAdapter& engineList);

    void StartGameCommand();
    // The choice carried out as OK does; false when nothing was started (the save question was
    // cancelled, or an engine could not be started: it was said).
    bool Start(const StartGameChoice& choice);

    // The last choice as the settings keep it.
    static StartGameChoice ChoiceFrom(const Settings& values);
    static void Keep(const StartGameChoice& choice, Settings& values);
    // The dialog's answer; the real dialog unless a test puts its own.
    using Ask = std::function<bool(StartGameChoice&)>;
    void SetAsk(Ask ask) { m_ask = std::move(ask); }

private:
    bool AskWithDialog(StartGameChoice& choice);
    bool SetUpStart(const StartGameChoice& choice);
    bool SetUpEngines(const StartGameChoice& choice);
    void SetUpTime(const StartGameChoice& choice);

    QWidget* m_window;
    BoardGame& m_board;
    GameFilesAdapter& m_files;
    SettingsAdapter& m_settings;
    CEngines& m_engines;
    EngineListAdapter& m_engineList;
    Ask m_ask;
};

}  // namespace quendric
