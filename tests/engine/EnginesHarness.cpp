/*
 * Joins a real game, its clock and the engines for tests, with shortcuts to start an engine, make
 * moves and read back messages and history. An event goes through Events, which records it, then
 * passes it to the clock and on to the engines. Events and Hooks exist before the engines and
 * outlast them, so both skip a null engines pointer.
 */
#include "tests/engine/EnginesHarness.h"

#include "engine/EngineCommandLine.h"
#include "notation/MoveWriter.h"
#include "tests/engine/QtWait.h"

namespace quendric::test {

std::string DebianEngine(const std::string& name) { return "/usr/games/" + name; }

bool HaveDebianEngine(const std::string& name) { return IsEngineFile(DebianEngine(name)); }

void EnginesHarness::Events::Dispatch(const GameEvent& event, Origin origin) {
    m_owner.records.push_back(EncodeRecord(event));
    // The chess clock hears first, as in the program.
    m_owner.clock.Dispatch(event, origin);
    if (m_owner.engines) m_owner.engines->Port().Dispatch(event, origin);
}

void EnginesHarness::Hooks::OnResetBoard() {
    if (m_owner.engines) m_owner.engines->OnResetBoard();
}

EnginesHarness::EnginesHarness()
    : events(*this), hooks(*this), game(prompts, events, display, hooks), writer(game), clock(game, prompts, events) {
    game.SetMoveTextWriter(&writer);
    engines = std::make_unique<CEngines>(game, events, display, tags, prompts, clock, nullptr);
    engines->SetDialogs(&dialogs);
    clock.SetEnginePort(&engines->Port());
    game.ResetBoard();
    clock.MarkPaused(false);
}

// records is declared after engines and would be destroyed first, so the engines are ended here,
// while events sent during their shutdown can still be recorded.
EnginesHarness::~EnginesHarness() { engines.reset(); }

bool EnginesHarness::StartEngine(int color, const std::string& commandLine, int protocol) {
    if (!engines->Port().IsEngineSide(kBlack) && color == kBlack) engines->Menus().AsEngineCommand(kBlack);
    if (!engines->Port().IsEngineSide(kWhite) && color == kWhite) engines->Menus().AsEngineCommand(kWhite);
    engines->SetDefaultEnginePath(color, commandLine);
    engines->Menus().DefaultCommand(color);
    if (!engines->Menus().IsLoadedOrDefault(color)) return false;
    // Queued before StartCommand, because the protocol dialog it opens takes its answer from this
    // list.
    dialogs.protocols.push_back(protocol);
    engines->Menus().StartCommand(color);
    return engines->Menus().IsReading(color);
}

int EnginesHarness::Move(const std::string& from, const std::string& to) {
    int fr, fc, tr, tc;
    SquareOf(from, fr, fc);
    SquareOf(to, tr, tc);
    return game.PlayMove(quendric::BoardMove{fr, fc, tr, tc, kNoPiece});
}

bool EnginesHarness::WaitForIndex(int index, int timeoutMs) {
    return WaitUntil([&] { return game.HistoryIndex() >= index; }, timeoutMs);
}

int EnginesHarness::MessagesStartingWith(const std::string& text) const {
    int n = 0;
    // rfind from position 0 can match only at the start, so each message adds 1 when it begins
    // with text and 0 otherwise.
    for (const std::string& m : prompts.messages) n += m.rfind(text, 0) == 0;
    return n;
}

std::vector<std::string> EnginesHarness::Moves() const {
    std::vector<std::string> moves;
    // With no moves HistoryIndex is -1, so the loop is skipped and the list stays empty.
    for (int i = 0; i <= game.HistoryIndex(); ++i) moves.push_back(WriteCoordinateMove(game, i));
    return moves;
}

}  // namespace quendric::test
