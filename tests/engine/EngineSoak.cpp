/*
 * Starts a scripted engine on each side and plays games between them one after another, handing
 * both the same script list on their command lines. Start has to succeed before PlayGame. A game
 * counts as finished when the number of result messages rises above m_nResults, which carries over
 * from game to game, so the games have to run in sequence on one object.
 */
#include "tests/engine/EngineSoak.h"

#include "tests/engine/QtWait.h"

namespace quendric::test {
namespace {

// Commas join the moves, an equals sign leads to the result and semicolons part the games, so the
// first script becomes f2f3,e7e5,g2g4,d8h4=0-1.
std::string GamesArgument() {
    std::string text;
    for (const ScriptedGame& game : EngineSoak::Games()) {
        if (!text.empty()) text += ';';
        for (std::size_t i = 0; i < game.moves.size(); ++i) text += (i > 0 ? "," : "") + game.moves[i];
        text += '=' + game.result;
    }
    return "\"" + text + "\"";
}

int ResultMessages(const EnginesHarness& h) {
    return h.MessagesStartingWith("1-0") + h.MessagesStartingWith("0-1") + h.MessagesStartingWith("1/2-1/2");
}

}  // namespace

const std::vector<ScriptedGame>& EngineSoak::Games() {
    static const std::vector<ScriptedGame> games{
        {{"f2f3", "e7e5", "g2g4", "d8h4"}, "0-1"},
        {{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}, "1-0"},
        {{"g2g4", "e7e5", "f2f3", "d8h4"}, "0-1"},
        // Stalemate in ten moves.
        {{"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6",
          "c7d7", "e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6", "c8e6"},
         "1/2-1/2"},
    };
    return games;
}

bool EngineSoak::Start(const std::string& engineFile, std::string& error) {
    const std::string engine = "\"" + engineFile + "\" --games " + GamesArgument();
    if (!h.StartEngine(kWhite, engine + " --uci", kUci1) || !h.StartEngine(kBlack, engine, kWinBoard2)) {
        error = "the test engine did not start";
        return false;
    }
    if (!WaitUntil([&] { return h.MessagesStartingWith("White UCI") > 0 && h.MessagesStartingWith("feature") > 0; })) {
        error = "no handshake: " + h.engines->Process(kWhite).Log() + h.engines->Process(kBlack).Log();
        return false;
    }
    return true;
}

bool EngineSoak::PlayGame(int number, std::string& error) {
    // The No is queued before the command that asks for it, and just when there are moves to save,
    // so no unused answer is left for a later prompt.
    if (h.game.HistoryIndex() >= 0) h.prompts.answers.push_back(Answer::No);  // not saved
    h.game.NewGameCommand();
    h.clock.MarkPaused(false);
    if (h.game.HistoryIndex() != -1) {
        error = "no new game";
        return false;
    }
    h.engines->Menus().MoveNowCommand(kWhite);
    if (!WaitUntil([&] { return ResultMessages(h) > m_nResults; })) {
        // HistoryIndex is the index of the last move and -1 on an empty board, so adding 1 gives
        // the count.
        error = "game " + std::to_string(number) + " stopped after " + std::to_string(h.game.HistoryIndex() + 1) +
                " half-moves";
        return false;
    }
    ++m_nResults;
    return true;
}

}  // namespace quendric::test
