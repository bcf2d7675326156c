/*
 * Runs each board dialog modally as a local object that is gone when the method returns. Where a
 * result is asked for, it is copied out only after acceptance; otherwise the method gives false
 * and the caller's argument keeps its value.
 */
#include "view/CViewDialogs.h"

#include "view/CEnterMoveDialog.h"
#include "view/CGameStateDialog.h"
#include "view/CGoToMoveDialog.h"
#include "view/CLostPiecesDialog.h"

namespace quendric {

bool CViewDialogs::AskMoveText(std::string& text) {
    CEnterMoveDialog dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.MoveText();
    return true;
}

// The chosen move reaches the caller through onSelect, so the result of exec() is not used.
void CViewDialogs::ShowGoToMove(const std::vector<std::string>& lines, const std::function<void(int)>& onSelect) {
    CGoToMoveDialog dialog(lines, onSelect, m_parent);
    dialog.exec();
}

bool CViewDialogs::EditGameState(quendric::GameStateValues& values) {
    CGameStateDialog dialog(values, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

void CViewDialogs::ShowLostPieces(const std::vector<quendric::PieceCode>& lost) {
    CLostPiecesDialog dialog(m_parent);
    dialog.SetLostPieces(lost);
    dialog.exec();
}

}  // namespace quendric
