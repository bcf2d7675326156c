/*
 * Keeps the running results of each pairing and derives the printed lines and the test's decision
 * from them. Add is the one place where results change: it updates the score at once, but the pair
 * counts only when the second game of a pair arrives. The other methods compute afresh from those
 * counts on each call, so nothing cached can go stale.
 */
#include "match/MatchTally.h"

#include <algorithm>
#include <cmath>

namespace quendric {

// m_pairs takes its size from the member m_pairings, which is declared and therefore initialised
// earlier; the parameter has been moved from by then.
MatchTally::MatchTally(std::vector<Pairing> pairings, std::vector<std::string> names, std::optional<SprtConfig> sprt)
    : m_pairings(std::move(pairings)), m_names(std::move(names)), m_sprt(sprt), m_pairs(m_pairings.size()) {}

void MatchTally::Add(int pairing, bool firstIsWhite, GameOutcome outcome, int pairKey) {
    // An unknown pairing or a game without a result is dropped whole and does not count as
    // finished.
    if (pairing < 0 || pairing >= static_cast<int>(m_pairs.size()) || outcome == GameOutcome::None) return;
    PairingTally& t = m_pairs[static_cast<std::size_t>(pairing)];
    double points = 0.5;
    if (outcome == GameOutcome::Draw) {
        ++t.score.draws;
    } else if ((outcome == GameOutcome::WhiteWins) == firstIsWhite) {
        // Reached when White won and the first engine had White, or when White did not win and the
        // first engine had Black.
        ++t.score.wins;
        points = 1.0;
    } else {
        ++t.score.losses;
        points = 0.0;
    }
    ++m_finished;
    if (pairKey < 0) return;
    const auto half = t.halfPairs.find(pairKey);
    if (half == t.halfPairs.end()) {
        // Parks the first game's points under the key. The games of a pair may end in either
        // order, and games of other pairs may end in between.
        t.halfPairs[pairKey] = points;
        return;
    }
    // Points run in halves from 0 to 2, so doubling gives the index: a win and a draw make 1.5 and
    // go to slot 3.
    const int index = static_cast<int>(std::lround((half->second + points) * 2.0));
    ++t.pairs[static_cast<std::size_t>(std::clamp(index, 0, 4))];
    // Frees the key: a later game with the same key opens a new pair.
    t.halfPairs.erase(half);
}

std::string MatchTally::ScoreLineOf(int pairing) const {
    const Pairing& p = m_pairings.at(static_cast<std::size_t>(pairing));
    return ScoreLine(m_names.at(static_cast<std::size_t>(p.first)), m_names.at(static_cast<std::size_t>(p.second)),
                     ScoreOf(pairing));
}

std::string MatchTally::EloLineOf(int pairing) const { return EloLine(ScoreOf(pairing)); }

std::optional<double> MatchTally::LlrOf(int pairing) const {
    if (!m_sprt) return std::nullopt;
    const PairCounts& pairs = PairsOf(pairing);
    int paired = 0;
    for (int c : pairs) paired += c;
    // One complete pair is enough to switch to pairs, and games without a finished pair then no
    // longer enter the ratio.
    if (paired > 0) return PentanomialLlr(pairs, m_sprt->elo0, m_sprt->elo1);
    return TrinomialLlr(ScoreOf(pairing), m_sprt->elo0, m_sprt->elo1);
}

std::optional<std::string> MatchTally::SprtLineOf(int pairing) const {
    const auto llr = LlrOf(pairing);
    if (!llr) return std::nullopt;
    return SprtLine(*llr, SprtLimits(m_sprt->alpha, m_sprt->beta));
}

std::optional<std::string> MatchTally::SprtDecision(int pairing) const {
    const auto llr = LlrOf(pairing);
    if (!llr) return std::nullopt;
    const SprtBounds b = SprtLimits(m_sprt->alpha, m_sprt->beta);
    if (*llr >= b.upper) return std::string("H1");
    if (*llr <= b.lower) return std::string("H0");
    return std::nullopt;
}

}  // namespace quendric
