// The game's own rules against Position: in seeded random games, the moves the game allows and
// the moves Position generates are the same set at every ply, and the two stay in the same
// position move after move (castling rights, en passant square and counters included).
#include "notation/GamePosition.h"
#include "notation/PositionFen.h"
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace quendric::test {
namespace {

using SquarePair = std::pair<int, int>;  // from and to square indexes, promotions folded

std::set<SquarePair> MovesTheGameAllows(ChessGame& game) {
    std::set<SquarePair> allowed;
    for (int fr = 0; fr < 8; ++fr)
        for (int fc = 0; fc < 8; ++fc) {
            if (game.At(fr, fc).m_nColor != game.TurnColor()) continue;
            for (int tr = 0; tr < 8; ++tr)
                for (int tc = 0; tc < 8; ++tc) {
                    const BoardMove move{fr, fc, tr, tc, kNoPiece};
                    if (game.IsLegalMove(move)) allowed.insert({ToMove(move).from().index(), ToMove(move).to().index()});
                }
        }
    return allowed;
}

std::set<SquarePair> MovesThePositionGenerates(const Position& pos) {
    std::set<SquarePair> generated;
    for (Move m : pos.LegalMoves()) generated.insert({m.from().index(), m.to().index()});
    return generated;
}

// The Position the game keeps its pieces in, completed with the game's other fields, is the
// position the game stands at: same pieces, same bitboards and the same key kept move by move.
void ExpectPiecesKeptRight(const ChessGame& game, const std::string& where) {
    const std::optional<Position> stands = CurrentPosition(game);
    ASSERT_TRUE(stands.has_value()) << where;
    Position kept = game.Pieces();
    kept.SetSideToMove(stands->SideToMove());
    kept.SetCastling(stands->Castling());
    kept.SetEnPassant(stands->EnPassant());
    kept.SetHalfmoveClock(stands->HalfmoveClock());
    kept.SetFullmoveNumber(stands->FullmoveNumber());
    EXPECT_EQ(kept, *stands) << where;
    EXPECT_EQ(kept.Key(), stands->Key()) << where;
    for (Color color : {Color::White, Color::Black})
        for (PieceType type : {PieceType::Pawn, PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen,
                               PieceType::King})
            EXPECT_EQ(kept.Pieces(color, type), stands->Pieces(color, type)) << where;
}

TEST(GamePosition, RandomGamesAgreeWithTheGamesRulesAtEveryPly) {
    int plies = 0, promotions = 0, castlings = 0, enPassants = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        TestGame t;
        unsigned state = seed * 2654435761u;
        for (int ply = 0; ply < 200; ++ply) {
            std::string problem;
            std::optional<Position> pos = CurrentPosition(t.game, &problem);
            ASSERT_TRUE(pos.has_value()) << problem;
            ASSERT_EQ(pos->SideToMove() == Color::White, t.game.TurnColor() == kWhite);
            ASSERT_EQ(MovesThePositionGenerates(*pos), MovesTheGameAllows(t.game))
                << "seed " << seed << " at " << ToFen(*pos);
            const quendric::MoveList legal = pos->LegalMoves();
            if (legal.empty()) break;
            state = state * 1103515245u + 12345u;
            Move move = legal[static_cast<int>((state >> 8) % static_cast<unsigned>(legal.size()))];
            // En passant chances are rare in random play: take one when it comes, half the time.
            for (Move m : legal)
                if (pos->IsEnPassantCapture(m) && (state & 0x10000)) move = m;
            promotions += move.promotion() != PieceType::None;
            castlings += pos->IsCastling(move);
            enPassants += pos->IsEnPassantCapture(move);
            ASSERT_EQ(t.game.PlayMove(ToBoardMove(move)), 0) << ToFen(*pos);
            pos->Play(move);
            const std::optional<Position> shown = CurrentPosition(t.game);
            ASSERT_TRUE(shown.has_value());
            ASSERT_EQ(ToFen(*pos), ToFen(*shown)) << "seed " << seed;
            ++plies;
            if (pos->IsInsufficientMaterial()) break;
        }
        // Back to the start: every take-back puts the pieces (a captured one, the rook of a
        // castling, the pawn of a promotion) back into the Position as well.
        for (int back = 0; t.game.HistoryIndex() >= 0 && back < 400; ++back) {
            t.game.TakeBack(false);
            ExpectPiecesKeptRight(t.game, "seed " + std::to_string(seed) + " taken back to " +
                                              std::to_string(t.game.HistoryIndex()));
            if (HasFailure()) return;
        }
    }
    // The random walks must have reached the special moves for the comparison to mean much.
    std::printf("%d plies, %d promotions, %d castlings, %d en passant captures\n", plies, promotions, castlings, enPassants);
    EXPECT_GT(plies, 10000);
    EXPECT_GT(promotions, 0);
    EXPECT_GT(castlings, 0);
    EXPECT_GT(enPassants, 0);
}

TEST(GamePosition, TheEnPassantChanceOfTheGameIsThePositions) {
    TestGame t;
    PlayAll(t, {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}});
    const std::optional<Position> pos = CurrentPosition(t.game);
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->EnPassant(), Square::Parse("d6"));
    const Move exd6(*Square::Parse("e5"), *Square::Parse("d6"));
    EXPECT_TRUE(pos->IsLegal(exd6));
    EXPECT_TRUE(t.game.IsLegalMove(ToBoardMove(exd6)));
}

TEST(GamePosition, MovesConvertBothWays) {
    const BoardMove e2e4{6, 4, 4, 4, kNoPiece};
    EXPECT_EQ(ToMove(e2e4), Move(*Square::Parse("e2"), *Square::Parse("e4")));
    const BoardMove promotion{1, 0, 0, 1, kKnight};
    const Move typed = ToMove(promotion);
    EXPECT_EQ(typed, Move(*Square::Parse("a7"), *Square::Parse("b8"), PieceType::Knight));
    const BoardMove back = ToBoardMove(typed);
    EXPECT_EQ(std::make_tuple(back.fromRow, back.fromCol, back.toRow, back.toCol, back.promotion),
              std::make_tuple(1, 0, 0, 1, static_cast<int>(kKnight)));
}

TEST(GamePosition, ABoardWithoutAKingIsNoPosition) {
    TestGame t;
    t.SetPosition("8/8/8/8/8/8/8/4K3", kWhite, "-");
    std::string problem;
    EXPECT_FALSE(CurrentPosition(t.game, &problem).has_value());
    EXPECT_EQ(problem, "Black has no king");
}

}  // namespace
}  // namespace quendric::test
