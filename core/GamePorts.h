#pragma once

// The small interfaces through which the game core reaches the outside world. The window
// layer implements them with real widgets; tests implement them with scripts and records.

#include "core/PieceCode.h"
#include "core/Position.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quendric {

class ChessGame;
struct Origin;

// How a game ended by the rules: its result ("1-0", "0-1", "1/2-1/2"), the reason as engines are
// told it ("White mates", "Stalemate", ...) and the message users see ("Checkmate: White wins").
struct GameEnd {
    std::string result;
    std::string reason;
    std::string message;
    bool checkmate = false;
};

// The loss of the side whose clock ran out (2 White, 1 Black).
GameEnd TimeForfeit(int flaggedColor);

// The judge of a game's end. NotePosition is asked before a move is made (so that the position
// it leaves counts for repetitions); Judge after it, with whether the move gives check.
class GameEndJudgePort {
public:
    virtual ~GameEndJudgePort() = default;
    virtual void NotePosition(const ChessGame& game) = 0;
    virtual std::optional<GameEnd> Judge(const ChessGame& game, bool givesCheck) = 0;
    // The end when the clock of flaggedColor (2 White, 1 Black) ran out: a loss, or a draw when
    // the other side cannot mate (this default does not look at the board: TimeForfeit).
    virtual GameEnd TimeUp(const ChessGame& game, int flaggedColor);
};

enum class Answer { Yes, No, Cancel, Ok };
enum class Buttons { Ok, YesNo, YesNoCancel };

// Status panes, message boxes, questions and the Pick piece dialog.
class GamePromptsPort {
public:
    virtual ~GamePromptsPort() = default;
    // pane 0..5 of the status bar; log true also writes the text to the action log.
    virtual void ShowStatus(int pane, const std::string& text, bool log) = 0;
    virtual void MessageBox(const std::string& text) = 0;
    virtual Answer Ask(const std::string& question, Buttons buttons) = 0;
    // The Pick piece dialog, modal. Cancel or OK without a choice gives letter kNothingChosen.
    virtual PieceCode PickPiece() = 0;
    // The piece a pawn of color becomes: the dialog offers only the queen, rook, bishop and
    // knight of that colour. The same answers as PickPiece.
    virtual PieceCode PickPromotionPiece(int color) {
        (void)color;
        return PickPiece();
    }
    // The same for a pawn dropped by the mouse: a window offers the pieces over the promotion
    // square (x, y: its top-left corner in the board view, size: its side); the same answers.
    virtual PieceCode PickPromotionPieceOnBoard(int color, int x, int y, int size) {
        (void)x;
        (void)y;
        (void)size;
        return PickPromotionPiece(color);
    }
};

// What is shown of the game: the redraw request and the move-list control.
class GameDisplayPort {
public:
    virtual ~GameDisplayPort() = default;
    virtual void Redraw() = 0;
    virtual void ClearMoveList() = 0;
    virtual int MoveListCount() const = 0;
    virtual void AppendMoveListLine(const std::string& line) = 0;
    virtual void SelectMoveListEntry(int index) = 0;
    // False where no move list is shown to anyone: its lines are then not written at all.
    virtual bool ShowsMoveList() const { return true; }
    // Which way the board is shown: turned puts Black at the bottom. Only the drawing turns;
    // the game's squares stay as they are. The session, the loader and Flip Board set it.
    virtual void TurnBoard(bool turned) = 0;
    virtual bool IsBoardTurned() const = 0;
};

// Where a replay of the game stands. The replay keeps it; Pause may be on while no replay runs.
struct ReplayState {
    bool running = false;
    bool paused = false;
    // The half-moves shown so far; the next tick shows one more.
    int step = 0;
};

// The other subsystems' part in a reset and a new game, and what the game asks of them.
class GameHooksPort {
public:
    virtual ~GameHooksPort() = default;
    // Whether the game is played with a peer on another board: the turn value is then this
    // board's colour, and the may-move flag says whose turn it is.
    virtual bool PeerConnected() const = 0;
    virtual ReplayState Replay() const = 0;
    // The game went to the n-th half-move (Go to move, or a board reset to 0): a replay goes on
    // from there.
    virtual void SetReplayStep(int step) = 0;
    // Board reset: clocks to the game time, start time now, clock timers restarted,
    // game tags emptied, the opponent-moved notice and the paused seconds cleared.
    virtual void OnResetBoard() = 0;
    // File > Save, asked for by New game.
    virtual void SaveGame() = 0;
    // Edit > Copy, done by Empty before it clears the board.
    virtual void CopyGameToClipboard() = 0;
    // The game ended by the rules (the Result tag, the clocks stop), and a move taken back
    // opened it again.
    virtual void OnGameEnded(const GameEnd& end) { (void)end; }
    virtual void OnGameReopened() {}
};

// Null versions: every call does nothing (benchmarks, and defaults before wiring).
class NullPrompts : public GamePromptsPort {
public:
    void ShowStatus(int, const std::string&, bool) override {}
    void MessageBox(const std::string&) override {}
    Answer Ask(const std::string&, Buttons) override { return Answer::Cancel; }
    PieceCode PickPiece() override { return PieceCode{kNothingChosen, kNoColor, kNoPiece}; }
};

class NullDisplay : public GameDisplayPort {
public:
    void Redraw() override {}
    void ClearMoveList() override { m_count = 0; }
    int MoveListCount() const override { return m_count; }
    void AppendMoveListLine(const std::string&) override { ++m_count; }
    void SelectMoveListEntry(int) override {}
    bool ShowsMoveList() const override { return false; }
    void TurnBoard(bool turned) override { m_turned = turned; }
    bool IsBoardTurned() const override { return m_turned; }

private:
    int m_count = 0;
    bool m_turned = false;
};

class NullHooks : public GameHooksPort {
public:
    bool PeerConnected() const override { return false; }
    ReplayState Replay() const override { return {}; }
    void SetReplayStep(int) override {}
    void OnResetBoard() override {}
    void SaveGame() override {}
    void CopyGameToClipboard() override {}
};

// The text of recorded moves, which the notation layer writes.
class MoveTextWriterPort {
public:
    virtual ~MoveTextWriterPort() = default;
    // The move text of record index (SAN).
    virtual std::string MoveText(int index) const = 0;
    // Line index of the move list: "%d. " and the SAN for White, twelve spaces and the SAN for Black.
    virtual std::string MoveListLine(int index) const = 0;
    // The position game stands at, as its FEN line gives it, also when it cannot be played
    // from (ask Problem()): where the game's tree starts, and what a refused move leads to.
    virtual Position PositionOf(const ChessGame& game) const = 0;
    // SAN of move, which is legal on before.
    virtual std::string San(const Position& before, Move move) const = 0;
};

}  // namespace quendric
