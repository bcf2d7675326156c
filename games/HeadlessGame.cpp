/*
 * Joins the game, its move writer, the loader and the save commands to this object's own ports,
 * then resets the board.
 */
#include "games/HeadlessGame.h"

namespace quendric {

HeadlessGame::HeadlessGame(std::ostream* messages)
    : prompts(messages),
      game(prompts, events, display, hooks),
      writer(game),
      loader(game, events, display, tags, timer, settings),
      save(game, tags, settings, prompts, display, dialogs, files) {
    game.SetMoveTextWriter(&writer);
    game.SetGameEndJudge(&judge);
    game.ResetBoard();
}

}  // namespace quendric
