#pragma once

#include "core/GamePorts.h"

#include <string>

class QWidget;

namespace quendric {

// A message from a dialog: through the given prompts when the owner routes them elsewhere,
// otherwise as the window's own message box over the dialog.
void ShowDialogMessage(quendric::GamePromptsPort* prompts, QWidget* dialog, const std::string& text);

}  // namespace quendric
