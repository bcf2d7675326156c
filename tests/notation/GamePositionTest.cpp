// The game's own rules against Position: in seeded random games, the moves the game allows and
// the moves Position generates are the same set at every ply, and the two stay in the same
// position move after move (castling rights, en passant square and counters included). The
// position built from the game's board and flags is the one the game's FEN line reads as, and
// is refused for the same reason, after moves, take-backs and pieces placed by hand alike.
#include "notation/FenPosition.h"
#include "notation/GamePosition.h"
#include "notation/PositionFen.h"
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The position the game's FEN line reads as, with the reason when the reader refuses it: what
// CurrentPosition must give whatever the board, the flags and the counters are.
std::optional<Position> ReadFromTheFenLine(const ChessGame& game, std::string* problem) {
    const int played = game.HistoryIndex() + 1;
    char side = ((game.StartColor() == kBlack) != (played % 2 == 1)) ? 'b' : 'w';
    return ReadFen(WritePosition(game, PositionFormat::Fen, side, false, false), problem);
}

// Returns whether the position is playable.
bool ExpectAsTheFenLineGives(const ChessGame& game, const std::string& where) {
    std::string problem = "untouched", fenProblem = "untouched";
    const std::optional<Position> pos = CurrentPosition(game, &problem);
    const std::optional<Position> fromFen = ReadFromTheFenLine(game, &fenProblem);
    EXPECT_EQ(pos.has_value(), fromFen.has_value()) << where << ": " << fenProblem;
    EXPECT_EQ(problem, fenProblem) << where;
    if (!pos || !fromFen) return false;
    EXPECT_EQ(ToFen(*pos), ToFen(*fromFen)) << where;
    EXPECT_EQ(*pos, *fromFen) << where;
    EXPECT_EQ(pos->Key(), fromFen->Key()) << where;
    return true;
}

// Picks with a seeded linear congruential step.
struct Dice {
    unsigned state;
    unsigned Roll(unsigned sides) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % sides;
    }
};

// One random legal move of the game, an en passant capture whenever there is one.
void PlayRandomMove(TestGame& t, const Position& pos, Dice& dice) {
    const quendric::MoveList legal = pos.LegalMoves();
    Move move = legal[static_cast<int>(dice.Roll(static_cast<unsigned>(legal.size())))];
    for (Move m : legal)
        if (pos.IsEnPassantCapture(m)) move = m;
    ASSERT_EQ(t.game.PlayMove(ToBoardMove(move)), 0) << ToFen(pos);
}

TEST(GamePosition, TheGamesPositionIsTheOneItsFenLineGives) {
    // Set-up starts: Black to move, some castling rights gone, counters going on, an en passant
    // field the game does not keep.
    const char* starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R b KQkq - 4 9",
        "r3k2r/p6p/8/8/8/8/P6P/R3K2R w Kq - 12 30",
        "4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 50",
        "r3k3/1P6/8/8/8/8/6p1/4K2R b Kq - 0 1",
    };
    int plies = 0, refused = 0, enPassants = 0, blackToMove = 0, rightsDropped = 0;
    for (unsigned seed = 1; seed <= 80; ++seed) {
        TestGame t;
        ReadFenPosition(t.game, starts[seed % (sizeof starts / sizeof *starts)]);
        Dice dice{seed * 2654435761u};
        for (int step = 0; step < 120; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            const bool playable = ExpectAsTheFenLineGives(t.game, where);
            if (HasFailure()) return;
            const std::optional<Position> pos = CurrentPosition(t.game);
            if (playable) {
                enPassants += pos->EnPassant().IsValid();
                blackToMove += pos->SideToMove() == Color::Black;
                // Rights the flags still give whose king or rook is gone.
                rightsDropped += pos->Castling() != GameCastlingRights(t.game);
            }
            refused += !playable;
            // Now and then, and whenever no move can be made, a piece is placed by hand: kings
            // and rooks leave home or come back, a board without a king or with a pawn on the
            // last rank is made and mended.
            if (!playable && dice.Roll(2) == 0) {
                t.game.TakeBack(false);
            } else if (!playable || pos->LegalMoves().empty() || dice.Roll(8) == 0) {
                const char letters[] = "KkQqRrBbNnPpQqRrBbNnPp....";
                const char letter = letters[dice.Roll(sizeof letters - 1)];
                t.game.PlaceChosenPiece(static_cast<int>(dice.Roll(8)), static_cast<int>(dice.Roll(8)),
                                        letter == '.' ? kEmptyPiece : PieceFromLetter(letter));
            } else if (dice.Roll(10) == 0 && t.game.HistoryIndex() >= 0) {
                t.game.TakeBack(false);
            } else {
                PlayRandomMove(t, *pos, dice);
                if (HasFailure()) return;
                ++plies;
            }
        }
    }
    std::printf("%d plies, %d positions refused, %d with en passant, %d Black to move, %d castling rights dropped\n",
                plies, refused, enPassants, blackToMove, rightsDropped);
    EXPECT_GT(plies, 3000);
    EXPECT_GT(refused, 100);
    EXPECT_GT(enPassants, 20);
    EXPECT_GT(blackToMove, 1000);
    EXPECT_GT(rightsDropped, 100);
}

// Counters past what a FEN holds are refused for the reason the FEN reader gives.
TEST(GamePosition, CountersNoFenHoldsAreRefusedForTheReadersReason) {
    struct Case {
        const char* fen;
        std::vector<std::pair<std::string, std::string>> moves;
        const char* problem;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R b - - 0 999999", {{"e8", "e7"}},
         "move number '1000000' is not a number from 1"},
        {"4k3/8/8/8/8/8/8/4K2R w - - 999999 7", {{"h1", "h2"}}, "halfmove clock '1000000' is not a number"},
    };
    for (const Case& c : cases) {
        TestGame t;
        ReadFenPosition(t.game, c.fen);
        ASSERT_TRUE(ExpectAsTheFenLineGives(t.game, c.fen));
        for (const auto& [from, to] : c.moves) ASSERT_EQ(t.Move(from, to), 0) << c.fen;
        std::string problem;
        EXPECT_FALSE(CurrentPosition(t.game, &problem).has_value()) << c.fen;
        EXPECT_EQ(problem, c.problem);
        ExpectAsTheFenLineGives(t.game, c.fen);
    }
}

// With the turn chosen by hand the moves no longer alternate from the start colour: the FEN
// line names the side by the count of moves, and a double step of the other side leaves no en
// passant square there.
TEST(GamePosition, ADoubleStepAfterTheTurnWasChosenByHand) {
    TestGame t;
    ASSERT_TRUE(t.game.IsEditing());
    t.prompts.answers = {Answer::No};  // "Black turn - No"
    t.game.PlayerTurn();
    ASSERT_EQ(t.Move("d7", "d5"), 0);
    ASSERT_TRUE(ExpectAsTheFenLineGives(t.game, "after d7d5"));
    EXPECT_FALSE(CurrentPosition(t.game)->EnPassant().IsValid());
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    ASSERT_EQ(t.Move("d5", "d4"), 0);
    ASSERT_EQ(t.Move("c2", "c4"), 0);
    ExpectAsTheFenLineGives(t.game, "after c2c4");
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
