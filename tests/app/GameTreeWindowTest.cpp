// A study with variations in the real window: opened, explored through the move list, played on
// inside a variation, promoted with the list's menu, saved and opened again.
#include "app/GameFilesAdapter.h"
#include "notation/PgnTreeReader.h"
#include "tests/app/WindowDriver.h"
#include "tests/notation/MoveTreeChecks.h"
#include "view/CQuendricView.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

const char* const kStudy =
    "[Event \"Study\"]\r\n[White \"Ann\"]\r\n[Black \"Bob\"]\r\n[Result \"*\"]\r\n\r\n"
    "{Open games} 1. e4 e5 $1 (1... c5 {Sicilian} 2. Nf3 d6) 2. Nf3 {[%cal Gb8c6]} Nc6 *\r\n";

int RowWithText(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return i;
    return -1;
}

void ClickRow(QListWidget* list, int row) {
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Opens the list's menu on a row and chooses the entry with that text, as a user does.
void ChooseFromRowMenu(QListWidget* list, int row, const QString& entry) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            if (action->text() == entry && action->isEnabled()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    emit list->customContextMenuRequested(list->visualItemRect(list->item(row)).center());
    EXPECT_TRUE(chosen) << entry.toStdString();
}

TEST(GameTreeWindow, AStudyExploredPlayedOnPromotedAndSavedKeepsItsTree) {
    QTemporaryDir dir;
    Window w;
    w.Run("ExtendedView");
    const std::string path = dir.filePath("study.pgn").toStdString();
    WriteFile(path, kStudy);
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");
    QListWidget* list = w.View().MoveListControl();
    EXPECT_EQ(list->item(0)->text(), "Open games");
    EXPECT_EQ(list->item(0)->font().italic(), true);
    EXPECT_GE(RowWithText(list, "            e5!"), 0);

    // Into the variation, and a new move there: the variation's old moves stay under it.
    ClickRow(list, RowWithText(list, "   1... c5"));
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR");
    w.Drag("b1", "c3");
    const int nc3 = RowWithText(list, "   2. Nc3");
    ASSERT_GE(nc3, 0);
    EXPECT_EQ(list->currentRow(), nc3);
    ChooseFromRowMenu(list, nc3, "Promote variation");
    EXPECT_EQ(list->item(RowWithText(list, "2. Nc3"))->text(), "2. Nc3") << "the line is the main line now";

    w.fileDialogs.saves.push_back(path);
    w.Run("Save");
    const std::string saved = ReadFile(path);
    const MoveTree written = ReadPgnGameTree(saved).read.tree;
    EXPECT_EQ(MainLineSan(written), "e4 c5 Nc3");
    EXPECT_GE(FindLine(written, "e4 c5 Nf3 d6"), 0) << saved;
    EXPECT_GE(FindLine(written, "e4 e5 Nf3 Nc6"), 0) << saved;
    EXPECT_EQ(written.GameComment(), "Open games");
    EXPECT_EQ(written.Node(FindLine(written, "e4 e5 Nf3")).marks.arrows.size(), 1u) << saved;

    // Opened again, the tree is as it was left.
    w.prompts.answers.push_back(Answer::No);
    w.Run("NewGame");
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");
    EXPECT_TRUE(w.View().Board().Tree().Tree() == written) << saved;
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/2N5/PPPP1PPP/R1BQKBNR");
}

}  // namespace
}  // namespace quendric::test
