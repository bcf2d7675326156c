#include "tests/net/NetFakes.h"

#include "net/TossGenerator.h"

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
    if (acceptAnswers.empty()) return 0;
    const int answer = acceptAnswers.front();
    acceptAnswers.pop_front();
    if (answer != kToss) return answer;
    AcceptChoice choice;
    choice.Toss(toss);
    return choice.Color();
}

NetSide::NetSide()
    : dispatcher(game, links, engines, notices),
      game(prompts, dispatcher, display, hooks),
      writer(game),
      ports{files, clocks, engines, replay, notices},
      handler(game, prompts, display, dispatcher, links, ports),
      commands(game, prompts, dispatcher, links, ports) {
    game.SetMoveTextWriter(&writer);
    game.ResetBoard();
}

namespace {

// The displayed row and column of a square name, whichever way the board is turned.
void DisplayedSquare(const ChessGame& game, const std::string& name, int& row, int& col) {
    SquareOf(name, row, col);
    if (game.m_bFlipped) {
        row = 7 - row;
        col = 7 - col;
    }
}

}  // namespace

int NetSide::Move(const std::string& from, const std::string& to) {
    int fromRow, fromCol, toRow, toCol, x, y;
    DisplayedSquare(game, from, fromRow, fromCol);
    DisplayedSquare(game, to, toRow, toCol);
    game.SquarePoint(toRow, toCol, x, y);
    game.LiftPiece(fromRow, fromCol);
    return game.DropPiece(0, x, y);
}

void NetSide::Place(const std::string& square, const Piece& piece) {
    int row, col, x, y;
    DisplayedSquare(game, square, row, col);
    game.SquarePoint(row, col, x, y);
    prompts.picks.push_back(piece);
    game.PlacePiece(0, x, y);
}

std::string NetSide::Board() const {
    std::string letters;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const Square& sq = game.m_bFlipped ? game.At(7 - r, 7 - c) : game.At(r, c);
            letters += sq.m_nLetter > 0 ? static_cast<char>(sq.m_nLetter) : '.';
        }
    return letters;
}

char NetSide::LetterAt(const std::string& square) const {
    int r, c;
    SquareOf(square, r, c);
    return Board()[static_cast<std::size_t>(r * 8 + c)];
}

bool NetSide::Receive(const GameEvent& record) {
    return handler.HandlePeerEvent(record.data(), static_cast<int>(record.size()), PeerEventHandler::kRecordMode);
}

}  // namespace quendric::test
