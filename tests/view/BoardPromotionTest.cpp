// A pawn dropped by the mouse on the last rank: its four pieces open over the promotion square,
// queen first, in the mover's colour; a click chooses, Escape cancels and puts the pawn back. The
// keyboard keeps the Pick piece dialog.

#include "tests/view/ViewHarness.h"
#include "view/CPromotionMenu.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quendric::test {
namespace {

// A board where White's pawn on b7 promotes by taking on a8 or c8.
void SetUpPromotion(ViewHarness& h) {
    h.Drag("b2", "b4");
    h.Drag("a7", "a5");
    h.Drag("b4", "a5");
    h.Drag("b7", "b6");
    h.Drag("a5", "b6");
    h.Drag("h7", "h6");
    h.Drag("b6", "b7");
    h.Drag("h6", "h5");
}

// Runs answer with the promotion menu once it is open over the board.
void WhenTheMenuOpens(std::function<void(CPromotionMenu&)> answer, bool* seen) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, seen, ticks] {
        // Something else opened instead (the Pick piece dialog): closed, so the test fails, not hangs.
        if (++*ticks > 1000) {
            poll->stop();
            poll->deleteLater();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            return;
        }
        auto* menu = qobject_cast<CPromotionMenu*>(QApplication::activePopupWidget());
        // Open, and its first piece under the pointer.
        if (menu == nullptr || !menu->isVisible() || menu->activeAction() == nullptr) return;
        poll->stop();
        poll->deleteLater();
        *seen = true;
        answer(*menu);
    });
    poll->start();
}

QStringList Texts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << action->text();
    return texts;
}

TEST(BoardPromotion, TheMousePicksThePieceOverTheSquare) {
    ViewHarness h;
    h.view.SetPrompts(nullptr);  // the window's own prompts: the menu over the board
    h.view.show();
    SetUpPromotion(h);
    bool seen = false;
    QPoint openedAt;
    WhenTheMenuOpens(
        [&](CPromotionMenu& menu) {
            EXPECT_EQ(Texts(menu), (QStringList{"Queen", "Rook", "Bishop", "Knight"}));
            EXPECT_EQ(menu.activeAction(), menu.actions().value(0)) << "queen first";
            openedAt = h.view.mapFromGlobal(menu.pos());
            menu.setActiveAction(menu.actions().value(3));
            QTest::keyClick(&menu, Qt::Key_Return);
        },
        &seen);
    h.Drag("b7", "a8");
    ASSERT_TRUE(seen);
    EXPECT_EQ(h.LetterAt("a8"), 'N');
    EXPECT_EQ(h.LetterAt("b7"), '.');
    // It opened over the promotion square.
    const QPoint a8 = h.Centre("a8");
    const int square = h.view.Input().Geometry().SquareSize();
    EXPECT_LE(std::abs(openedAt.x() - a8.x()), square) << openedAt.x() << " " << a8.x();
    EXPECT_LE(std::abs(openedAt.y() - a8.y()), square) << openedAt.y() << " " << a8.y();
}

TEST(BoardPromotion, EscapePutsThePawnBackAndBlackGetsBlackPieces) {
    ViewHarness h;
    h.view.SetPrompts(nullptr);
    h.view.show();
    SetUpPromotion(h);
    bool seen = false;
    WhenTheMenuOpens([](CPromotionMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); }, &seen);
    h.Drag("b7", "c8");
    ASSERT_TRUE(seen);
    EXPECT_EQ(h.LetterAt("b7"), 'P') << "back on its square";
    EXPECT_EQ(h.LetterAt("c8"), 'b');
    EXPECT_EQ(h.Game().LastMoveIndex(), 7);

    CPromotionMenu black(kBlack);
    for (const QAction* action : black.actions()) EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    EXPECT_EQ(Texts(black), (QStringList{"Queen", "Rook", "Bishop", "Knight"}));
}

}  // namespace
}  // namespace quendric::test
