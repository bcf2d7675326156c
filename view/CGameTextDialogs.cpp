#include "view/CGameTextDialogs.h"

#include "view/CCommentDlg.h"
#include "view/CEnterPgnDataDlg.h"

bool CGameTextDialogs::EditComment(std::string& text) {
    CCommentDlg dialog(text, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Comment();
    return true;
}

bool CGameTextDialogs::EnterPgnData(std::string& text) {
    CEnterPgnDataDlg dialog(m_entryFileText, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Data();
    return true;
}
