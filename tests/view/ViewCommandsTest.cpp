// The board commands of the menus, through the view.
#include "tests/view/ViewHarness.h"
#include "view/CMoveListView.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Runs the command twice on one game, first answering Cancel, which must leave the pawn on e4,
// then No, which goes on to the new game.
TEST(ViewCommands, NewGameAsksToSaveThenEmptiesTheMoveListAndTheBoard) {
    ViewHarness h;
    h.Drag("e2", "e4");
    // One move must give one row first, or the count of 0 at the end would prove nothing.
    ASSERT_EQ(h.view.MoveListControl()->RowCount(), 1);
    h.prompts.answers = {Answer::Cancel};
    h.view.NewGameCommand();
    EXPECT_EQ(h.prompts.questions.back(), "Do you want to save the playing game");
    EXPECT_EQ(h.LetterAt("e4"), 'P') << "cancelled";
    h.prompts.answers = {Answer::No};
    h.view.NewGameCommand();
    EXPECT_EQ(h.LetterAt("e2"), 'P');
    EXPECT_EQ(h.view.MoveListControl()->RowCount(), 0);
    EXPECT_FALSE(h.Game().HasLastMoveMarkers());
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventNewGame}));
}

// The steps build on each other: editing is on at the start, so the first EmptyCommand clears the
// board, while the same command after editing is switched off only brings up a message.
TEST(ViewCommands, ManualEditingCommandsReachTheGame) {
    ViewHarness h;
    h.view.EmptyCommand();
    EXPECT_EQ(h.LetterAt("e1"), '.');
    EXPECT_EQ(h.events.records.back(), (PeerRecord{EventClearBoard}));

    h.prompts.answers = {Answer::No};
    h.view.PlayerTurnCommand();
    EXPECT_EQ(h.Game().TurnColor(), kBlack);

    h.view.CheckLegalMoveCommand();
    EXPECT_FALSE(h.Game().ChecksLegalMoves());
    EXPECT_EQ(h.prompts.messages.back(), "Disabled checking valid move");

    h.view.StartEditingCommand();
    EXPECT_FALSE(h.Game().IsEditing());
    EXPECT_EQ(h.prompts.messages.back(), "Manual editing disabled");
    h.view.EmptyCommand();
    EXPECT_EQ(h.prompts.messages.back(), "Editing disabled");
    // Switching editing back on goes through a question, so a Yes has to be queued before the
    // command runs.
    h.prompts.answers = {Answer::Yes};
    h.view.StartEditingCommand();
    EXPECT_EQ(h.prompts.questions.back(), "Requesting for Manual editing. Proceed?");
    EXPECT_TRUE(h.Game().IsEditing());
}

TEST(ViewCommands, LetterNumberAndLearningAreSwitches) {
    ViewHarness h;
    EXPECT_TRUE(h.view.ShowsLetters());
    h.view.LetterCommand();
    EXPECT_FALSE(h.view.ShowsLetters());
    h.view.LetterCommand();
    EXPECT_TRUE(h.view.ShowsLetters());
    h.view.NumberCommand();
    EXPECT_FALSE(h.view.ShowsNumbers());
    EXPECT_FALSE(h.Game().IsLearning());
    h.view.LearningCommand();
    EXPECT_TRUE(h.Game().IsLearning());
}

TEST(ViewCommands, TheWelcomeLineAndLoggedStatusTextsGoToTheActionLog) {
    class RecordingLog : public ActionLogPort {
    public:
        void LogAction(const std::string& text) override { lines.push_back(text); }
        std::vector<std::string> lines;
    };
    // Declared before the view, as the board is, so that both are destroyed after the view that
    // was given them.
    RecordingLog log;
    BoardGame board;
    CQuendricView view(board);
    // The log has to be set before InitialUpdate, which writes the welcome line.
    view.SetActionLog(&log);
    view.InitialUpdate();
    view.InitialUpdate();
    // A fatal check, because lines[0] below must not be read from an empty vector.
    ASSERT_EQ(log.lines.size(), 1u) << "set up once";
    EXPECT_EQ(log.lines[0], "Welcome to Orvell's Quendric game!");
    view.PauseClockCommand();
    EXPECT_EQ(log.lines.back(), "Game started!");
}

TEST(ViewCommands, FlipBoardTurnsTheDrawingAndLeavesTheGamesSquares) {
    ViewHarness h;
    h.Drag("e2", "e4");
    ASSERT_TRUE(h.Game().HasLastMoveMarkers());
    // A copy of the squares by row and column, taken before any flip, against which both passes
    // compare.
    BoardSquare before[8][8];
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) before[r][c] = h.Game().At(r, c);
    // The first flip turns the board and the second turns it back; the markers, cleared by the
    // first, must stay cleared after the second.
    for (const bool turned : {true, false}) {
        h.view.FlipBoardCommand();
        EXPECT_EQ(h.view.IsBoardTurned(), turned);
        EXPECT_FALSE(h.Game().HasLastMoveMarkers()) << "the last move's frames are cleared";
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                EXPECT_TRUE(h.Game().At(r, c).GetPiece() == before[r][c].GetPiece()) << r << "," << c;
        EXPECT_EQ(h.LetterAt("e4"), 'P');
    }
}

}  // namespace
}  // namespace quendric::test
