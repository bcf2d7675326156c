#pragma once

// Recording versions of the chess-server ports, and the game port on a real ChessGame with
// notation's PlayMoveText, as the session owner will have it.

#include "core/ChessGame.h"
#include "ics/IcsPorts.h"
#include "tests/support/TestPorts.h"

#include <functional>

#include <string>
#include <tuple>
#include <vector>

namespace quendric::test {

// The board update's effect on a real game: the server's moves are played as the server's.
class IcsGameBridge : public IcsGamePort {
public:
    explicit IcsGameBridge(ChessGame& game) : m_game(game) {}

    void PlayMoveText(const std::string& text, int side) override;
    int TurnColor() const override { return m_game.TurnColor(); }
    void SetPlayerNames(const std::string& white, const std::string& black) override;
    void SetClocks(int white, int black) override;
    bool IsEngineSide(int color) const override;
    void SendClockTimes(int color, int own, int other) override { clockTimes.emplace_back(color, own, other); }
    bool IcsEchoPending() const override { return m_game.IcsEchoPending(); }
    void SetIcsEchoPending(bool on) override { m_game.SetIcsEchoPending(on); }
    void SetIcsLoggedIn() override { loggedIn = true; }

    std::string whiteName, blackName;
    int whiteSeconds = -1, blackSeconds = -1;
    std::vector<std::tuple<int, int, int>> clockTimes;  // color, own, other
    std::vector<std::string> playedTexts;
    bool loggedIn = false;
    bool whiteIsEngine = false, blackIsEngine = false;

private:
    ChessGame& m_game;
};

// Prompts whose next message box runs some code while it is open, as a modal box runs the
// event loop.
class ModalPrompts : public ScriptedPrompts {
public:
    void MessageBox(const std::string& text) override {
        ScriptedPrompts::MessageBox(text);
        if (whileOpen) {
            auto run = std::move(whileOpen);
            whileOpen = nullptr;
            run();
        }
    }
    std::function<void()> whileOpen;
};

class RecordingIcsView : public IcsViewPort {
public:
    void AppendUpper(const std::string& text) override { upper.push_back(text); }
    void AppendLower(const std::string& text) override { lower.push_back(text); }
    bool ExpandStyle12() const override { return expand; }
    void SetSeekDescription(const std::string& text) override { seekDescription = text; }
    void SetGameNumberText(const std::string& text) override { gameNumber = text; }
    void SetLoginName(const std::string& name) override { loginName = name; }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowSeeks(const SeekList& seeks) override;

    // Everything this view was given, one text after another.
    std::string Everything() const;

    std::vector<std::string> upper, lower, statuses, seekLines;
    std::string seekDescription, gameNumber, loginName;
    bool expand = false;
};

class RecordingIcsLink : public IcsConnectionPort {
public:
    void Send(const std::string& text) override { sent.push_back(text); }
    void StartLoginTimer(int ms) override {
        timerStarts.push_back(ms);
        timerRunning = true;
    }
    void StopLoginTimer() override { timerRunning = false; }

    std::vector<std::string> sent;
    std::vector<int> timerStarts;
    bool timerRunning = false;
};

// One style-12 line: the start position with the given fields.
std::string Style12Line(int gameNumber, const std::string& white, const std::string& black, int relation,
                        int whiteSeconds, int blackSeconds, const std::string& verbose, const std::string& pretty,
                        char sideToMove = 'W');

}  // namespace quendric::test
