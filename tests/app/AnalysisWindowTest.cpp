// The analysis panel in the running window: View > Analysis shows it and remembers it, a real
// stockfish analysing through the Black Engine menu fills its rows for the board's position and
// follows moves and Undo, and the book and endgame-table sections answer for the position.
#include "analysis/CAnalysisPanel.h"
#include "analysis/CPreviewBoard.h"
#include "app/AnalysisAdapter.h"
#include "app/GameSession.h"
#include "app/SettingsAdapter.h"
#include "app/settings/SettingsFile.h"
#include "book/PolyglotBook.h"
#include "engine/CEngines.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"
#include "tests/app/WindowDriver.h"
#include "tests/engine/EngineFakes.h"
#include "tests/engine/EnginesHarness.h"
#include "view/CEvaluationGraph.h"
#include "view/CQuendricView.h"

#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace quendric::test {
namespace {

// Several tests call this without showing the dock first, so Panel() has to give a panel even
// while the dock is hidden.
CAnalysisPanel& Panel(Window& w) { return *w.frame.Session().Analysis().Panel(); }

// Column 4 holds the text of a line. A cell without an item gives an empty string, so the result
// keeps one entry for each row and RowsFit turns such a row down.
std::vector<std::string> LineTexts(const QTableWidget* table) {
    std::vector<std::string> lines;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 4);
        lines.push_back(item ? item->text().toStdString() : std::string());
    }
    return lines;
}

// Every row's line starts with a move that is legal in fen, numbered as it must be there.
bool RowsFit(const QTableWidget* table, const std::string& fen, const std::string& numbering) {
    const std::optional<Position> position = ReadFen(fen);
    // An empty table does not fit, so a WaitUntil on this function goes on waiting until the first
    // rows arrive.
    if (!position || table->rowCount() == 0) return false;
    for (const std::string& line : LineTexts(table)) {
        // The prefix also tells the side to move: "1... e5" does not start with "1. ", so rows
        // left from the position before a move are refused.
        if (line.rfind(numbering, 0) != 0) return false;
        // In "1. e4 e5" with numbering "1. " the next space is at 5, and 5 - 3 leaves "e4". A line
        // of a single move has no such space; the count is then huge and substr takes all that is
        // left.
        const std::string first = line.substr(numbering.size(), line.find(' ', numbering.size()) - numbering.size());
        if (!ParseMove(*position, first)) return false;
    }
    return true;
}

std::string SettingsPath() { return SettingsFile::DefaultFolder() + "/" + SettingsFile::kFileName; }

// Goes through the clipboard and the Paste command, and so replaces what the clipboard held. The
// graph test hands it the moves of a game instead of a FEN.
void PasteFen(Window& w, const char* fen) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(fen));
    w.Run("Paste");
}

// Read afresh on each call, so a condition polled by WaitUntil compares the rows with the position
// of that moment.
std::string Fen(Window& w) { return w.frame.Session().Analysis().CurrentFen(); }

// A test that shows the panel through View > Analysis (which writes the settings file) keeps a
// settings folder of its own (PrivateSettingsFolder); the others show the dock without the command.

void ShowPanel(Window& w) { w.frame.ShowAnalysisPanel(true); }

