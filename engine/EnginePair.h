#pragma once

#include "core/EnginePort.h"
#include "core/GamePorts.h"
#include "engine/EngineAnalysis.h"
#include "engine/EngineNotice.h"
#include "engine/EnginePorts.h"
#include "engine/EngineSide.h"
#include "engine/GameTrack.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quendric {

// Both sides' engines in one game: the commands that each game event means to them
// (Dispatch) and the reactions to what they write (HandleEngineNotice). As the program's
// EnginePort it also takes the clock's "pause" and "resume" and a peer's engine lines.
class EnginePair : public EnginePort {
public:
    EnginePair(EngineProcessPort& white, EngineProcessPort& black, EngineGamePort& game, GamePromptsPort& prompts, EngineDialogsPort& dialogs);

    EngineSide& Side(int color) { return color == kWhite ? m_white : m_black; }
    const EngineSide& Side(int color) const { return color == kWhite ? m_white : m_black; }
    EngineGamePort& Game() { return m_game; }
    EngineLevel& Level() { return m_level; }
    TimeControlValues& TimeControl() { return m_timeControl; }
    void SetUciMoveSetting(int setting);

    // The commands each game event means to the engines, whoever caused it: an engine's own move
    // is not answered by that engine as if another had played it.
    void Dispatch(const GameEvent& event, Origin origin) override;
    // The board was reset to the initial position (GameHooksPort::OnResetBoard).
    void OnResetBoard();

    // What each side's engine thinks, for the analysis panel, and who is told when it changed.
    EngineAnalysis& Analysis(int color) { return color == kWhite ? m_whiteAnalysis : m_blackAnalysis; }
    const EngineAnalysis& Analysis(int color) const { return color == kWhite ? m_whiteAnalysis : m_blackAnalysis; }
    void SetAnalysisListener(std::function<void(int color)> changed) { m_analysisChanged = std::move(changed); }
    // An engine side that plays takes the book's move (coordinates, from bookMove; nothing when
    // the position is not in the book), without asking its engine, while the game's move number
    // is at most moves. The move is played later, through later: never inside the event that
    // brought the position.
    using BookMoveSource = std::function<std::optional<std::string>(const std::string& fen)>;
    void SetBook(BookMoveSource bookMove, int moves) {
        m_bookMove = std::move(bookMove);
        m_nBookMoves = moves;
    }
    void SetDeferral(std::function<void(std::function<void()>)> later) { m_later = std::move(later); }
    // Move Now for color: true when the book answers (its move follows later), false when the
    // engine must think.
    bool OfferBookMove(int color);
    // An engine's move gets the score and depth of its search as its comment.
    void SetEvaluationComments(bool on) { m_bEvaluationComments = on; }

    // One line of output of the engine of color, without its line end.
    void HandleEngineLine(int color, const std::string& line);
    void HandleEngineNotice(const EngineNotice& notice);

    // Remaining times from a chess server, to the engine sides.
    void SendClockTimes(int whiteSeconds, int blackSeconds);
    // Whether the engine of color speaks WinBoard 2 (whatever the side's menu check says).
    bool IsWinBoard2(int color) const { return Side(color).Protocol() == kWinBoard2; }

    // The side is an engine side whose engine speaks WinBoard 2 (Pause clock's "pause", "resume").
    bool IsWinBoard2Side(int color) const override;
    // A line from elsewhere in the program: the clock's "pause" and "resume", and what a peer's
    // EventEngineLine carries. Only the shapes this program itself sends reach the engine.
    void WriteLine(int color, const std::string& line) override;
    bool IsEngineSide(int color) const override { return m_game.IsEngineSide(color); }
    bool IsAnalyzeOnly(int color) const override { return m_game.IsAnalyzeOnly(color); }

private:
    void DispatchToSides(const GameEvent& event, Origin origin);
    void OnMove(const MoveEvent& move, Origin origin);
    void TellEngineToMove(const char* line);
    void SetPositionOfEngineSides();
    void RememberGame(bool startKnownHere);
    void PlayEngineMove(EngineSide& side, const std::string& text);
    std::optional<std::string> BookMoveFor(const EngineSide& side) const;
    // Plays the book's move for color if the board is still at positionKey.
    void PlayBookMove(int color, const std::string& positionKey, const std::string& move);
    // The move just played by side's engine gets its evaluation, when the engine's newest rows
    // are of searchedFen, the position it moved in.
    void CommentWithEvaluation(const EngineSide& side, const std::string& searchedFen);
    void ShowUciOptions(EngineSide& side);
    void ShowFeatures(EngineSide& side);
    void EndOfGameClaim(EngineSide& side, const std::string& line);
    void Resignation(EngineSide& side, const std::string& line);
    void PauseGame(int engineColor);

    EngineGamePort& m_game;
    GamePromptsPort& m_prompts;
    EngineDialogsPort& m_dialogs;
    GameTrack m_track;
    // Before the sides, which read it for each search.
    TimeControlValues m_timeControl;
    EngineSide m_white;
    EngineSide m_black;
    EngineLevel m_level;
    EngineAnalysis m_whiteAnalysis;
    EngineAnalysis m_blackAnalysis;
    std::function<void(int)> m_analysisChanged;
    bool m_bEvaluationComments = false;
    BookMoveSource m_bookMove;
    int m_nBookMoves = 0;
    std::function<void(std::function<void()>)> m_later;
    // A book move is being played: the engine of its colour must be told it like any other.
    bool m_bPlayingBook = false;
};

}  // namespace quendric
