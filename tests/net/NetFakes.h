#pragma once

// Recording versions of the network side's ports, and one whole program side (game, dispatch,
// peer handler, commands) wired to them.

#include "core/ChessGame.h"
#include "net/NetworkEventSender.h"
#include "net/PeerRecordCodec.h"
#include "net/PeerConnectionPort.h"
#include "net/PeerCommands.h"
#include "net/PeerEventHandler.h"
#include "net/PeerConnections.h"
#include "net/PeerPorts.h"
#include "net/SessionDialogsPort.h"
#include "notation/GameEndJudge.h"
#include "notation/MoveWriter.h"
#include "tests/support/TestPorts.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quendric::test {

class RecordingChannel : public PeerConnectionPort {
public:
    explicit RecordingChannel(std::int32_t id = 0) : id(id) {}
    void SendFrame(const std::uint8_t* record, int length) override { frames.emplace_back(record, record + length); }
    void SendText(const std::string& text) override { texts.push_back(text); }
    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }

    std::int32_t id;
    std::vector<PeerRecord> frames;
    std::vector<std::string> texts;
};

class FakeGameFiles : public PeerGameFilesPort {
public:
    void SetGameTags(const GameTags& values) override { tags = values; ++tagSets; }
    void SetTag(GameTag tag, const std::string& value) override { tags[tag] = value; }
    std::string Tag(GameTag tag) const override { return tags[tag]; }
    void ReadFenPosition(const std::string& fen) override { fens.push_back(fen); }
    void ReadPgn(const std::string& pgn) override { pgnsRead.push_back(pgn); }
    std::string WritePgn() override { return pgnToWrite; }

    GameTags tags;
    int tagSets = 0;
    std::vector<std::string> fens;
    std::vector<std::string> pgnsRead;
    std::string pgnToWrite = "[Event \"?\"]\r\n\r\n1. e4 ";
};

class FakeClocks : public PeerClocksPort {
public:
    void ZeroClocks() override { ++zeroed; }
    void ResetForConnection() override { ++connectionResets; }
    void ApplyPause(bool paused) override { pauses.push_back(paused); }
    int zeroed = 0;
    std::vector<bool> pauses;
    int connectionResets = 0;
};

class FakeEngines : public EnginePort {
public:
    // The record of each event passed (as the peer would be sent it), and who caused it.
    void Dispatch(const GameEvent& event, Origin origin) override {
        passed.push_back(EncodeRecord(event));
        origins.push_back(origin);
    }
    bool IsWinBoard2Side(int color) const override { return color == kWhite ? whiteIsWinboard2 : blackIsWinboard2; }
    void WriteLine(int color, const std::string& line) override { lines.emplace_back(color, line); }
    bool IsEngineSide(int color) const override { return color == kWhite ? whiteIsEngine : blackIsEngine; }
    bool IsAnalyzeOnly(int) const override { return false; }

    std::vector<PeerRecord> passed;
    std::vector<Origin> origins;
    std::vector<std::pair<int, std::string>> lines;
    bool whiteIsWinboard2 = false;
    bool blackIsWinboard2 = false;
    bool whiteIsEngine = false;
    bool blackIsEngine = false;
};

class FakeReplay : public PeerReplayPort {
public:
    void StartReplayTimer() override { ++timerStarts; }
    void SetReplayRunning(bool running) override { state.running = running; }
    void SetReplayStep(int step) override { state.step = step; }
    int timerStarts = 0;
    ReplayState state;
};

class FakeNotices : public PeerNoticesPort {
public:
    void AppendChatLine(const std::string& line) override { chat.push_back(line); }
    void ShowChatWindow() override { ++chatShown; }
    void NotifyReceivedData() override { ++notifications; }
    void HandleIcsText(const std::string& text) override { icsTexts.push_back(text); }
    void AppendIcsConsole(const std::string& text) override { console.push_back(text); }

    std::vector<std::string> chat;
    int chatShown = 0;
    int notifications = 0;
    std::vector<std::string> icsTexts;
    std::vector<std::string> console;
};

// Answers of the session dialogs, in order; a toss answer presses Toss and accepts.
class ScriptedDialogs : public SessionDialogsPort {
public:
    static constexpr int kToss = -1;

    std::optional<ServerInfo> AskServerInfo(bool clientMode) override;
    int AskAccept(const std::string& text, TossGenerator& toss) override;
    void ShowConnectionStatus(const std::string& first, const std::string& second) override {
        statusLines.emplace_back(first, second);
    }
    void ShowObserversList(const std::vector<std::string>& addresses) override { observerLists.push_back(addresses); }

    std::deque<std::optional<ServerInfo>> serverInfos;
    std::deque<int> acceptAnswers;  // colour, 0 for Reject, kToss
    // Runs once inside the next "Accept" dialog, while it is open: what happens meanwhile.
    std::function<void()> whileAccepting;
    std::vector<std::string> acceptTexts;
    std::vector<bool> serverInfoModes;  // true for client mode
    std::vector<std::pair<std::string, std::string>> statusLines;
    std::vector<std::vector<std::string>> observerLists;
};

// One program's network side without sockets: the game's events go to the real
// NetworkEventSender and then to the engines, received records go through the real
// PeerEventHandler.
struct NetSide {
    NetSide();

    // A move as the mouse makes it, by square names, whichever way the board is shown.
    int Move(const std::string& from, const std::string& to);
    // Places a piece in manual editing by square name (the Pick piece answer is given here).
    void Place(const std::string& square, const PieceCode& piece);
    // The 64 letters of the board in normal orientation, rank 8 first, '.' for empty squares.
    std::string Board() const;
    // The letter on a square given by name, '.' when empty.
    char LetterAt(const std::string& square) const;
    // Feeds a record to the peer handler as if it had arrived.
    bool Receive(const PeerRecord& record);

    ScriptedPrompts prompts;
    RecordingDisplay display;
    RecordingHooks hooks;
    FakeGameFiles files;
    FakeClocks clocks;
    FakeEngines engines;
    FakeReplay replay;
    FakeNotices notices;
    PeerConnections links;
    GameEventHub events;
    NetworkEventSender sender;
    ChessGame game;
    GameMoveWriter writer;
    PeerPorts ports;
    PeerEventHandler handler;
    PeerCommands commands;
};

}  // namespace quendric::test
