// The engines against the real game: what each is told, when it is asked to think, and which
// of its answers are played.
#include "tests/engine/EngineFakes.h"

#include "net/PeerRecords.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

using Lines = std::vector<std::string>;

// The search line with the Time Control defaults.
const std::string kGo = "go wtime 300000 btime 300000 winc 12000 binc 12000";

class EngineRules : public testing::Test {
protected:
    // A WinBoard 2 engine declaring what Debian's engines declare.
    void StartWinBoard2(int color, const std::string& features = "feature ping=1 setboard=1 done=1") {
        t.StartEngine(color, kWinBoard2);
        t.EngineSays(color, features);
        t.Link(color).Take();
    }
    bool HasRecord(EventType type, std::uint8_t byte1) const {
        for (const PeerRecord& r : t.records)
            if (r.size() >= 2 && r[0] == type && r[1] == byte1) return true;
        return false;
    }

    EngineTestGame t;
};

TEST_F(EngineRules, HumanAgainstUciEngineWithStartPositionSetting) {
    t.engines.SetUciMoveSetting(kUciStartPosition);
    t.StartEngine(kBlack, kUci1);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"position startpos moves e2e4", kGo}));
    t.EngineSays(kBlack, "bestmove e7e5 ponder g1f3");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
    EXPECT_EQ(t.black.Take(), Lines{});  // its own move is not sent back
    ASSERT_EQ(t.Move("g1", "f3"), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"position startpos moves e2e4 e7e5 g1f3", kGo}));
    EXPECT_TRUE(t.white.Take().empty());
}

TEST_F(EngineRules, UciFenStringSettingSendsTheCurrentPosition) {
    t.StartEngine(kBlack, kUci2);
    ASSERT_EQ(t.Move("d2", "d4"), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"position fen rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1", kGo}));
}

TEST_F(EngineRules, StartPositionSettingFromALoadedPosition) {
    t.engines.SetUciMoveSetting(kUciStartPosition);
    t.StartEngine(kBlack, kUci1);
    const std::string start = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    t.LoadFen(start);
    EXPECT_EQ(t.black.Take(), (Lines{"position fen " + start}));  // White to move: no search
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"position fen " + start + " moves e2e4", kGo}));
}

// With the chess clock on, engines are told the clock's times after the mover's increment:
// a UCI engine in its go line, a WinBoard engine by time and otim before it is to answer.
TEST_F(EngineRules, WithTheChessClockEnginesAreToldTheRealTimes) {
    t.gameClock.SetClockControl(TimeControl::Classical(0, 3 * 60000, 2000));
    t.gameClock.SetChessClock(true);
    t.StartEngine(kBlack, kUci2);
    t.wall.Pass(7250);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    const Lines sent = t.black.Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "go wtime 174750 btime 180000 winc 2000 binc 2000");
    t.wall.Pass(1500);
    t.EngineSays(kBlack, "bestmove e7e5");
    EXPECT_EQ(t.gameClock.RemainingMs(kBlack), 180500);

    // Moves in a period: the moves still to make go with them.
    EngineTestGame u;
    const TimeControl control = TimeControl::Classical(40, 5 * 60000, 0);
    u.gameClock.SetClockControl(control);
    u.gameClock.SetChessClock(true);
    u.StartEngine(kBlack, kUci2);
    ASSERT_EQ(u.Move("e2", "e4"), 0);
    EXPECT_EQ(u.black.Take().back(), "go wtime 300000 btime 300000 winc 0 binc 0 movestogo 40");

    // A WinBoard engine: centiseconds, its own time first, before the move it answers.
    EngineTestGame x;
    x.gameClock.SetClockControl(control);
    x.gameClock.SetChessClock(true);
    x.StartEngine(kWhite, kWinBoard2);
    x.EngineSays(kWhite, "feature ping=1 setboard=1 done=1");
    x.white.Take();
    x.menus.MoveNowCommand(kWhite);
    Lines first = x.white.Take();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(Lines(first.end() - 3, first.end()), (Lines{"time 30000", "otim 30000", "go"}));
    x.wall.Pass(2000);
    x.EngineSays(kWhite, "move e2e4");
    x.wall.Pass(3000);
    ASSERT_EQ(x.Move("e7", "e5"), 0);
    EXPECT_EQ(x.white.Take(), (Lines{"time 29800", "otim 29700", "e7e5"}));
}