TEST(AnalysisWindow, ViewAnalysisShowsThePanelAndTheSettingsFileRemembersIt) {
    // Declared before both windows, so it outlives them and the second one finds the settings the
    // first one wrote.
    PrivateSettingsFolder folder;
    int narrow = 0;
    {
        Window w;
        QDockWidget* dock = w.frame.AnalysisDock();
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->isHidden()) << "hidden at first";
        EXPECT_FALSE(w.Checked("Analysis"));
        narrow = w.frame.width();
        // Has to be asked before the first call of Panel(w), which needs a panel to exist.
        EXPECT_FALSE(w.frame.Session().Analysis().HasPanel()) << "a hidden panel is not built at start";
        w.Run("Analysis");
        EXPECT_FALSE(dock->isHidden());
        EXPECT_TRUE(dock->isAncestorOf(&Panel(w))) << "the panel is made in the dock when first shown";
        EXPECT_TRUE(w.Checked("Analysis"));
        EXPECT_GT(w.frame.width(), narrow) << "the window makes room for the panel";
        // Read while the window is still open: the setting is written when the command runs, not
        // when the window closes.
        EXPECT_NE(ReadFile(SettingsPath()).find("AnalysisPanel=1"), std::string::npos) << ReadFile(SettingsPath());
    }
    // The first window was destroyed at the end of its block, so what this one shows at its start
    // can only have been remembered.
    Window again;
    QDockWidget* dock = again.frame.AnalysisDock();
    EXPECT_FALSE(dock->isHidden()) << "remembered from the last run";
    EXPECT_TRUE(again.frame.Session().Analysis().HasPanel() && dock->isAncestorOf(&Panel(again)));
    again.Run("Analysis");
    EXPECT_TRUE(dock->isHidden());
    EXPECT_FALSE(again.Checked("Analysis"));
    // Hiding the dock gives back the room it took: the width is again the one noted before the
    // panel was ever shown.
    EXPECT_EQ(again.frame.width(), narrow);
    EXPECT_NE(ReadFile(SettingsPath()).find("AnalysisPanel=0"), std::string::npos);
}

TEST(AnalysisWindow, TheBookAndTheEndgameTablesAnswerForTheBoardsPosition) {
    Window w;
    CAnalysisPanel& panel = Panel(w);
    const std::string book = AnalysisAdapter::DefaultBookFile();
    if (!book.empty()) {
        panel.Redraw();
        const QTableWidget* moves = panel.BookTable();
        // An assertion, not an expectation, because the next lines read the items of rows 0 to 2.
        ASSERT_GE(moves->rowCount(), 3);
        EXPECT_EQ(moves->item(0, 0)->text(), QStringLiteral("e4"));
        EXPECT_EQ(moves->item(1, 0)->text(), QStringLiteral("d4"));
        EXPECT_EQ(moves->item(2, 0)->text(), QStringLiteral("Nf3"));
    }
    // A book that cannot be opened must give a reason in the status and leave no moves in the
    // table, even when another book filled it just before.
    EXPECT_FALSE(panel.SetBookFile("/nonexistent/book.bin"));
    EXPECT_FALSE(panel.BookStatus()->text().isEmpty());
    panel.Redraw();
    EXPECT_EQ(panel.BookTable()->rowCount(), 0);

    const std::string syzygy = std::string(QUENDRIC_SHARED_DATA) + "/syzygy";
    // Skipping returns from the test, so the book checks stand first and run on machines without
    // the tables too.
    if (!std::filesystem::exists(syzygy)) GTEST_SKIP() << "no Syzygy tables at " << syzygy;
    panel.SetTablebaseFolders(syzygy, "");
    PasteFen(w, "8/8/8/4k3/8/8/8/KQ6 w - - 0 1");
    panel.Redraw();
    EXPECT_TRUE(panel.TablebaseText()->text().startsWith(QStringLiteral("Win"))) << panel.TablebaseText()->text().toStdString();
    // The same pieces with only the side to move changed: the answer is given from that side's
    // point of view, so the win becomes a loss.
    PasteFen(w, "8/8/8/4k3/8/8/8/KQ6 b - - 0 1");
    panel.Redraw();
    EXPECT_TRUE(panel.TablebaseText()->text().startsWith(QStringLiteral("Loss"))) << panel.TablebaseText()->text().toStdString();
    // The queen ending is still on the board, so an answer kept from the earlier tables would show
    // up as a wrong text here.
    panel.SetTablebaseFolders("/nonexistent/tables", "");
    panel.Redraw();
    EXPECT_TRUE(panel.TablebaseText()->text().startsWith(QStringLiteral("Syzygy: "))) << "says why";
    EXPECT_FALSE(panel.TablebaseText()->text().contains(QStringLiteral("Win")));
    panel.SetTablebaseFolders("", "");
    panel.Redraw();
    EXPECT_EQ(panel.TablebaseText()->text(), QStringLiteral("No endgame tables"));
}

