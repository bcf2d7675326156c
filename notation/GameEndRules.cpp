#include "notation/GameEndRules.h"

#include <algorithm>

namespace quendric {

namespace {

// How often now's position stood on the board since the last irreversible move, this time
// included. Only every second position has the same side to move.
int Repetitions(const Position& now, const std::vector<std::uint64_t>& lineKeys) {
    if (lineKeys.empty()) return 0;
    const std::uint64_t key = lineKeys.back();
    if (key == 0) return 0;
    const std::size_t reach = std::min<std::size_t>(static_cast<std::size_t>(std::max(now.HalfmoveClock(), 0)),
                                                    lineKeys.size() - 1);
    int count = 1;
    for (std::size_t back = 2; back <= reach; back += 2)
        if (lineKeys[lineKeys.size() - 1 - back] == key) ++count;
    return count;
}

}  // namespace

std::optional<RulesEnd> JudgeByRules(const Position& now, const std::vector<std::uint64_t>& lineKeys) {
    if (now.IsCheckmate()) return RulesEnd::Checkmate;
    if (now.IsStalemate()) return RulesEnd::Stalemate;
    if (now.IsInsufficientMaterial()) return RulesEnd::InsufficientMaterial;
    if (now.HalfmoveClock() >= 100) return RulesEnd::FiftyMoves;
    if (Repetitions(now, lineKeys) >= 3) return RulesEnd::Repetition;
    return std::nullopt;
}

bool HasMatingMaterial(const Position& position, Color color) {
    if (position.IsInsufficientMaterial()) return false;
    using bitboards::Bitboard;
    const Bitboard own = position.Pieces(color) & ~position.Pieces(color, PieceType::King);
    if (own == 0) return false;
    const Bitboard other = position.Pieces(~color) & ~position.Pieces(~color, PieceType::King);
    const Bitboard minors = position.Pieces(color, PieceType::Knight) | position.Pieces(color, PieceType::Bishop);
    // A lone minor piece mates only with the other side's pieces in its king's way.
    return !(other == 0 && own == minors && bitboards::PopCount(own) == 1);
}

}  // namespace quendric
