/*
 * Shows the state of a game as check boxes and radio buttons and reads the six moved flags back.
 * The constructor fills the widgets once from the values given, and the castling boxes keep that
 * state while the dialog is open. Values() reads only the moved boxes, on top of the stored copy.
 */
#include "view/CGameStateDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quendric {

namespace {

// The box has no parent yet; Group gives it one.
QCheckBox* Box(const char* text, bool checked, bool editable) {
    auto* box = new QCheckBox(QString::fromLatin1(text));
    box->setChecked(checked);
    box->setEnabled(editable);
    return box;
}

// Adding a widget to the layout of the group makes the group its parent, so the group deletes it.
// Radio buttons put in one group also exclude each other, because they then share a parent.
QGroupBox* Group(const char* title, std::initializer_list<QWidget*> widgets) {
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* layout = new QVBoxLayout(group);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return group;
}

}  // namespace

CGameStateDialog::CGameStateDialog(const quendric::GameStateValues& values, QWidget* parent)
    : QDialog(parent), m_values(values) {
    setWindowTitle(QStringLiteral("Game State Information"));
    // A tick means that the piece has moved, not that it may still castle.
    whiteKing = Box("White King", values.whiteKingMoved, true);
    whiteRookA = Box("White Rook(Rank a)", values.whiteRookAMoved, true);
    whiteRookH = Box("White Rook(Rank h)", values.whiteRookHMoved, true);
    blackKing = Box("Black King", values.blackKingMoved, true);
    blackRookA = Box("Black Rook (Rank a)", values.blackRookAMoved, true);
    blackRookH = Box("Black Rook (Rank h)", values.blackRookHMoved, true);
    whiteToMove = new QRadioButton(QStringLiteral("White"));
    blackToMove = new QRadioButton(QStringLiteral("Black"));
    (values.whiteToMove ? whiteToMove : blackToMove)->setChecked(true);
    // The side to move is for reading only, and Values() never looks at these buttons.
    whiteToMove->setEnabled(false);
    blackToMove->setEnabled(false);
    whiteLong = Box("O-O-O", values.WhiteLongCastling(), false);
    whiteShort = Box("O-O", values.WhiteShortCastling(), false);
    blackLong = Box("O-O-O", values.BlackLongCastling(), false);
    blackShort = Box("O-O", values.BlackShortCastling(), false);

    auto* grid = new QGridLayout;
    // The moved flags fill the left column over three rows, beside the three groups stacked on the
    // right.
    grid->addWidget(Group("King, Rook move information",
                          {whiteKing, whiteRookA, whiteRookH, blackKing, blackRookA, blackRookH}),
                    0, 0, 3, 1);
    grid->addWidget(Group("To Move", {whiteToMove, blackToMove}), 0, 1);
    grid->addWidget(Group("White Castling Status", {whiteLong, whiteShort}), 1, 1);
    grid->addWidget(Group("Black Castling Status", {blackLong, blackShort}), 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel doesn't reset the boxes: Values() gives the edited flags after it too, so the caller
    // must look at the result of the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

quendric::GameStateValues CGameStateDialog::Values() const {
    // Starting from the copy carries over whatever has no editable box, such as the side to move.
    quendric::GameStateValues values = m_values;
    values.whiteKingMoved = whiteKing->isChecked();
    values.whiteRookAMoved = whiteRookA->isChecked();
    values.whiteRookHMoved = whiteRookH->isChecked();
    values.blackKingMoved = blackKing->isChecked();
    values.blackRookAMoved = blackRookA->isChecked();
    values.blackRookHMoved = blackRookH->isChecked();
    return values;
}

}  // namespace quendric
