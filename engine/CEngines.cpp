/*
 * Wires two engine processes to the shared pair and menus: lines go to m_pair, while ends and cut
 * lines go to m_menus. A one-second timer watches for engines that owe a move but write nothing.
 * Consoles refer to the processes directly, so the destructor removes them before it detaches the
 * handlers and quits the engines.
 */
#include "engine/CEngines.h"

#include "engine/CEngineConsoleDialog.h"

namespace quendric {

CEngines::CEngines(ChessGame& game, GameEventPort& events, GameDisplayPort& display, GameTags& tags, GamePromptsPort& prompts,
                   GameClock& clock, QWidget* parent)
    : m_parent(parent),
      m_prompts(prompts),
      m_view(game, clock, events, display, tags),
      m_ownDialogs(prompts, parent),
      m_dialogs(m_ownDialogs),
      m_clock(clock),
      m_pair(m_white, m_black, m_view, prompts, m_dialogs),
      m_menus(m_pair, m_dialogs, prompts, m_clock),
      m_chooseSaveFile([this](std::string& path) { return m_ownDialogs.ChooseSaveFile(path); }) {
    // The color is captured by value, so each handler keeps its own side after the loop ends.
    for (int color : {kWhite, kBlack}) {
        CEngineProcess& process = Process(color);
        process.SetLineHandler([this, color](const std::string& line) { m_pair.HandleEngineLine(color, line); });
        process.SetEndHandler([this, color](const EngineEnd& end) { m_menus.OnEngineEnded(color, end); });
        process.SetLineCutHandler([this, color] { m_menus.OnEngineLineCut(color); });
    }
    // A book move is played once the event that asked for it has ended.
    m_pair.SetDeferral([this](std::function<void()> call) { QTimer::singleShot(0, this, std::move(call)); });
    m_silenceWatch.setInterval(1000);
    connect(&m_silenceWatch, &QTimer::timeout, this, &CEngines::WatchForSilence);
    m_silenceWatch.start();
}

// Reports each silence once. With the default limit of 30000 ms, a tick at 30400 ms reports 30
// seconds, and later ticks stay quiet. New output, or a move no longer being awaited, clears the
// flag, so the next silence is reported again.
void CEngines::WatchForSilence() {
    for (int color : {kWhite, kBlack}) {
        const EngineSide& side = m_pair.Side(color);
        const qint64 silentMs = Process(color).MsSinceOutput();
        bool& reported = m_silenceReported[color == kWhite ? 0 : 1];
        const bool awaited = m_menus.IsEngineSide(color) && side.IsReading() && side.IsThinking();
        if (!awaited || silentMs < m_silenceNoticeMs) {
            reported = false;
            continue;
        }
        if (reported) continue;
        reported = true;
        m_menus.OnEngineSilent(color, static_cast<int>(silentMs / 1000));
    }
}

CEngines::~CEngines() {
    // A console that is already gone left a null QPointer, and deleting null does nothing.
    for (const QPointer<CEngineConsoleDialog>& console : m_consoles) delete console.data();
    for (int color : {kWhite, kBlack}) {
        // Detached before QuitAll, so that no engine event reaches the menus or the pair during
        // teardown.
        Process(color).SetLineHandler({});
        Process(color).SetEndHandler({});
        Process(color).SetLineCutHandler({});
    }
    m_menus.QuitAll();
}

std::vector<EngineMenuCommand> CEngines::Commands() {
    return m_menus.Commands([this](int color) { OpenConsole(color); });
}

CEngineConsoleDialog* CEngines::OpenConsole(int color) {
    auto* console = new CEngineConsoleDialog(color, Process(color), m_prompts,
                                          [this](std::string& path) { return m_chooseSaveFile && m_chooseSaveFile(path); },
                                          m_parent);
    console->show();
    // Entries of destroyed consoles have turned null and are dropped here, which keeps the list
    // from growing with each opening.
    m_consoles.erase(std::remove(m_consoles.begin(), m_consoles.end(), nullptr), m_consoles.end());
    m_consoles.emplace_back(console);
    return console;
}

}  // namespace quendric
