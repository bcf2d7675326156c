/*
 * Sends a dialog's message through the given prompts, or through a temporary CWindowPrompts
 * parented to the dialog.
 */
#include "view/DialogMessage.h"

#include "view/CWindowPrompts.h"

namespace quendric {

void ShowDialogMessage(quendric::GamePromptsPort* prompts, QWidget* dialog, const std::string& text) {
    if (prompts != nullptr) {
        prompts->MessageBox(text);
        return;
    }
    CWindowPrompts(dialog).MessageBox(text);
}

}  // namespace quendric
