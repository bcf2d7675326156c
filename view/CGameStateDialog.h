#pragma once

#include "view/GameStateValues.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace quendric {

// "Game State Information": which kings and rooks have moved (editable), the side to move and
// the castling status that follows (shown only).
class CGameStateDialog : public QDialog {
    Q_OBJECT

public:
    explicit CGameStateDialog(const quendric::GameStateValues& values, QWidget* parent = nullptr);

    // The values with the six moved flags as the check boxes show them now.
    quendric::GameStateValues Values() const;

    QCheckBox* whiteKing;
    QCheckBox* whiteRookA;
    QCheckBox* whiteRookH;
    QCheckBox* blackKing;
    QCheckBox* blackRookA;
    QCheckBox* blackRookH;
    QRadioButton* whiteToMove;
    QRadioButton* blackToMove;
    QCheckBox* whiteLong;
    QCheckBox* whiteShort;
    QCheckBox* blackLong;
    QCheckBox* blackShort;

private:
    quendric::GameStateValues m_values;
};

}  // namespace quendric
