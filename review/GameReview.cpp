/*
 * Replays the game, pairs each position with a score and judges each move by the scores before and
 * after it. PlayablePositions fixes how far the moves can be played, ReviewGame walks them ply by
 * ply, and Summarise counts the verdicts and averages each side. Scores stay in White's view
 * throughout and are turned to the mover only where a percentage is needed. The list of scores
 * must stay one longer than the list of reviewed moves, or the averages come back empty.
 */
#include "review/GameReview.h"

#include <algorithm>

#include "notation/SanMoves.h"
#include "review/GameAccuracy.h"
#include "review/WinChances.h"

namespace quendric {

namespace {

// The positions before each playable move, and the one after the last playable move.
std::vector<Position> PlayablePositions(const ReviewRequest& request) {
    // Entry i is the position before move i. An empty result means the start itself is unusable;
    // fewer than moves + 1 entries means a move was illegal.
    std::vector<Position> positions;
    if (!request.start.Problem().empty()) return positions;
    positions.push_back(request.start);
    for (const Move move : request.moves) {
        Position next = positions.back();
        if (!next.IsLegal(move)) break;
        next.Play(move);
        positions.push_back(next);
    }
    return positions;
}

// The figure of a position: the engine's, or the board's own where the game is over.
std::optional<EngineScore> ScoreOf(const ReviewRequest& request, const std::vector<Position>& positions,
                                   std::size_t index) {
    // A supplied figure wins over the board's own. In a checkmate the side to move is the one
    // mated, hence the test for Black.
    if (index < request.analyses.size() && request.analyses[index]) return request.analyses[index]->score;
    const Position& pos = positions[index];
    if (pos.IsCheckmate()) return EngineScore::MatedOnBoard(pos.SideToMove() == Color::Black);
    if (pos.IsStalemate()) return EngineScore::Centipawns(0);
    return std::nullopt;
}

// The pointer leads into the request and is good only as long as that lives.
const PositionAnalysis* AnalysisOf(const ReviewRequest& request, std::size_t index) {
    return index < request.analyses.size() && request.analyses[index] ? &*request.analyses[index] : nullptr;
}

bool SideAsked(const ReviewOptions& options, Color side) {
    return side == Color::White ? options.white : options.black;
}

// The engine's move and the start of its line, cut where a move is not legal; empty when the
// engine gave no playable move.
std::vector<Move> BetterLine(const PositionAnalysis& analysis, const Position& before, int plies) {
    // A line that does not start with the engine's best move is not used; the best move then
    // stands alone.
    std::vector<Move> wanted;
    if (!analysis.line.empty() && analysis.line.front() == analysis.best)
        wanted = analysis.line;
    else
        wanted.push_back(analysis.best);
    std::vector<Move> line;
    Position pos = before;
    for (const Move move : wanted) {
        if (static_cast<int>(line.size()) >= plies || move.IsNull() || !pos.IsLegal(move)) break;
        line.push_back(move);
        pos.Play(move);
    }
    return line;
}

// For a mate won or lost the sentence takes the place of the judgement's name.
std::string VerdictText(const MoveVerdict& verdict) {
    switch (verdict.reason) {
    case JudgementReason::MateCreated: return "Checkmate is now unavoidable.";
    case JudgementReason::MateLost: return "Lost forced checkmate sequence.";
    case JudgementReason::WinningChances: break;
    }
    return std::string(JudgementName(verdict.judgement)) + ".";
}

// The better move for a mistake or a blunder, and the remark that names it.
void AddAdvice(MoveReview& review, const PositionAnalysis* analysis, const Position& before,
               int plies) {
    // The verdict must be set before this is called. An inaccuracy gets its remark but no better
    // move.
    review.remark = VerdictText(*review.verdict);
    if (review.verdict->judgement == Judgement::Inaccuracy || !analysis) return;
    // At least one ply is asked for, so the better move is named even when variationPlies is 0.
    std::vector<Move> line = BetterLine(*analysis, before, std::max(1, plies));
    // When the engine's own choice was played there is nothing better to name.
    if (line.empty() || line.front() == review.move) return;
    review.betterSan = ToSan(before, line.front());
    review.remark += " " + review.betterSan + " was best.";
    review.betterLine = std::move(line);
}

void Count(SideSummary& summary, const MoveReview& review) {
    if (!review.verdict) return;
    switch (review.verdict->judgement) {
    case Judgement::Inaccuracy: ++summary.inaccuracies; break;
    case Judgement::Mistake: ++summary.mistakes; break;
    case Judgement::Blunder: ++summary.blunders; break;
    }
}

// Moves that were not judged are passed on as not counted rather than left out, which keeps moves
// and scores in step.
void Summarise(GameReview& review, const std::vector<EngineScore>& scores) {
    std::vector<ScoredMove> scored;
    scored.reserve(review.moves.size());
    for (const MoveReview& move : review.moves) {
        scored.push_back({move.mover, move.judged});
        Count(move.mover == Color::White ? review.white : review.black, move);
    }
    const SideAccuracies accuracies = GameAccuracies(scores, scored);
    review.white.accuracy = accuracies.white;
    review.black.accuracy = accuracies.black;
    review.white.averageCentipawnLoss = AverageCentipawnLoss(scores, scored, Color::White);
    review.black.averageCentipawnLoss = AverageCentipawnLoss(scores, scored, Color::Black);
}

}  // namespace

GameReview ReviewGame(const ReviewRequest& request) {
    GameReview review;
    const ReviewOptions& options = request.options;
    const std::vector<Position> positions = PlayablePositions(request);
    const std::size_t first = static_cast<std::size_t>(std::max(0, options.firstPly));
    if (positions.empty()) {
        review.stoppedAtPly = 0;
        return review;
    }
    // With 6 moves and 4 positions, moves 0 to 2 were playable and the review stops at ply 3, the
    // illegal move.
    if (positions.size() < request.moves.size() + 1) review.stoppedAtPly = static_cast<int>(positions.size()) - 1;
    // No playable move lies at or after the first ply asked for, so the summaries stay empty.
    if (first + 1 >= positions.size()) return review;

    std::vector<EngineScore> scores;
    std::optional<EngineScore> before = ScoreOf(request, positions, first);
    if (!before) {
        review.stoppedAtPly = static_cast<int>(first);
        return review;
    }
    scores.push_back(*before);
    for (std::size_t ply = first; ply + 1 < positions.size(); ++ply) {
        const std::optional<EngineScore> after = ScoreOf(request, positions, ply + 1);
        // Leaves the loop rather than the function, so the moves reviewed so far are still
        // summarised. This ply replaces any later stop noted above.
        if (!after) {
            review.stoppedAtPly = static_cast<int>(ply);
            break;
        }
        MoveReview move;
        move.ply = static_cast<int>(ply);
        move.move = request.moves[ply];
        move.mover = positions[ply].SideToMove();
        move.scoreAfter = *after;
        move.book = ply < request.book.size() && request.book[ply];
        move.judged = !move.book && SideAsked(options, move.mover);
        if (move.book) move.remark = "Book.";
        if (move.judged) {
            const bool byWhite = move.mover == Color::White;
            const double winBefore = WinPercent(scores.back());
            const double winAfter = WinPercent(*after);
            // Percentages are White's, so Black's are the rest to 100: 60 before and 45 after are
            // 40 and 55 for Black. JudgeMove is given the mover and does its own turning.
            move.accuracy = MoveAccuracy(byWhite ? winBefore : 100 - winBefore, byWhite ? winAfter : 100 - winAfter);
            move.verdict = JudgeMove(scores.back(), *after, move.mover);
            // The analysis at ply belongs to the position before the move, so its best move is the
            // alternative to the one played.
            if (move.verdict) AddAdvice(move, AnalysisOf(request, ply), positions[ply], options.variationPlies);
        }
        // Done for book and unjudged moves too, as the next move takes its score before from here.
        scores.push_back(*after);
        review.moves.push_back(std::move(move));
    }
    Summarise(review, scores);
    return review;
}

}  // namespace quendric
