#include "view/CPromotionMenu.h"

#include "view/PiecePictures.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

namespace quendric {

namespace {

struct PromotionPiece {
    char whiteLetter;
    int type;
    const char* name;
};

// Queen first: what a promotion almost always is.
constexpr PromotionPiece kPieces[] = {
    {'Q', kQueen, "Queen"}, {'R', kRook, "Rook"}, {'B', kBishop, "Bishop"}, {'N', kKnight, "Knight"}};

}  // namespace

CPromotionMenu::CPromotionMenu(int moverColor, QWidget* parent) : QMenu(parent) {
    setTitle(tr("Promote to"));
    const int size = PiecePictures::kPictureSize;
    for (const PromotionPiece& piece : kPieces) {
        const char letter = moverColor == kWhite ? piece.whiteLetter : static_cast<char>(piece.whiteLetter - 'A' + 'a');
        QAction* action = addAction(tr(piece.name));
        if (PiecePictures::HasPicture(letter))
            action->setIcon(QIcon(QPixmap::fromImage(PiecePictures::Instance().OnBackground(letter, size, Qt::white))));
        const PieceCode code{letter, moverColor, piece.type};
        connect(action, &QAction::triggered, this, [this, code] { m_choice = code; });
    }
    // The pieces as large as the board's own pictures, so that they are told apart at a glance.
    setStyleSheet(QStringLiteral("QMenu { icon-size: %1px; }").arg(size));
}

PieceCode CPromotionMenu::ChooseAt(const QPoint& globalPoint) {
    // The queen is where the pointer is and the key Enter takes it.
    QAction* queen = actions().value(0);
    setDefaultAction(queen);
    QTimer::singleShot(0, this, [this, queen] { setActiveAction(queen); });
    exec(globalPoint, queen);
    return m_choice;
}

}  // namespace quendric
