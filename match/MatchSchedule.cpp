/*
 * Lays out the whole match as a flat list of games and cuts it into shards. The pairings come
 * first, then rounds, pairings and games are nested in that order, which fixes the number, colours
 * and opening slot of each game from the options alone. Shards are cut from the finished list, so
 * a game keeps its number and opening in whichever shard it lands.
 */
#include "match/MatchSchedule.h"

namespace quendric {

// Four engines give six pairs in a round-robin and three in a gauntlet, with engine 0 in each of
// the three. Fewer than two engines give none.
std::vector<Pairing> Pairings(const MatchOptions& options) {
    std::vector<Pairing> pairs;
    const int n = static_cast<int>(options.engines.size());
    if (options.tournament == MatchOptions::Tournament::Gauntlet) {
        for (int j = 1; j < n; ++j) pairs.push_back({0, j});
    } else {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) pairs.push_back({i, j});
    }
    return pairs;
}

std::vector<ScheduledGame> WholeSchedule(const MatchOptions& options) {
    std::vector<ScheduledGame> games;
    const std::vector<Pairing> pairings = Pairings(options);
    const std::vector<Pairing>& pairs = pairings;
    int number = 0;
    int slot = 0;
    for (int round = 0; round < options.rounds; ++round) {
        for (int p = 0; p < static_cast<int>(pairs.size()); ++p) {
            for (int g = 0; g < options.games; ++g) {
                ScheduledGame game;
                game.number = ++number;
                game.pairing = p;
                // Colours alternate within a pairing over the rounds too, also for odd -games.
                const bool firstIsWhite = (round * options.games + g) % 2 == 0;
                // With three games a round, round 0 ends with the first engine as White (game 2),
                // and round 1 starts at 3, which is odd, so the second has White.
                game.white = firstIsWhite ? pairs[p].first : pairs[p].second;
                game.black = firstIsWhite ? pairs[p].second : pairs[p].first;
                if (options.repeat && options.games == 1) {
                    // One game a round: the rounds go in pairs, each pair's pairing from one opening.
                    const int pairs = static_cast<int>(pairings.size());
                    // With three pairings, rounds 0 and 1 use slots 0 to 2, and rounds 2 and 3 use
                    // slots 3 to 5.
                    game.openingSlot = (round / 2) * pairs + p;
                    // The two games are neighbours in the list only when there is a single
                    // pairing. A last round without a partner is not marked either.
                    game.pairedWithNext = pairs == 1 && round % 2 == 0 && round + 1 < options.rounds;
                } else {
                    const bool paired = options.repeat && g + 1 < options.games && g % 2 == 0;
                    game.pairedWithNext = paired;
                    game.openingSlot = slot;
                    // The slot stays for the second game of a pair. With -repeat and five games,
                    // games 0 and 1 share a slot, 2 and 3 the next, and 4 has its own.
                    if (!paired) ++slot;
                }
                games.push_back(game);
            }
        }
    }
    return games;
}

std::vector<ScheduledGame> ShardOf(const std::vector<ScheduledGame>& whole, int index, int count) {
    // Units are single games, or pairs where a game is paired with the next.
    std::vector<std::pair<std::size_t, std::size_t>> units;  // [begin, end)
    for (std::size_t i = 0; i < whole.size();) {
        const std::size_t size = whole[i].pairedWithNext && i + 1 < whole.size() ? 2 : 1;
        units.emplace_back(i, i + size);
        i += size;
    }
    // An index outside 1 to count gives an empty shard.
    if (count < 1 || index < 1 || index > count) return {};
    const std::size_t total = units.size();
    // Each shard starts where the one before it ends, so rounding down loses no unit: 10 units in
    // 3 shards give 0 to 3, 3 to 6 and 6 to 10, the end excluded.
    const std::size_t from = total * static_cast<std::size_t>(index - 1) / static_cast<std::size_t>(count);
    const std::size_t to = total * static_cast<std::size_t>(index) / static_cast<std::size_t>(count);
    std::vector<ScheduledGame> part;
    for (std::size_t u = from; u < to; ++u)
        for (std::size_t i = units[u].first; i < units[u].second; ++i) part.push_back(whole[i]);
    return part;
}

}  // namespace quendric
