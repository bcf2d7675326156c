#pragma once

#include "core/PieceCode.h"

#include <QDialog>

#include <vector>

class QAbstractButton;
class QLabel;

namespace quendric {

// "Pick piece": the twelve piece pictures and a blank for a placement; for a promotion only the
// queen, rook, bishop and knight of the mover's colour.
class CPickPieceDialog : public QDialog {
    Q_OBJECT

public:
    // promotionColor: the mover of a promotion (2 White, 1 Black); kNoColor for a placement.
    explicit CPickPieceDialog(QWidget* parent = nullptr, int promotionColor = quendric::kNoColor);

    // Letter kNothingChosen until a button is clicked; the blank gives the empty square.
    const quendric::PieceCode& Choice() const { return m_choice; }
    const QLabel* ChoiceLabel() const { return m_text; }
    // The button of a piece letter, or of the blank for kEmptyLetter; nullptr for anything else.
    QAbstractButton* ButtonFor(int letter) const;

private:
    struct Option {
        quendric::PieceCode piece;
        const char* text;
        QAbstractButton* button;
    };
    void Choose(const Option& option);

    std::vector<Option> m_options;
    quendric::PieceCode m_choice{quendric::kNothingChosen, quendric::kNoColor, quendric::kNoPiece};
    QLabel* m_text;
};

}  // namespace quendric