// Without it, nothing changes: the fixed go line and no time or otim.
TEST_F(EngineRules, WithoutTheChessClockTheGoLineStaysFixed) {
    t.StartEngine(kBlack, kUci2);
    t.wall.Pass(7250);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.black.Take().back(), kGo);
}

TEST_F(EngineRules, TwoWinBoardEnginesEachGetOnlyTheOthersMoves) {
    StartWinBoard2(kWhite);
    StartWinBoard2(kBlack);
    t.menus.MoveNowCommand(kWhite);
    // A fresh engine's board is not known (it may wait in force mode): it is set first.
    EXPECT_EQ(t.white.Take(), (Lines{"force", "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "go"}));
    EXPECT_TRUE(HasRecord(EventPause, 0));
    t.EngineSays(kWhite, "move e2e4");
    EXPECT_EQ(t.black.Take(), (Lines{"force", "setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "go"}));
    EXPECT_TRUE(t.white.Take().empty());
    t.EngineSays(kBlack, "move e7e5");
    EXPECT_EQ(t.white.Take(), (Lines{"e7e5"}));
    t.EngineSays(kWhite, "move g1f3");
    EXPECT_EQ(t.black.Take(), (Lines{"g1f3"}));
    EXPECT_TRUE(t.white.Take().empty());
    t.EngineSays(kBlack, "2. ... b8c6");  // the numbered form
    EXPECT_EQ(t.white.Take(), (Lines{"b8c6"}));
    EXPECT_EQ(t.game.HistoryIndex(), 3);
    // Each move went out as its engine's, which is how that engine knows not to answer it.
    const std::vector<Origin> movers(t.origins.end() - 4, t.origins.end());
    EXPECT_EQ(movers, (std::vector<Origin>{Origin::Engine(kWhite), Origin::Engine(kBlack), Origin::Engine(kWhite),
                                           Origin::Engine(kBlack)}));
}

TEST_F(EngineRules, AMoveIsAnsweredByWhoeverDidNotPlayIt) {
    StartWinBoard2(kBlack);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    ASSERT_FALSE(t.black.Take().empty());
    // The same move event as Black's own engine's: Black's engine is not asked to answer it.
    ASSERT_EQ(t.game.PlayMove(BoardMove{1, 4, 3, 4, kNoPiece}, Origin::Engine(kBlack)), 0);
    EXPECT_TRUE(t.black.Take().empty());
    // As the peer's or the chess server's it is told, as after any other move on the board.
    ASSERT_EQ(t.game.PlayMove(BoardMove{7, 6, 5, 5, kNoPiece}, Origin::Peer), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"g1f3"}));
    ASSERT_EQ(t.game.PlayMove(BoardMove{0, 6, 2, 5, kNoPiece}, Origin::Engine(kBlack)), 0);
    EXPECT_TRUE(t.black.Take().empty());
    ASSERT_EQ(t.game.PlayMove(BoardMove{7, 1, 5, 2, kNoPiece}, Origin::ChessServer), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"b1c3"}));
}

TEST_F(EngineRules, AnObserversOwnBoardIsNotTheEnginesGame) {
    StartWinBoard2(kBlack);
    t.hooks.peerConnected = true;
    t.view.SetObserving([] { return true; });
    t.engines.Dispatch(NewGameEvent{}, Origin::Local);
    t.engines.Dispatch(UndoEvent{true}, Origin::Local);
    EXPECT_TRUE(t.black.Take().empty());
    // What the watched game's peer sends still reaches them.
    t.engines.Dispatch(NewGameEvent{}, Origin::Peer);
    EXPECT_EQ(t.black.Take(), (Lines{"new"}));
}

TEST_F(EngineRules, UndoDuringAUciSearchNeverPlaysTheLateAnswerForTheHuman) {
    t.StartEngine(kBlack, kUci1);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.black.Take();
    t.game.UndoCommand();
    EXPECT_EQ(t.black.Take(), (Lines{"stop", "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}));
    t.EngineSays(kBlack, "bestmove e7e5");
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    EXPECT_EQ(t.game.TurnColor(), kWhite);
    // The human moves on; the answer to that is played.
    ASSERT_EQ(t.Move("d2", "d4"), 0);
    t.EngineSays(kBlack, "bestmove d7d5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
}

TEST_F(EngineRules, UndoBackToTheEnginesTurnDropsTheAnswerToTheOldPosition) {
    t.StartEngine(kBlack, kUci1);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.EngineSays(kBlack, "bestmove e7e5");
    ASSERT_EQ(t.Move("g1", "f3"), 0);  // the engine now thinks about Black's second move
    t.black.Take();
    t.game.UndoCommand();
    t.game.UndoCommand();
    const Lines sent = t.black.Take();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), "stop");
    EXPECT_EQ(sent.back(), kGo);  // Black to move again: asked anew
    // b8c6 would be legal here too, but it answers the position after Nf3.
    t.EngineSays(kBlack, "bestmove b8c6");
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    t.EngineSays(kBlack, "bestmove c7c5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.Fen(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2");
}

TEST_F(EngineRules, UndoWithAWinBoardEngineUsesForceAndPing) {
    StartWinBoard2(kBlack);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_EQ(t.black.Take(),
              (Lines{"force", "setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "go"}));
    t.game.UndoCommand();
    EXPECT_EQ(t.black.Take(),
              (Lines{"force", "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "ping 1"}));
    t.EngineSays(kBlack, "move e7e5");  // sent before it read "force"
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    t.EngineSays(kBlack, "pong 1");
    ASSERT_EQ(t.Move("d2", "d4"), 0);
    // In force mode the engine would not answer a move by itself.
    EXPECT_EQ(t.black.Take(), (Lines{"d2d4", "go"}));
    t.EngineSays(kBlack, "move d7d5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
    ASSERT_EQ(t.Move("c2", "c4"), 0);
    EXPECT_EQ(t.black.Take(), (Lines{"c2c4"}));  // out of force mode now
}

TEST_F(EngineRules, EveryNavigationTellsThePositionAndAsksOnlyOnTheEnginesTurn) {
    StartWinBoard2(kWhite);
    t.menus.MoveNowCommand(kWhite);
    t.EngineSays(kWhite, "move e2e4");
    ASSERT_EQ(t.Move("e7", "e5"), 0);
    t.EngineSays(kWhite, "move g1f3");
    ASSERT_EQ(t.Move("b8", "c6"), 0);
    t.white.Take();
    struct Step {
        const char* what;
        std::function<void()> run;
        bool whiteToMove;
    };
    const Step steps[] = {
        {"first", [&] { t.game.MoveFirst(); }, true},
        {"redo", [&] { t.game.RedoCommand(); }, false},
        {"last", [&] { t.game.MoveLast(); }, true},
        {"go to 3", [&] { t.game.GoToMove(3); }, false},
        {"go to 2", [&] { t.game.GoToMove(2); }, true},
    };
    // The engine thinks for White after Nc6 (its turn): every step also stops that.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        const Lines sent = t.white.Take();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "force");
        const bool asked = sent.back() == "go";
        EXPECT_EQ(asked, s.whiteToMove);
        EXPECT_EQ(t.game.TurnColor() == kWhite, s.whiteToMove);
    }
}

TEST_F(EngineRules, SetBoardToAUciEngineWhenItIsNotItsTurn) {
    t.StartEngine(kWhite, kUci1);
    ASSERT_EQ(t.Move("e2", "e4"), 0);  // White's engine side moved by hand: it only analyses
    t.white.Take();
    t.menus.SetBoardCommand(kWhite);
    EXPECT_EQ(t.white.Take(), (Lines{"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"}));
}

TEST_F(EngineRules, AMoveForTheWrongSideOrOutOfTurnIsNeverPlayed) {
    StartWinBoard2(kBlack);
    t.EngineSays(kBlack, "move e7e5");  // nobody asked: White is to move
    EXPECT_EQ(t.game.HistoryIndex(), -1);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.black.Take();
    t.EngineSays(kBlack, "move d2d4");  // a White pawn, on Black's turn
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    EXPECT_EQ(t.game.At(6, 3).m_nLetter, 'P');
    // The engine's board is not trusted after that: it gets the position and one more try.
    const Lines sent = t.black.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "force");
    EXPECT_EQ(sent.back(), "go");
    t.EngineSays(kBlack, "move e7e5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
}

TEST_F(EngineRules, AnIllegalOrUnreadableMoveIsRefusedLikeAnyOther) {
    t.StartEngine(kBlack, kUci1);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.EngineSays(kBlack, "bestmove e7e4");
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    ASSERT_FALSE(t.prompts.messages.empty());  // the board's own refusal
    t.EngineSays(kBlack, "bestmove " + std::string(5000, 'z'));
    t.EngineSays(kBlack, "bestmove \xff\xfe\x01");
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    t.menus.MoveNowCommand(kBlack);
    t.EngineSays(kBlack, "bestmove e7e5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
}

TEST_F(EngineRules, APromotionLetterChoosesThePieceWithoutAsking) {
    t.StartEngine(kBlack, kUci1);
    t.LoadFen("4k3/8/8/8/8/8/1p6/4K3 w - - 0 1");
    ASSERT_EQ(t.Move("e1", "f2"), 0);
    t.EngineSays(kBlack, "bestmove b2b1n");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
    EXPECT_EQ(t.game.At(7, 1).m_nLetter, 'n');
    EXPECT_EQ(t.prompts.pickDialogs, 0);
}

TEST_F(EngineRules, AnAnalysingEngineGetsPositionsButNoMovesAndIsNeverAskedToMove) {
    StartWinBoard2(kBlack);
    t.view.SetAnalyzeOnly(kBlack, true);
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    EXPECT_TRUE(t.black.Take().empty());
    ASSERT_EQ(t.Move("e7", "e5"), 0);  // the human may move for an analysing side
    t.game.UndoCommand();
    const Lines sent = t.black.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "force");
    EXPECT_NE(sent.back(), "go");
    t.EngineSays(kBlack, "move e7e5");
    EXPECT_EQ(t.game.HistoryIndex(), 0);
}

TEST_F(EngineRules, AnEngineWithoutSetboardGetsTheEditSequence) {
    StartWinBoard2(kBlack, "feature setboard=0 xedit=1 ping=1 done=1");  // as fairymax declares
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.black.Take();
    t.game.UndoCommand();
    const Lines sent = t.black.Take();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ((Lines{sent[0], sent[1], sent[2], sent[3]}), (Lines{"new", "force", "edit", "#"}));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("setboard")), 0);
}

TEST_F(EngineRules, EditingTheBoardStopsTheEnginesUntilTheNextMove) {
    StartWinBoard2(kBlack);
    t.engines.Dispatch(ClearBoardEvent{}, Origin::Local);
    EXPECT_EQ(t.black.Take(), (Lines{"force"}));
    // A placement: no move text such as "e4e4" reaches the engine.
    t.engines.Dispatch(MoveEvent{false, 4, 4, 4, 4, MoveEvent::Kind::Placement, PieceFromLetter('Q')}, Origin::Local);
    EXPECT_TRUE(t.black.Take().empty());
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    const Lines sent = t.black.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "force");
    EXPECT_EQ(sent.back(), "go");
}

TEST_F(EngineRules, PlayerTurnGivesTheEngineThePositionWithTheNewSideToMove) {
    t.StartEngine(kBlack, kUci1);
    t.game.SetTurnColor(kBlack);
    t.engines.Dispatch(TurnEvent{true}, Origin::Local);
    EXPECT_EQ(t.black.Take(),
              (Lines{"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", kGo}));
}

TEST_F(EngineRules, NewGameResignAndDrawOffer) {
    StartWinBoard2(kWhite);
    t.StartEngine(kBlack, kUci1);
    t.engines.Dispatch(NewGameEvent{}, Origin::Local);
    EXPECT_EQ(t.white.Take(), (Lines{"new"}));
    EXPECT_EQ(t.black.Take(), (Lines{"ucinewgame"}));
    t.engines.Dispatch(ResignEvent{"me"}, Origin::Peer);
    EXPECT_EQ(t.white.Take(), (Lines{"resign"}));  // White's turn
    t.game.SetTurnColor(kBlack);
    t.engines.Dispatch(DrawOfferEvent{"me"}, Origin::Local);
    EXPECT_EQ(t.black.Take(), (Lines{"draw"}));
    EXPECT_TRUE(t.white.Take().empty());
}

TEST_F(EngineRules, AResultIsToldToTheOtherEngineAndThePeerAndPausesTheGame) {
    StartWinBoard2(kWhite);
    StartWinBoard2(kBlack);
    t.EngineSays(kWhite, "0-1 {Black mates}");
    EXPECT_EQ(t.black.Take(), (Lines{"result 0-1 {Black mates}"}));
    EXPECT_TRUE(t.gameClock.IsPaused());
    EXPECT_TRUE(HasRecord(EventPause, 1));
    const PeerRecord line = MakeEngineLineEvent("result 0-1 {Black mates}");
    EXPECT_NE(std::find(t.records.begin(), t.records.end(), line), t.records.end());
    EXPECT_EQ(t.prompts.messages.back(), "0-1 {Black mates}");

    t.EngineSays(kBlack, "offer draw");
    EXPECT_EQ(t.white.Take(), (Lines{"result offer draw"}));
    t.EngineSays(kBlack, "resign");
    EXPECT_EQ(t.records.back(), MakeEngineLineEvent("resign"));
    EXPECT_EQ(t.origins.back(), Origin::Engine(kBlack));
    EXPECT_EQ(t.prompts.messages.back(), "resign");
    EXPECT_TRUE(t.black.Take().empty());
}

TEST_F(EngineRules, UciHandshakeWithOptionsAndReady) {
    t.StartEngine(kBlack, kUci1);
    t.EngineSays(kBlack, "id name Stockfish 15.1");
    t.EngineSays(kBlack, "id author the Stockfish developers");
    t.EngineSays(kBlack, "option name Hash type spin default 16 min 1 max 33554432");
    t.EngineSays(kBlack, "option name Ponder type check default false");
    t.dialogs.optionCommands = {"setoption name Hash value 32"};
    t.EngineSays(kBlack, "uciok");
    ASSERT_EQ(t.dialogs.optionsShown.size(), 1u);
    EXPECT_EQ(t.dialogs.optionsShown[0],
              "option name Hash type spin default 16 min 1 max 33554432\r\noption name Ponder type check default false\r\n");
    EXPECT_EQ(t.black.Take(), (Lines{"setoption name Hash value 32\n", "isready"}));
    t.EngineSays(kBlack, "readyok");
    EXPECT_EQ(t.prompts.messages.back(), "Black UCI engine is ready to play the game");
    EXPECT_EQ(t.tags[GameTag::Black], "Stockfish 15.1");
    EXPECT_EQ(t.engines.Side(kBlack).State().m_strAuthor, "the Stockfish developers");
}

TEST_F(EngineRules, UciEngineWithoutOptionsIsNotAskedIfReady) {
    t.StartEngine(kWhite, kUci2);
    t.EngineSays(kWhite, "uciok");
    EXPECT_TRUE(t.dialogs.optionsShown.empty());
    EXPECT_TRUE(t.white.Take().empty());
}

TEST_F(EngineRules, FeaturesAreShownOnceCompleteAndNameThePlayer) {
    t.StartEngine(kWhite, kWinBoard2);
    const std::size_t before = t.prompts.messages.size();
    t.EngineSays(kWhite, "feature done=0");
    t.EngineSays(kWhite, "feature myname=\"GNU Chess\" name=1");
    EXPECT_EQ(t.prompts.messages.size(), before);
    t.EngineSays(kWhite, "feature done=1");
    ASSERT_EQ(t.prompts.messages.size(), before + 1);
    EXPECT_EQ(t.prompts.messages.back(), "feature done=0\r\nfeature myname=\"GNU Chess\" name=1\r\nfeature done=1\r\n");
    EXPECT_EQ(t.tags[GameTag::White], "GNU Chess");
}

TEST_F(EngineRules, MessagesHintsAndTheActionLog) {
    StartWinBoard2(kBlack);
    t.EngineSays(kBlack, "Hint: e7e5");
    EXPECT_EQ(t.prompts.LastStatus(0), "Hint: e7e5");
    EXPECT_FALSE(t.prompts.statuses.back().log);
    t.EngineSays(kBlack, "tellopponent good luck");
    EXPECT_EQ(t.prompts.messages.back(), "tellopponent good luck");
    t.EngineSays(kBlack, "Error (unknown command): foo");
    EXPECT_EQ(t.prompts.messages.back(), "Error (unknown command): foo");
    t.EngineSays(kBlack, "checkmate");
    EXPECT_EQ(t.prompts.messages.back(), "Checkmate");
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.EngineSays(kBlack, "move e7e5");
    EXPECT_EQ(t.actionLog, (Lines{"e7e5"}));
}

TEST_F(EngineRules, APeersEngineLineReachesTheEngineOnlyInTheProgramsOwnShapes) {
    StartWinBoard2(kBlack);
    EnginePort& port = t.engines;
    port.WriteLine(kBlack, "result 1-0 {White mates}");
    port.WriteLine(kBlack, "resign");
    port.WriteLine(kBlack, "quit");
    port.WriteLine(kBlack, "result 1-0\nquit");
    port.WriteLine(kBlack, "pause");
    port.WriteLine(kBlack, "resume");
    EXPECT_EQ(t.black.Take(), (Lines{"result 1-0 {White mates}", "resign", "pause", "resume"}));
}

TEST_F(EngineRules, PauseClockTalksToTheWinBoard2EngineSide) {
    StartWinBoard2(kBlack);
    EXPECT_FALSE(t.engines.IsWinBoard2Side(kWhite));
    EXPECT_TRUE(t.engines.IsWinBoard2Side(kBlack));
    t.view.SetEngineSide(kBlack, false);
    EXPECT_FALSE(t.engines.IsWinBoard2Side(kBlack));
    EXPECT_TRUE(t.engines.IsWinBoard2(kBlack));
}

TEST_F(EngineRules, MoveNowOnTheOtherSidesTurnSendsNothingButStartsTheClock) {
    t.StartEngine(kBlack, kUci1);
    t.gameClock.MarkPaused(true);
    t.menus.MoveNowCommand(kBlack);
    EXPECT_TRUE(t.black.Take().empty());
    EXPECT_FALSE(t.gameClock.IsPaused());
    EXPECT_TRUE(HasRecord(EventPause, 0));
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.black.Take();
    t.menus.MoveNowCommand(kBlack);  // already thinking: a UCI engine is told to stop and answer
    EXPECT_EQ(t.black.Take(), (Lines{"stop"}));
    t.EngineSays(kBlack, "bestmove e7e5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
}

TEST_F(EngineRules, WithAPeerTheSideToMoveComesFromTheMayMoveFlag) {
    // The turn value is the local colour then; the engine of the local colour (Black) must see
    // White to move while the opponent is to move, and is asked only on its own turn.
    t.StartEngine(kBlack, kUci1);
    t.hooks.peerConnected = true;
    t.game.SetTurnColor(kBlack);
    t.game.SetMayMove(false);
    EXPECT_EQ(t.view.SideToMove(), kWhite);
    t.menus.SetBoardCommand(kBlack);
    EXPECT_EQ(t.black.Take(), (Lines{"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}));
    t.game.SetMayMove(true);
    EXPECT_EQ(t.view.SideToMove(), kBlack);
    t.menus.SetBoardCommand(kBlack);
    EXPECT_EQ(t.black.Take(), (Lines{"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", kGo}));
}

TEST_F(EngineRules, WritingToAnEndedEngineDoesNothing) {
    StartWinBoard2(kBlack);
    t.black.reading = false;
    t.black.loaded = false;
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.game.UndoCommand();
    EXPECT_TRUE(t.black.Take().empty());
    EXPECT_EQ(t.game.HistoryIndex(), -1);
}

}  // namespace
}  // namespace quendric::test
