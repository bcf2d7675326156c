/*
 * Runs each text dialog to its end and copies the result out only on acceptance; otherwise text
 * stays as it was.
 */
#include "view/CGameTextDialogs.h"

#include "view/CCommentDialog.h"
#include "view/CEnterPgnDataDialog.h"

namespace quendric {

bool CGameTextDialogs::EditComment(std::string& text) {
    CCommentDialog dialog(text, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Comment();
    return true;
}

// The incoming text isn't passed to the dialog, only replaced.
bool CGameTextDialogs::EnterPgnData(std::string& text) {
    CEnterPgnDataDialog dialog(m_entryFileText, m_parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Data();
    return true;
}

}  // namespace quendric
