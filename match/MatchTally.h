#pragma once
// The results of a match counted by pairing: wins, losses and draws of the pairing's first
// engine, the pairs of games played from one opening with colours swapped, and the printed
// lines of the score, the Elo estimate and the sequential test.
#include "match/MatchGameRecord.h"
#include "match/MatchOptions.h"
#include "match/MatchSchedule.h"
#include "match/MatchStats.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

class MatchTally {
public:
    MatchTally(std::vector<Pairing> pairings, std::vector<std::string> names, std::optional<SprtConfig> sprt);

    // A finished game; pairKey >= 0 joins the two games of one opening played twice.
    void Add(int pairing, bool firstIsWhite, GameOutcome outcome, int pairKey = -1);

    const Score& ScoreOf(int pairing) const { return m_pairs.at(pairing).score; }
    const PairCounts& PairsOf(int pairing) const { return m_pairs.at(pairing).pairs; }
    int Finished() const { return m_finished; }
    std::size_t PairingCount() const { return m_pairings.size(); }

    std::string ScoreLineOf(int pairing) const;
    std::string EloLineOf(int pairing) const;
    // Nothing without -sprt. Pentanomial once pairs of games are complete, else trinomial.
    std::optional<std::string> SprtLineOf(int pairing) const;
    std::optional<double> LlrOf(int pairing) const;
    // "H0" or "H1" once the ratio has left its bounds.
    std::optional<std::string> SprtDecision(int pairing) const;

private:
    struct PairingTally {
        Score score;
        PairCounts pairs{};
        std::map<int, double> halfPairs;  // the first game's points of a pair, until the second ends
    };
    std::vector<Pairing> m_pairings;
    std::vector<std::string> m_names;
    std::optional<SprtConfig> m_sprt;
    std::vector<PairingTally> m_pairs;
    int m_finished = 0;
};

}  // namespace quendric
