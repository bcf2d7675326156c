/*
 * Builds a grid of piece buttons from a fixed table and remembers the last one clicked. The
 * constructor keeps the rows that suit the promotion colour and stores each button with its piece
 * in m_options; a click runs Choose, which sets the choice and the label. OK and Cancel just close
 * the dialog and do not touch the choice, so a caller has to look at the dialog's result and also
 * expect kNothingChosen after OK.
 */
#include "view/CPickPieceDialog.h"

#include "view/PiecePictures.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace quendric {

namespace {

struct OptionRow {
    quendric::PieceCode piece;
    const char* text;
    int row;
    int column;
};

const OptionRow kOptions[] = {
    {{'R', quendric::kWhite, quendric::kRook}, "Selected White Rook", 0, 0},
    {{'N', quendric::kWhite, quendric::kKnight}, "Selected White Knight", 0, 1},
    {{'B', quendric::kWhite, quendric::kBishop}, "Selected White Bishop", 0, 2},
    {{'Q', quendric::kWhite, quendric::kQueen}, "Selected White Queen", 0, 3},
    {{'K', quendric::kWhite, quendric::kKing}, "Selected White King", 0, 4},
    {{'P', quendric::kWhite, quendric::kPawn}, "Selected White Pawn", 0, 5},
    {{'r', quendric::kBlack, quendric::kRook}, "Selected Black Rook", 1, 0},
    {{'n', quendric::kBlack, quendric::kKnight}, "Selected Black Knight", 1, 1},
    {{'b', quendric::kBlack, quendric::kBishop}, "Selected Black Bishop", 1, 2},
    {{'q', quendric::kBlack, quendric::kQueen}, "Selected Black Queen", 1, 3},
    {{'k', quendric::kBlack, quendric::kKing}, "Selected King Black", 1, 4},
    {{'p', quendric::kBlack, quendric::kPawn}, "Selected Black Pawn", 1, 5},
    {{quendric::kEmptyLetter, quendric::kNoColor, quendric::kNoPiece}, "Selected Blank", 0, 6},
};

// kNoColor lets the whole table through, the blank included. With a colour, the type test drops
// king, pawn and blank, and the colour test leaves four pieces: for kWhite these are R, N, B and
// Q.
bool OffersPiece(const quendric::PieceCode& piece, int promotionColor) {
    if (promotionColor == quendric::kNoColor) return true;
    const bool promotable = piece.type == quendric::kQueen || piece.type == quendric::kRook ||
                            piece.type == quendric::kBishop || piece.type == quendric::kKnight;
    return promotable && piece.color == promotionColor;
}

}  // namespace

CPickPieceDialog::CPickPieceDialog(QWidget* parent, int promotionColor)
    : QDialog(parent), m_text(new QLabel(QStringLiteral("Selected nothing"))) {
    setWindowTitle(QStringLiteral("Pick piece"));
    auto* grid = new QGridLayout;
    const int size = quendric::PiecePictures::kPictureSize;
    for (const OptionRow& row : kOptions) {
        if (!OffersPiece(row.piece, promotionColor)) continue;
        // Made without a parent: the dialog becomes its owner when the grid joins the dialog's
        // layout below.
        auto* button = new QToolButton;
        button->setIconSize(QSize(size, size));
        button->setFixedSize(size + 8, size + 8);
        // A new pixmap has undefined pixels, so the blank, which has no picture to copy, must be
        // filled.
        QPixmap picture(size, size);
        if (quendric::PiecePictures::HasPicture(row.piece.letter))
            picture = QPixmap::fromImage(quendric::PiecePictures::Instance().OnBackground(row.piece.letter, size, Qt::white));
        else
            picture.fill(Qt::white);
        button->setIcon(QIcon(picture));
        button->setToolTip(QString::fromLatin1(row.text));
        // The picture is the button's face; its name is what assistive technology reads.
        button->setAccessibleName(QString::fromLatin1(row.text).remove(QStringLiteral("Selected ")));
        // A promotion shows one colour, so its buttons all go to row 0: the black queen moves from
        // row 1, column 3 to row 0, column 3.
        grid->addWidget(button, promotionColor == quendric::kNoColor ? row.row : 0, row.column);
        m_options.push_back({row.piece, row.text, button});
    }
    // The lambda keeps its own copy of the option, so it does not depend on where m_options stores
    // its elements.
    for (const Option& option : m_options)
        connect(option.button, &QAbstractButton::clicked, this, [this, option] { Choose(option); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

QAbstractButton* CPickPieceDialog::ButtonFor(int letter) const {
    for (const Option& option : m_options)
        if (option.piece.letter == letter) return option.button;
    return nullptr;
}

void CPickPieceDialog::Choose(const Option& option) {
    // The dialog stays open, so a later click replaces this choice until it is closed.
    m_choice = option.piece;
    m_text->setText(QString::fromLatin1(option.text));
}

}  // namespace quendric
