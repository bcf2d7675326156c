#pragma once

#include "core/PieceCode.h"

#include <cstdint>
#include <string>

namespace quendric {

// Bits of the state flags word kept with every move record.
enum StateFlagBit : std::uint32_t {
    kFlagWhiteRookHMoved = 1u << 0,
    kFlagWhiteRookAMoved = 1u << 1,
    kFlagBlackRookHMoved = 1u << 2,
    kFlagBlackRookAMoved = 1u << 3,
    kFlagWhiteKingMoved = 1u << 4,
    kFlagBlackKingMoved = 1u << 5,
    kFlagCheck = 1u << 6,
    kFlagCastling = 1u << 7,
    kFlagPromotion = 1u << 8,
    kFlagEnPassant = 1u << 9,
    kFlagNeedFile = 1u << 10,
    kFlagNeedRank = 1u << 11,
    // The move mates (kFlagCheck is set as well).
    kFlagMate = 1u << 12,
};

constexpr std::size_t kMaxCommentLength = 1023;

// One half-move of the history (or one placement of manual editing), in normal coordinates.
struct MoveRecord {
    std::int32_t used = 1;
    PieceCode moved;
    std::int32_t fromRow = 0;
    std::int32_t fromCol = 0;
    std::string comment;
    std::string statusText;
    // The piece that stood on the destination; for a promotion the piece the pawn became.
    PieceCode destination;
    std::int32_t toRow = 0;
    std::int32_t toCol = 0;
    std::uint32_t flags = 0;
    std::int32_t halfmoveCount = 0;
    // For a capturing promotion, the piece that was taken (destination holds the new piece),
    // so that Undo can put it back.
    PieceCode promotionCapture;

    // Writes the eleven numbers of a move and empties both texts and the halfmove count.
    void Write(const PieceCode& movedPiece, int fr, int fc, const PieceCode& dest, int tr, int tc) {
        used = 1;
        moved = movedPiece;
        fromRow = fr;
        fromCol = fc;
        destination = dest;
        toRow = tr;
        toCol = tc;
        comment.clear();
        statusText.clear();
        halfmoveCount = 0;
        promotionCapture = kEmptyPiece;
    }
    bool Has(StateFlagBit bit) const { return (flags & bit) != 0; }
    void SetComment(const std::string& text) { comment = text.substr(0, kMaxCommentLength); }
};

}  // namespace quendric
