#pragma once

// Scripted and recording versions of the game core's ports, and a game wired to them.

#include "core/ChessGame.h"
#include "net/PeerRecordCodec.h"
#include "games/GameReplay.h"
#include "notation/GameEndJudge.h"
#include "notation/MoveWriter.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quendric::test {

struct StatusLine {
    int pane;
    std::string text;
    bool log;
};

class ScriptedPrompts : public GamePromptsPort {
public:
    void ShowStatus(int pane, const std::string& text, bool log) override { statuses.push_back({pane, text, log}); }
    void MessageBox(const std::string& text) override {
        messages.push_back(text);
        if (whileShowing) whileShowing(text);
    }
    Answer Ask(const std::string& question, Buttons) override;
    PieceCode PickPiece() override;
    // A promotion's question remembers whose pawn it was, then answers as PickPiece does.
    PieceCode PickPromotionPiece(int color) override {
        promotionColors.push_back(color);
        return PickPiece();
    }

    std::string LastStatus(int pane) const;
    std::vector<int> promotionColors;

    std::vector<StatusLine> statuses;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<Answer> answers;  // Cancel when empty
    // Runs once inside the next question, while it is open: what happens meanwhile.
    std::function<void()> whileAsking;
    // Runs inside every message box and question while it is open, with its text: where a test
    // needs the event loop that a real modal box runs.
    std::function<void(const std::string&)> whileShowing;
    std::deque<PieceCode> picks;     // nothing chosen when empty
    int pickDialogs = 0;
};

// Every game event with its origin, and the record the peer would be sent for it.
class RecordingEvents : public GameEventPort {
public:
    void Dispatch(const GameEvent& event, Origin origin) override {
        events.push_back(event);
        origins.push_back(origin);
        records.push_back(EncodeRecord(event));
    }
    std::vector<GameEvent> events;
    std::vector<Origin> origins;
    std::vector<PeerRecord> records;
};

class RecordingDisplay : public GameDisplayPort {
public:
    void Redraw() override { ++redraws; }
    void ClearMoveList() override { lines.clear(); }
    int MoveListCount() const override { return static_cast<int>(lines.size()); }
    void AppendMoveListLine(const std::string& line) override { lines.push_back(line); }
    void SelectMoveListEntry(int index) override { selected = index; }
    void TurnBoard(bool on) override { turned = on; }
    bool IsBoardTurned() const override { return turned; }

    std::vector<std::string> lines;
    bool turned = false;
    int selected = -1;
    int redraws = 0;
};

class RecordingHooks : public GameHooksPort {
public:
    bool PeerConnected() const override { return peerConnected || (peerLink && peerLink()); }
    ReplayState Replay() const override { return replayer != nullptr ? replayer->State() : *replay; }
    void SetReplayStep(int step) override {
        if (replayer != nullptr)
            replayer->SetStep(step);
        else
            replay->step = step;
    }
    void OnResetBoard() override { ++resets; }
    void SaveGame() override {
        ++saves;
        if (onSave) onSave();
    }
    void CopyGameToClipboard() override { ++copies; }
    void OnGameEnded(const GameEnd& end) override { ends.push_back(end.result + " " + end.reason); }
    void OnGameReopened() override { ++reopened; }
    int resets = 0, saves = 0, copies = 0;
    std::vector<std::string> ends;  // "1-0 White mates"
    int reopened = 0;
    // A game with a peer; or the answer of a network side, where a test has one.
    bool peerConnected = false;
    std::function<bool()> peerLink;
    // The replay's state: the hooks' own, or a replay's where a test has one.
    ReplayState ownReplay;
    ReplayState* replay = &ownReplay;
    // A real replay, where a test has one.
    GameReplay* replayer = nullptr;
    // What File > Save does, where a test has the file commands.
    std::function<void()> onSave;
};

// A game on the initial position, wired to recording ports.
struct TestGame {
    TestGame();

    // Moves by square names ("e2", "e4") through the game's door for moves given as squares.
    int Move(const std::string& from, const std::string& to);
    // The same move as the mouse makes it: lifted on the square shown, released in the middle of
    // the target square shown.
    int Drop(const std::string& from, const std::string& to);
    // The piece letter on a square given by name, whichever way the board is shown; '.' when empty.
    char LetterAt(const std::string& square) const;
    // Sets up the pieces of a FEN piece-placement field, with the side to move and the castling
    // field ("KQkq", "-"); the history is emptied.
    void SetPosition(const std::string& placement, int turn, const std::string& castling);
    // The piece placement of the board, in FEN's form, as seen in normal orientation.
    std::string Placement() const;

    ScriptedPrompts prompts;
    RecordingEvents events;
    RecordingDisplay display;
    RecordingHooks hooks;
    ChessGame game;
    GameMoveWriter writer;
    // Not plugged in: most tests set up bare positions that the rules would end at once.
    // UseGameEndRules plugs it in, as the window has it.
    GameEndJudge judge;
    void UseGameEndRules() { game.SetGameEndJudge(&judge); }
};

using MoveList = std::vector<std::pair<const char*, const char*>>;

// Makes each move by square names; a refused move fails the test.
void PlayAll(TestGame& t, const MoveList& moves);

// The words of a line, split at white space.
std::vector<std::string> SplitWords(const std::string& line);

// Plays SAN moves (separated by spaces) from a FEN (empty: the start) with the game-end rules
// plugged in, as the window plays them; false at the first move refused.
bool PlaySanLine(TestGame& t, const std::string& fen, const std::string& moves);

// Row and column of a square name in normal orientation.
void SquareOf(const std::string& name, int& row, int& col);

}  // namespace quendric::test
