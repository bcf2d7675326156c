#include "view/CViewDialogs.h"

#include "view/CEnterMoveDlg.h"
#include "view/CGameStateDlg.h"
#include "view/CGoToMoveDlg.h"
#include "view/CLostPiecesDlg.h"

bool CViewDialogs::AskMoveText(std::string& text) {
    CEnterMoveDlg dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.MoveText();
    return true;
}

void CViewDialogs::ShowGoToMove(const std::vector<std::string>& lines, const std::function<void(int)>& onSelect) {
    CGoToMoveDlg dialog(lines, onSelect, m_parent);
    dialog.exec();
}

bool CViewDialogs::EditGameState(quendric::GameStateValues& values) {
    CGameStateDlg dialog(values, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

void CViewDialogs::ShowLostPieces(const std::vector<quendric::PieceCode>& lost) {
    CLostPiecesDlg dialog(m_parent);
    dialog.SetLostPieces(lost);
    dialog.exec();
}
