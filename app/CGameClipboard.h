#pragma once

#include "games/GameFilePorts.h"

namespace quendric {

// The system clipboard as plain single-byte text.
class CGameClipboard : public quendric::GameClipboardPort {
public:
    // False when the clipboard holds no text, or an empty one.
    bool GetText(std::string& text) override;
    void SetText(const std::string& text) override;
};

}  // namespace quendric