// Syzygy's tables without DTZ know K+R v K only as a win; Debian's Gaviota tables, used when the
// settings name none, give the mate's distance in the section.
TEST(AnalysisWindow, TheEndgameSectionGivesTheMateDistanceOfARookEndingFromGaviota) {
    const std::string syzygy = std::string(QUENDRIC_SHARED_DATA) + "/syzygy";
    const std::string gaviota = AnalysisAdapter::DefaultGaviotaFolder();
    if (!std::filesystem::exists(syzygy + "/KRvK.rtbw") || gaviota.empty() ||
        !std::filesystem::exists(gaviota + "/krk.gtb.cp4"))
        GTEST_SKIP() << "needs the Syzygy tables at " << syzygy << " and Debian's gaviotatb";
    Window w;
    CAnalysisPanel& panel = Panel(w);
    Settings values = w.frame.Session().Settings().Values();
    // Makes sure that the folder in use is the default one and not one named by the settings.
    ASSERT_TRUE(values.gaviotaFolder.empty());
    values.syzygyFolder = syzygy;
    w.frame.Session().Settings().Apply(values);
    // Syzygy's win or loss comes without a distance, so Tablebases::Probe asks Gaviota too and
    // takes its answer when the outcomes agree. With DTZ files in the Syzygy folder the first
    // three texts would give a DTZ instead. A draw needs no distance, so one found by Syzygy is
    // returned without asking Gaviota.
    const std::pair<const char*, const char*> cases[] = {
        {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", "Win, mate in 14"},
        {"8/8/8/4k3/8/8/8/R3K3 b - - 0 1", "Loss, mated in 14"},
        {"k7/8/1K6/8/8/8/8/7R w - - 0 1", "Win, mate in 1"},
        {"8/8/3k4/8/2b5/8/8/R5K1 w - - 0 1", "Draw"},
    };
    for (const auto& [fen, text] : cases) {
        PasteFen(w, fen);
        panel.Redraw();
        EXPECT_EQ(panel.TablebaseText()->text().toStdString(), text) << fen;
    }
}

// Black's engine analyses while the user plays: its rows are always of the board's position.
TEST(AnalysisWindow, StockfishAnalysingFollowsTheBoardThroughMovesAndUndo) {
    if (!HaveDebianEngine("stockfish")) GTEST_SKIP() << "stockfish is not installed (scripts/install-deps.sh installs it)";
    PrivateSettingsFolder folder;  // the previewed line goes into the settings file
    Window w;
    CEngines& engines = w.frame.Session().Engines();
    ScriptedEngineDialogs dialogs;
    engines.SetDialogs(&dialogs);
    // The file and the protocol are queued before BlackLoad runs, since the scripted dialogs
    // answer in the user's place.
    dialogs.files.push_back(DebianEngine("stockfish"));
    dialogs.protocols.push_back(kUci1);
    ShowPanel(w);
    CAnalysisPanel& panel = Panel(w);

    w.Run("BlackAsEngine");
    w.Run("BlackLoad");
    w.Run("BlackStart");
    // The engine ends its UCI greeting with uciok; the analysis is asked for only after that.
    ASSERT_TRUE(WaitUntil([&] { return engines.Process(kBlack).Log().find("uciok") != std::string::npos; }, 20000));
    w.Run("BlackAnalyze");
    const QTableWidget* rows = panel.LinesTable(kBlack);
    ASSERT_TRUE(WaitUntil([&] { return RowsFit(rows, Fen(w), "1. "); }, 20000)) << engines.Process(kBlack).Log();
    EXPECT_FALSE(rows->item(0, 1)->text().isEmpty()) << "a score";
    EXPECT_TRUE(panel.Header(kBlack)->text().startsWith(QStringLiteral("Stockfish")));
    ASSERT_TRUE(panel.LineCount(kBlack)->isEnabled()) << "stockfish offers MultiPV";
    panel.LineCount(kBlack)->setValue(3);
    // Both conditions are polled together, as the row count alone would not show that the three
    // lines belong to this position.
    ASSERT_TRUE(WaitUntil([&] { return rows->rowCount() == 3 && RowsFit(rows, Fen(w), "1. "); }, 20000));

    // White to move, Black's section: a double-click shows the line on the preview board.
    panel.ActivateLine(kBlack, 0);
    EXPECT_FALSE(panel.Preview()->isHidden());
    EXPECT_EQ(panel.PreviewLine()->text().toStdString(), LineTexts(rows)[0]);
    // The line end is part of the search, so the stored value must end where the FEN ends and not
    // merely begin with it.
    EXPECT_NE(ReadFile(SettingsPath()).find("PreviewPosition=" + ToFen(panel.Preview()->Shown()) + "\r\n"),
              std::string::npos) << "kept for the next run";

    w.Drag("e2", "e4");
    // HistoryIndex is the index of the last move played: 0 after one move and -1 at the start of
    // the game.
    ASSERT_EQ(w.Game().HistoryIndex(), 0);
    ASSERT_TRUE(WaitUntil([&] { return RowsFit(rows, Fen(w), "1... "); }, 20000)) << "the analysis follows the move";
    // Black to move and Black's engine only analyses: a double-click plays the line's first move.
    const std::string first = LineTexts(rows)[0].substr(5, LineTexts(rows)[0].find(' ', 5) - 5);
    // The row's first move was copied beforehand, because playing it changes the position that the
    // rows follow.
    panel.ActivateLine(kBlack, 0);
    ASSERT_EQ(w.Game().HistoryIndex(), 1) << first;
    w.Run("Undo");
    ASSERT_EQ(w.Game().HistoryIndex(), 0);

    w.Run("Undo");
    ASSERT_EQ(w.Game().HistoryIndex(), -1);
    // Draws at once, so the loop sees the table as it is right after Undo. It may be empty by
    // then; only lines numbered for Black are wrong.
    panel.Redraw();
    for (const std::string& line : LineTexts(rows))
        EXPECT_EQ(line.rfind("1... ", 0), std::string::npos) << "no line of the position left behind: " << line;
    ASSERT_TRUE(WaitUntil([&] { return RowsFit(rows, Fen(w), "1. "); }, 20000)) << "Undo restarts the analysis";
}

// With Book moves set, Black's engine answers from Debian's book without being asked to search.
TEST(AnalysisWindow, AnEnginePlaysTheBooksMovesFirst) {
    if (!HaveDebianEngine("stockfish")) GTEST_SKIP() << "stockfish is not installed (scripts/install-deps.sh installs it)";
    if (AnalysisAdapter::DefaultBookFile().empty()) GTEST_SKIP() << "gnuchess-book is not installed";
    Window w;
    Settings values = w.frame.Session().Settings().Values();
    // The settings name no book of their own, since the moves are compared below with those in
    // DefaultBookFile().
    values.bookFile.clear();
    values.bookMoves = 2;
    w.frame.Session().Settings().Apply(values);
    CEngines& engines = w.frame.Session().Engines();
    ScriptedEngineDialogs dialogs;
    engines.SetDialogs(&dialogs);
    dialogs.files.push_back(DebianEngine("stockfish"));
    dialogs.protocols.push_back(kUci1);
    w.Run("BlackAsEngine");
    w.Run("BlackLoad");
    w.Run("BlackStart");
    ASSERT_TRUE(WaitUntil([&] { return engines.Process(kBlack).Log().find("uciok") != std::string::npos; }, 20000));

    w.Drag("e2", "e4");
    // Index 1 is Black's reply to e4.
    ASSERT_TRUE(WaitUntil([&] { return w.Game().HistoryIndex() == 1; }, 5000));
    const std::optional<Position> afterE4 = ReadFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    PolyglotBook book;
    ASSERT_TRUE(book.Open(AnalysisAdapter::DefaultBookFile()));
    const std::vector<BookMove> moves = book.Probe(*afterE4);
    const std::string played = w.frame.Session().Analysis().CurrentFen();
    bool fromBook = false;
    // Plays each book move on its own copy of the position and looks for the board that the game
    // reached.
    for (const BookMove& move : moves) {
        Position after = *afterE4;
        after.Play(move.move);
        const std::string fen = ToFen(after);
        // Compares only the text before the first space, the placement of the pieces, so the way
        // the other FEN fields are written does not matter.
        fromBook = fromBook || fen.substr(0, fen.find(' ')) == played.substr(0, played.find(' '));
    }
    EXPECT_TRUE(fromBook) << played;
    // The engine might choose a book move by itself; that no go command is in its log shows the
    // reply came without a search.
    EXPECT_EQ(engines.Process(kBlack).Log().find("\ngo "), std::string::npos) << engines.Process(kBlack).Log();
}

// The evaluations a game keeps in its comments make the graph; a click on it goes to that move.
TEST(AnalysisWindow, TheGraphShowsTheGamesEvaluationsAndAClickGoesToThatMove) {
    Window w;
    ShowPanel(w);
    PasteFen(w, "1. e4 {+0.35/18 1.2s} e5 {-0.10/17} 2. Nf3 {#4/30} Nc6 *");
    ASSERT_EQ(w.Game().HistoryIndex(), 3);
    CAnalysisPanel& panel = Panel(w);
    panel.Redraw();
    Settle(50);
    CEvaluationGraph* graph = panel.Graph();
    const std::vector<std::optional<double>>& scores = graph->Scores();
    ASSERT_EQ(scores.size(), 4u);
    // 99 stands in for a missing score, so the comparison fails plainly instead of reading an
    // empty optional.
    EXPECT_DOUBLE_EQ(scores[0].value_or(99), 0.35);
    EXPECT_DOUBLE_EQ(scores[1].value_or(99), -0.10);
    // A mate has no figure in pawns: the graph holds it as an infinity with the sign of the
    // winning side, so "#4" is positive.
    EXPECT_TRUE(scores[2] && std::isinf(*scores[2]) && *scores[2] > 0) << "White mates";
    // Nc6 has no comment, so its place in the list is kept but empty; the indices still match the
    // moves.
    EXPECT_FALSE(scores[3].has_value());
    EXPECT_EQ(graph->CurrentMove(), 3);
    ASSERT_GT(graph->width(), 40);
    // GraphX gives the horizontal place of move 1 among 4 for the graph's present width; the click
    // lands there at half height.
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(evalgraph::GraphX(1, 4, graph->width()), graph->height() / 2));
    EXPECT_EQ(w.Game().HistoryIndex(), 1);
    // The graph takes over the current move when the panel is drawn, so it is drawn before asking.
    panel.Redraw();
    EXPECT_EQ(graph->CurrentMove(), 1);
}

// However fast an engine writes, the panel draws at most ten times a second.
TEST(AnalysisWindow, AFloodOfLinesIsDrawnAFewTimesOnly) {
    Window w;
    CAnalysisPanel& panel = Panel(w);
    // Waits longer than the tenth of a second between two drawings, so one still due from building
    // the panel is not counted below.
    Settle(150);
    const int before = panel.RedrawCount();
    // The requests come in one go, with no wait between them in which the test would let a drawing
    // happen.
    for (int i = 0; i < 2000; ++i) panel.ScheduleRedraw();
    ASSERT_TRUE(WaitUntil([&] { return panel.RedrawCount() > before; }));
    EXPECT_EQ(panel.RedrawCount(), before + 1) << "the whole burst is one drawing";
}

}  // namespace
}  // namespace quendric::test
