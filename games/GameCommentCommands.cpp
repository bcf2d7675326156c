/*
 * Both commands take the move at HistoryIndex and store its text through SetComment; at -1 they
 * stop with a message, before Record could be called with that index.
 */
#include "games/GameCommentCommands.h"

namespace quendric {

void GameCommentCommands::Comment() {
    const int index = m_game.HistoryIndex();
    if (index == -1) return m_prompts.MessageBox("Move history not available");
    std::string text = m_game.Record(index).comment;
    if (m_dialogs.EditComment(text)) m_game.Record(index).SetComment(text);
}

void GameCommentCommands::AddComment(const std::string& fieldText) {
    const int index = m_game.HistoryIndex();
    if (index == -1) return m_prompts.ShowStatus(0, "Move history not found", false);
    std::string comment;
    comment.reserve(fieldText.size());
    for (std::size_t i = 0; i < fieldText.size(); ++i) {
        const char ch = fieldText[i];
        // Skipping the CR of a CR LF pair leaves its LF to become the one space: "a\r\nb" gives "a
        // b", and so does a lone CR or LF.
        if (ch == '\r' && i + 1 < fieldText.size() && fieldText[i + 1] == '\n') ++i;
        comment += ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    m_game.Record(index).SetComment(comment);
    m_prompts.ShowStatus(0, "Comment set to recent played move", false);
}

}  // namespace quendric
