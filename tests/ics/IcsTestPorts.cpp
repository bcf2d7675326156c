/*
 * Stands in for the game, the window and the server's board lines in chess-server tests, keeping
 * what it is handed for later comparison. Move text is recorded and then also played on the real
 * game, so a test can check both. Board lines are built by filling the given fields into a fixed
 * start position.
 */
#include "tests/ics/IcsTestPorts.h"

#include "core/PieceCode.h"
#include "ics/SeekList.h"
#include "notation/MoveTextPlayer.h"

namespace quendric::test {

void IcsGameBridge::PlayMoveText(const std::string& text, int side) {
    playedTexts.push_back(text);
    // The qualified name reaches the free function; a plain PlayMoveText here would find this
    // two-argument member instead.
    quendric::PlayMoveText(m_game, text, side, Origin::ChessServer);
}

void IcsGameBridge::SetPlayerNames(const std::string& white, const std::string& black) {
    whiteName = white;
    blackName = black;
}

void IcsGameBridge::SetClocks(int white, int black) {
    whiteSeconds = white;
    blackSeconds = black;
}

bool IcsGameBridge::IsEngineSide(int color) const {
    return color == kWhite ? whiteIsEngine : blackIsEngine;
}

void RecordingIcsView::ShowSeeks(const SeekList& seeks) { seekLines = seeks.Lines(); }

std::string RecordingIcsView::Everything() const {
    std::string all = seekDescription + "\n" + gameNumber + "\n" + loginName + "\n";
    for (const auto* list : {&upper, &lower, &statuses, &seekLines})
        for (const std::string& text : *list) all += text + "\n";
    return all;
}

std::string Style12Line(int gameNumber, const std::string& white, const std::string& black, int relation,
                        int whiteSeconds, int blackSeconds, const std::string& verbose, const std::string& pretty,
                        char sideToMove) {
    // Passing "e4" as pretty moves no pawn here: the ranks, castling flags and move number stay
    // fixed.
    return "<12> rnbqkbnr pppppppp -------- -------- -------- -------- PPPPPPPP RNBQKBNR " + std::string(1, sideToMove) +
           " -1 1 1 1 1 0 " + std::to_string(gameNumber) + " " + white + " " + black + " " + std::to_string(relation) +
           " 3 0 39 39 " + std::to_string(whiteSeconds) + " " + std::to_string(blackSeconds) + " 1 " + verbose +
           " (0:00) " + pretty + " 0 0 0";
}

}  // namespace quendric::test
