#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"

#include <string>

namespace quendric {

// SAN of record index, from what the record stored when the move was made.
std::string WriteSan(const ChessGame& game, int index);
// Coordinate text of record index for the engines: e2e4, e7e8q.
std::string WriteCoordinateMove(const ChessGame& game, int index);
// Whether record index is Black's move: the history alternates from the side to move at its start.
bool IsBlackMove(const ChessGame& game, int index);
// The fullmove number of record index, counted on from the start position's number.
int FullmoveNumber(const ChessGame& game, int index);
// The move number text that opens record index: "%d. " for a White move, "%d... " for a Black
// one; without the space in the PGN mail format.
std::string MoveNumberText(const ChessGame& game, int index, bool pgnMailFormat);

// The game's move texts for the status line and the move list.
class GameMoveWriter : public MoveTextWriterPort {
public:
    explicit GameMoveWriter(const ChessGame& game) : m_game(game) {}
    void SetPgnMailFormat(bool on) { m_bPgnMailFormat = on; }
    bool PgnMailFormat() const { return m_bPgnMailFormat; }
    std::string MoveText(int index) const override { return WriteSan(m_game, index); }
    std::string MoveListLine(int index) const override;
    Position PositionOf(const ChessGame& game) const override;
    std::string San(const Position& before, Move move) const override;

private:
    const ChessGame& m_game;
    bool m_bPgnMailFormat = false;
};

}  // namespace quendric
