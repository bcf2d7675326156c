/*
 * Shows the chess game to the engines as FEN and coordinate moves, and plays their move texts back
 * into it. Board rows count down from rank 8 and columns up from the a-file, so e2 is row 6,
 * column 4. SideToMove decides the colour written into the FEN. The engine-side and analyse-only
 * flags are kept here, while names go to the game's tags and comments to its move records.
 */
#include "engine/GameForEngines.h"

#include "notation/FenPosition.h"
#include "notation/MoveTextPlayer.h"
#include "notation/MoveWriter.h"

namespace quendric {

namespace {

bool IsFile(char ch) { return ch >= 'a' && ch <= 'h'; }
bool IsRank(char ch) { return ch >= '1' && ch <= '8'; }


// Tests the shape only, not whether the move is legal: e7e8q and e7e8Q pass, Nf3 and O-O do not.
// The length test comes first because the next line reads four characters.
bool IsCoordinateMove(const std::string& text) {
    if (text.size() != 4 && text.size() != 5) return false;
    if (!IsFile(text[0]) || !IsRank(text[1]) || !IsFile(text[2]) || !IsRank(text[3])) return false;
    return text.size() == 4 || std::string("qrbnQRBN").find(text[4]) != std::string::npos;
}

// The square a pawn push such as "e4" moves from, as the move-text reader finds it.
bool PawnPushOrigin(const ChessGame& game, const std::string& text, int side, int& row, int& col) {
    if (!IsFile(text[0]) || !IsRank(text[1])) return false;
    // White's pawns come from higher rows. For e4 the target is row 4, so e3 (row 5) is tried
    // first and then e2 (row 6).
    const int step = side == kWhite ? 1 : -1;
    col = text[0] - 'a';
    row = '8' - text[1] + step;
    if (row < 0 || row > 7) return false;
    // The nearest occupied square ends the search whatever its colour; the caller checks whose
    // piece it is.
    if (game.At(row, col).IsOccupied()) return true;
    row += step;
    return row >= 0 && row <= 7 && game.At(row, col).IsOccupied();
}

bool OwnPieceOn(const ChessGame& game, int row, int col, int side) {
    return game.At(row, col).m_nColor == side;
}

}  // namespace

GameForEngines::GameForEngines(ChessGame& game, GameClock& clock, GameEventPort& events, GameDisplayPort& display,
                               GameTags& tags)
    : m_game(game), m_clock(clock), m_events(events), m_display(display), m_tags(tags) {}

int GameForEngines::SideToMove() const {
    // With a peer the turn value is the local colour; the may-move flag says whose turn it is.
    if (!m_game.PeerConnected()) return m_game.TurnColor();
    // With White as the local colour and the may-move flag off, this gives Black.
    return m_game.MayMove() ? m_game.TurnColor() : OtherColor(m_game.TurnColor());
}

// Trailing blanks and line ends are cut because the port promises FEN without a line end.
std::string GameForEngines::CurrentFen() const {
    char side = SideToMove() == kWhite ? 'w' : 'b';
    std::string fen = WritePosition(m_game, PositionFormat::Fen, side, false, false);
    while (!fen.empty() && (fen.back() == '\n' || fen.back() == '\r' || fen.back() == ' ')) fen.pop_back();
    return fen;
}

std::vector<std::string> GameForEngines::MovesSoFar(bool& movesKnown) const {
    std::vector<std::string> moves;
    movesKnown = true;
    for (int i = 0; i <= m_game.HistoryIndex(); ++i) {
        const MoveRecord& record = m_game.Record(i);
        // A record that starts and ends on one square is no move but a placement. The whole list
        // is given up then, since later moves could not be replayed without it. At history index
        // -1 the list is empty and still counts as known.
        if (record.fromRow == record.toRow && record.fromCol == record.toCol) {
            movesKnown = false;
            return {};
        }
        moves.push_back(WriteCoordinateMove(m_game, i));
    }
    return moves;
}

std::string GameForEngines::CurrentMoveText() const {
    if (m_game.HistoryIndex() < 0) return {};
    return WriteCoordinateMove(m_game, m_game.HistoryIndex());
}

// Coordinate moves go straight to the board, and all other text goes to the move-text reader. Both
// ways carry the engine's origin, which lets listeners tell its own move from another player's.
bool GameForEngines::PlayEngineMove(const std::string& text, int side) {
    if (side != kWhite && side != kBlack) return false;
    if (IsCoordinateMove(text)) {
        BoardMove move;
        // For e2e4 this gives row 6, column 4 to row 4, column 4.
        move.fromRow = '8' - text[1];
        move.fromCol = text[0] - 'a';
        move.toRow = '8' - text[3];
        move.toCol = text[2] - 'a';
        // An engine may move only pieces of its own colour, so a move naming the opponent's piece
        // is refused before it reaches the game.
        if (!OwnPieceOn(m_game, move.fromRow, move.fromCol, side)) return false;
        if (text.size() == 5) {
            // Setting bit 0x20 makes the letter lower case. IsCoordinateMove has let through only
            // q, r, b and n, so the default case is the knight.
            switch (text[4] | 0x20) {
                case 'q': move.promotion = kQueen; break;
                case 'r': move.promotion = kRook; break;
                case 'b': move.promotion = kBishop; break;
                default: move.promotion = kKnight; break;
            }
        }
        // PlayMove returns 0 for a move that was made, the reverse of the true returned here.
        return m_game.PlayMove(move, Origin::Engine(side)) == 0;
    }
    // A two-character text names only the target square, so the piece it would move is looked up
    // first and must belong to this side.
    if (text.size() == 2) {
        int row = 0, col = 0;
        if (!PawnPushOrigin(m_game, text, side, row, col) || !OwnPieceOn(m_game, row, col, side)) return false;
    }
    return PlayMoveText(m_game, text, side, Origin::Engine(side));
}

// A number that is neither colour reads as false here, and the setter below ignores it.
bool GameForEngines::IsEngineSide(int color) const {
    return color == kWhite ? m_whiteIsEngine : color == kBlack && m_blackIsEngine;
}

void GameForEngines::SetEngineSide(int color, bool on) {
    if (color == kWhite) m_whiteIsEngine = on;
    else if (color == kBlack) m_blackIsEngine = on;
}

bool GameForEngines::IsAnalyzeOnly(int color) const {
    return color == kWhite ? m_whiteAnalyzeOnly : color == kBlack && m_blackAnalyzeOnly;
}

void GameForEngines::SetAnalyzeOnly(int color, bool on) {
    if (color == kWhite) m_whiteAnalyzeOnly = on;
    else if (color == kBlack) m_blackAnalyzeOnly = on;
}

// Before the first move the history index is negative: there is no record to read, so the comment
// is empty, and the setter drops what it is given.
std::string GameForEngines::CurrentMoveComment() const {
    const int index = m_game.HistoryIndex();
    return index >= 0 ? m_game.Record(index).comment : std::string();
}

void GameForEngines::SetCurrentMoveComment(const std::string& comment) {
    const int index = m_game.HistoryIndex();
    if (index >= 0) m_game.Record(index).SetComment(comment);
}

void GameForEngines::SetPlayerName(int color, const std::string& name) {
    if (color == kWhite) m_tags[GameTag::White] = name;
    else if (color == kBlack) m_tags[GameTag::Black] = name;
}

}  // namespace quendric
