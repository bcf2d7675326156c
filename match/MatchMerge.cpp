/*
 * Turns the PGN text of a match's parts into one row per finished game, sorts the rows by round
 * and feeds them to a tally, whose score, Elo and, where there is one, SPRT lines it prints.
 * Pairings are rebuilt from the names and round numbers alone, in two passes over the sorted rows:
 * the first notes who had White in an odd round, the second gives each row its pairing and colour
 * flag. The tally comes after both, since it takes the finished pairings and names.
 */
#include "match/MatchMerge.h"

#include "match/MatchGameRecord.h"
#include "match/MatchTally.h"
#include "match/PgnFileGames.h"
#include "notation/PgnTreeReader.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace quendric {
namespace {

// round stays 0 when the game has no usable Round tag; such a row still counts in the score.
struct ResultRow {
    long round = 0;
    std::string white;
    std::string black;
    GameOutcome outcome = GameOutcome::None;
};

// Gives nothing when a name is missing or the result is "*" or unreadable; the caller counts those
// games as skipped.
std::optional<ResultRow> ReadRow(std::string_view game) {
    ResultRow row;
    const PgnGameParts parts = SplitPgnGame(game);
    for (const auto& [name, value] : parts.tags) {
        if (name == "White") row.white = value;
        else if (name == "Black") row.black = value;
        else if (name == "Result") row.outcome = OutcomeOfResult(value).value_or(GameOutcome::None);
        else if (name == "Round") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character that is no digit, so "12.3" gives 12, while "?"
            // leaves end at the start and the round at 0.
            if (end != value.c_str() && n > 0 && n < 1'000'000'000) row.round = n;
        }
    }
    if (row.white.empty() || row.black.empty() || row.outcome == GameOutcome::None) return std::nullopt;
    return row;
}

}  // namespace

int RunMatchMerge(const MergeOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<ResultRow> rows;
    int skipped = 0;
    for (const std::string& file : options.files) {
        std::string text, error;
        if (!ReadWholeFile(file, text, error)) {
            err << "quendric: " << error << "\n";
            return 1;
        }
        for (std::string_view game : SplitPgnFileGames(text)) {
            if (auto row = ReadRow(game)) rows.push_back(std::move(*row));
            else ++skipped;
        }
    }
    if (rows.empty()) {
        err << "quendric: no finished game in the files\n";
        return 1;
    }
    if (skipped > 0) err << "Warning: " << skipped << " games without a result were left out\n";
    // The sort is stable, so games with equal rounds keep the order of the files, and those with
    // round 0 come first.
    std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) { return a.round < b.round; });
    // The engines in the order they first play, and each pairing's first engine is the White
    // of its first game, as in the match's own schedule.
    std::vector<std::string> names;
    auto indexOf = [&names](const std::string& name) {
        const auto at = std::find(names.begin(), names.end(), name);
        if (at != names.end()) return static_cast<int>(at - names.begin());
        names.push_back(name);
        return static_cast<int>(names.size() - 1);
    };
    // The first engine of a pairing has White in its odd-numbered games (the schedule's first
    // game of a pairing, and every other one after it); a part may lack the very first game.
    std::map<std::pair<int, int>, int> firstOf;
    for (const ResultRow& row : rows) {
        const int w = indexOf(row.white);
        const int b = indexOf(row.black);
        // The smaller index goes first, so both colour orders share one key: White 2 against Black
        // 0 gives (0, 2).
        const auto key = std::minmax(w, b);
        const bool odd = row.round % 2 == 1;
        if (odd && firstOf.count(key) == 0) firstOf[key] = w;
    }
    std::vector<Pairing> pairings;
    std::map<std::pair<int, int>, int> pairingOf;
    std::vector<std::pair<int, bool>> placed;  // pairing, first engine is White
    for (const ResultRow& row : rows) {
        const int w = indexOf(row.white);
        const int b = indexOf(row.black);
        const auto key = std::minmax(w, b);
        auto found = pairingOf.find(key);
        if (found == pairingOf.end()) {
            // The new pairing's index is the list's size before the push below, so the two steps
            // must stay in this order.
            found = pairingOf.emplace(key, static_cast<int>(pairings.size())).first;
            const auto first = firstOf.find(key);
            // With no odd round for this pairing, the White of its earliest row stands in as first
            // engine.
            const int firstEngine = first != firstOf.end() ? first->second : w;
            pairings.push_back({firstEngine, firstEngine == w ? b : w});
        }
        placed.emplace_back(found->second, pairings[static_cast<std::size_t>(found->second)].first == w);
    }
    MatchTally tally(pairings, names, options.sprt);
    // With -repeat, games 2k-1 and 2k of the schedule share an opening.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rounds 1 and 2 give key 0, rounds 3 and 4 give key 1; -1 marks a game with no partner.
        const int pairKey = options.repeat && rows[i].round > 0 ? static_cast<int>((rows[i].round - 1) / 2) : -1;
        tally.Add(placed[i].first, placed[i].second, rows[i].outcome, pairKey);
    }
    for (std::size_t p = 0; p < pairings.size(); ++p) {
        out << tally.ScoreLineOf(static_cast<int>(p)) << "\n" << tally.EloLineOf(static_cast<int>(p)) << "\n";
        if (const auto sprt = tally.SprtLineOf(static_cast<int>(p))) out << *sprt << "\n";
    }
    return 0;
}

}  // namespace quendric
