/*
 * Lets engine tests run without a process, a window or a real clock. The fake link keeps the
 * commands written to it, the dialogs give answers set up beforehand, and the test game joins both
 * to the real game, clock, view, engine sides and menus. Each game event is recorded and then
 * passed on to the clock and the engines, whose commands a test collects with Take().
 */
#include "tests/engine/EngineFakes.h"

#include "net/PeerRecords.h"
#include "notation/FenPosition.h"

namespace quendric::test {

bool FakeLink::Load(const std::string& line) {
    // A failed load changes nothing: an engine loaded before stays, and the attempt is not
    // counted.
    if (failLoad) return false;
    loaded = true;
    reading = false;
    commandLine = line;
    ++loads;
    return true;
}

void FakeLink::Quit() {
    // "quit" is recorded only for an engine that reads, while the call is counted either way.
    if (reading) written.push_back("quit");
    loaded = reading = false;
    ++quits;
}

std::vector<std::string> FakeLink::Take() {
    std::vector<std::string> out;
    out.swap(written);
    return out;
}

bool ScriptedEngineDialogs::ChooseEngineFile(std::string& path) {
    // An empty queue acts as a cancelled dialog and leaves the path alone.
    if (files.empty()) return false;
    path = files.front();
    files.pop_front();
    return true;
}

bool ScriptedEngineDialogs::ChooseProtocol(int, int& protocol) {
    ++protocolDialogs;
    protocolsPreselected.push_back(protocol);
    if (!protocols.empty()) {
        // A queued 0 accepts the preselected protocol, but still uses up its place.
        if (protocols.front() != 0) protocol = protocols.front();
        protocols.pop_front();
    }
    return protocolOk;
}

std::vector<std::string> ScriptedEngineDialogs::EngineOptions(const std::string& optionsText) {
    optionsShown.push_back(optionsText);
    return optionCommands;
}

bool ScriptedEngineDialogs::EditLevel(EngineLevel& value) {
    if (levelOk) value = level;
    return levelOk;
}

bool ScriptedEngineDialogs::EditTimeControl(TimeControlValues& values, const std::function<void(int)>& modeClicked) {
    // The click takes effect before OK or Cancel is known, so a cancelled dialog still leaves the
    // clicked mode behind.
    if (timeControlClick != 0) {
        values.mode = timeControlClick;
        modeClicked(timeControlClick);
    }
    if (!timeControlOk) return false;
    const int mode = values.mode;
    values = timeControl;
    // The mode of the scripted values is ignored in favour of the one clicked or already set.
    values.mode = mode;
    return true;
}

void EngineTestGame::Events::Dispatch(const GameEvent& event, Origin origin) {
    // Recorded before it is passed on, so an event set off by a listener stands after its cause.
    m_owner.records.push_back(EncodeRecord(event));
    m_owner.origins.push_back(origin);
    // The chess clock hears first, as in the program.
    m_owner.gameClock.Dispatch(event, origin);
    m_owner.engines.Dispatch(event, origin);
}

EngineTestGame::EngineTestGame()
    : events(*this),
      hooks(*this),
      game(prompts, events, display, hooks),
      writer(game),
      gameClock(game, prompts, events),
      view(game, gameClock, events, display, tags),
      engines(white, black, view, prompts, dialogs),
      menus(engines, dialogs, prompts, clock) {
    game.SetMoveTextWriter(&writer);
    view.SetActionLog([this](const std::string& text) { actionLog.push_back(text); });
    gameClock.SetWallClock(&wall);
    game.ResetBoard();
    gameClock.MarkPaused(false);
}

int EngineTestGame::Move(const std::string& from, const std::string& to) {
    int fr, fc, tr, tc;
    SquareOf(from, fr, fc);
    SquareOf(to, tr, tc);
    return game.PlayMove(quendric::BoardMove{fr, fc, tr, tc, kNoPiece});
}

void EngineTestGame::StartEngine(int color, int protocol) {
    view.SetEngineSide(color, true);
    FakeLink& link = Link(color);
    link.Load(color == kWhite ? "/usr/games/white-engine" : "/usr/games/black-engine");
    // Must be queued before the start command, which opens the protocol dialog.
    dialogs.protocols.push_back(protocol);
    menus.StartCommand(color);
    link.Take();
}

void EngineTestGame::LoadFen(const std::string& fen) {
    game.ResetBoard();
    ReadFenPosition(game, fen);
    // The position is read straight into the game, so the clock and the engines are told of it
    // here.
    events.Dispatch(FenEvent{fen}, Origin::Local);
}

}  // namespace quendric::test
