/*
 * Plays back queued dialog answers and wires a real game, sender and peer handler to recording
 * ports. A local move enters through the game, while a received record enters through the handler,
 * and both act on the same board.
 */
#include "tests/net/NetFakes.h"

#include "net/TossGenerator.h"

#include <utility>

namespace quendric::test {

std::optional<ServerInfo> ScriptedDialogs::AskServerInfo(bool clientMode) {
    serverInfoModes.push_back(clientMode);
    if (serverInfos.empty()) return std::nullopt;
    auto info = serverInfos.front();
    serverInfos.pop_front();
    return info;
}

int ScriptedDialogs::AskAccept(const std::string& text, TossGenerator& toss) {
    acceptTexts.push_back(text);
    // The callback is cleared before it runs, so a nested dialog cannot start it again. It runs
    // ahead of the queue check and may therefore still add the answer used below.
    if (whileAccepting) std::exchange(whileAccepting, nullptr)();
    if (acceptAnswers.empty()) return 0;
    const int answer = acceptAnswers.front();
    acceptAnswers.pop_front();
    if (answer != kToss) return answer;
    AcceptChoice choice;
    choice.Toss(toss);
    return choice.Color();
}

// Members are built in the header's order, not this list's: sender is handed game before game is
// constructed, so its constructor must not use it.
NetSide::NetSide()
    : sender(game, links, notices),
      game(prompts, events, display, hooks),
      writer(game),
      ports{files, clocks, engines, replay, notices},
      handler(game, prompts, display, events, links, ports),
      commands(game, prompts, events, links, ports) {
    events.Add(sender);
    events.Add(engines);
    game.SetMoveTextWriter(&writer);
    // Looks the peer up at each call, so links set or cleared later are noticed.
    hooks.peerLink = [this] { return links.Peer() != nullptr; };
    hooks.replay = &replay.state;
    game.ResetBoard();
}

int NetSide::Move(const std::string& from, const std::string& to) {
    int fromRow, fromCol, toRow, toCol;
    SquareOf(from, fromRow, fromCol);
    SquareOf(to, toRow, toCol);
    return game.PlayMove(quendric::BoardMove{fromRow, fromCol, toRow, toCol, kNoPiece});
}

void NetSide::Place(const std::string& square, const PieceCode& piece) {
    int row, col;
    SquareOf(square, row, col);
    prompts.picks.push_back(piece);
    game.PlacePieceAt(row, col, 0);
}

std::string NetSide::Board() const {
    std::string letters;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const BoardSquare& sq = game.At(r, c);
            letters += sq.m_nLetter > 0 ? static_cast<char>(sq.m_nLetter) : '.';
        }
    return letters;
}

char NetSide::LetterAt(const std::string& square) const {
    int r, c;
    SquareOf(square, r, c);
    // Board() is row by row, so row 6, column 4 is index 6 * 8 + 4 = 52.
    return Board()[static_cast<std::size_t>(r * 8 + c)];
}

bool NetSide::Receive(const PeerRecord& record) {
    return handler.HandlePeerEvent(record.data(), static_cast<int>(record.size()), PeerEventHandler::kRecordMode);
}

}  // namespace quendric::test
