#pragma once

#include "core/ChessGame.h"
#include "games/GameFilePorts.h"

#include <string>

namespace quendric {

// Edit > Comment and the "Add" button beside the comment field: the comment of the current move.
class GameCommentCommands {
public:
    GameCommentCommands(ChessGame& game, GamePromptsPort& prompts, GameTextDialogsPort& dialogs)
        : m_game(game), m_prompts(prompts), m_dialogs(dialogs) {}

    // The Comment dialog on the current move's comment; its line breaks are kept.
    void Comment();
    // The comment field's text, each line break made one space, becomes the current move's comment.
    void AddComment(const std::string& fieldText);

private:
    ChessGame& m_game;
    GamePromptsPort& m_prompts;
    GameTextDialogsPort& m_dialogs;
};

}  // namespace quendric
