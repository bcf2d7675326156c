/*
 * Finds the games that reach a query's position and sums up the moves played from it. ScanIndex
 * splits the index's game records into contiguous shares, ScanGames takes the first hit of each
 * game in its share, and the joined hits keep the index's order. SearchPosition turns them into
 * matches and, when variations are asked for, replays flagged games that had no hit.
 * ExplorePosition groups the same hits by the code of the next move. A cancelled scan still gives
 * back the hits it had.
 */
#include "database/PositionSearch.h"

#include <algorithm>
#include <map>
#include <thread>

#include "database/GameCodec.h"
#include "notation/SanMoves.h"

namespace quendric {

namespace {

struct IndexHit {
    std::size_t game;  // the record's place in the index
    std::uint64_t position;
};

// An id past the end of the list is refused: with 10 entries in allowed, game 10 is left out.
bool Allowed(const PositionQuery& query, std::uint32_t id) {
    return query.allowed.empty() || (id < query.allowed.size() && query.allowed[id]);
}

bool Cancelled(const SearchControl& control) { return control.cancel != nullptr && control.cancel->load(); }

// The first position of each game in [from, to) with the query's key.
void ScanGames(const PositionIndex& index, const PositionQuery& query, std::uint64_t key, std::size_t from,
               std::size_t to, const SearchControl& control, std::atomic<std::size_t>& done,
               std::vector<IndexHit>& hits) {
    const std::uint32_t high = PositionIndex::KeyHigh(key);
    const std::uint16_t check = PositionIndex::KeyCheck(key);
    const IndexedGame* games = index.Games();
    const std::uint32_t* keys = index.Keys();
    constexpr std::size_t kStep = 4096;
    for (std::size_t start = from; start < to; start += kStep) {
        if (Cancelled(control)) return;
        const std::size_t end = std::min(to, start + kStep);
        for (std::size_t g = start; g < end; ++g) {
            const IndexedGame& game = games[g];
            if (!Allowed(query, game.gameId)) continue;
            const std::uint32_t* k = keys + game.firstPosition;
            for (std::uint32_t p = 0; p < game.positions; ++p) {
                // Bits 16 to 31 of the key take no part. The data array is read only after the
                // high half matches, so a mismatch there costs a single comparison.
                if (k[p] == high && index.DataAt(game.firstPosition + p).check == check) {
                    hits.push_back(IndexHit{g, game.firstPosition + p});
                    break;
                }
            }
        }
        done += end - start;
    }
}

// The index's hits on both cores (control.threads), in the index's order.
std::vector<IndexHit> ScanIndex(const PositionIndex& index, const PositionQuery& query, const SearchControl& control,
                                bool& cancelled) {
    const std::uint64_t key = query.position.Key();
    const std::size_t count = index.GameCount();
    // Each thread beyond the first needs 1024 games: 3000 games allow 3 threads, which the default
    // of 2 cuts to 2. A zero or negative control.threads still gives one.
    const int threads = std::max(1, std::min(control.threads, static_cast<int>(count / 1024) + 1));
    std::vector<std::vector<IndexHit>> parts(static_cast<std::size_t>(threads));
    std::atomic<std::size_t> done{0};
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Neighbouring shares meet without gap or overlap: 5000 games on 3 threads split at
            // 1666 and 3333. Each worker writes only to its own part, so the lists need no lock.
            ScanGames(index, query, key, count * t / threads, count * (t + 1) / threads, control, done, parts[t]);
        });
    // This thread takes the first share and tells the progress as it goes.
    const std::size_t firstEnd = count / threads;
    // Short stretches let progress be told between them; done also holds what the workers have
    // counted by then.
    for (std::size_t from = 0; from < firstEnd; from += 65536) {
        ScanGames(index, query, key, from, std::min(firstEnd, from + 65536), control, done, parts[0]);
        if (control.progress && count > 0) control.progress(static_cast<double>(done.load()) / count);
    }
    // The workers hold references to locals of this function, so they must end before parts is
    // read and before it returns.
    for (std::thread& w : workers) w.join();
    cancelled = Cancelled(control);
    std::vector<IndexHit> hits;
    for (auto& part : parts) hits.insert(hits.end(), part.begin(), part.end());
    return hits;
}

// The code means a move only in the position it was played from, which a hit shares with the
// query. A code that gives the null move counts as no move.
std::optional<Move> NextMove(const Position& pos, std::uint8_t code) {
    if (code == PositionIndex::kNoNextMove) return std::nullopt;
    const Move move = MoveOfCode(pos, code);
    if (move == Move::Null()) return std::nullopt;
    return move;
}

// The first node off the main line whose position is the query's, replayed from the database.
std::optional<PositionMatch> SearchVariations(const GameDatabase& db, std::int64_t id, const Position& target) {
    const std::optional<StoredGame> game = db.ReadGame(id);
    if (!game) return std::nullopt;
    const MoveTree& tree = game->tree;
    const std::vector<int> main = tree.MainLine();
    std::vector<bool> onMain(static_cast<std::size_t>(tree.Size()), false);
    for (int n : main) onMain[static_cast<std::size_t>(n)] = true;
    // Nodes come after their parents, so positions are made in one pass.
    std::vector<Position> positions(static_cast<std::size_t>(tree.Size()));
    std::vector<int> plies(static_cast<std::size_t>(tree.Size()), 0);
    positions[0] = tree.Start();
    const std::uint64_t key = target.Key();
    for (int n = 1; n < tree.Size(); ++n) {
        const MoveNode& node = tree.Node(n);
        Position pos = positions[static_cast<std::size_t>(node.parent)];
        if (node.nullMove) PlayNullMove(pos);
        else pos.Play(node.move);
        plies[static_cast<std::size_t>(n)] = plies[static_cast<std::size_t>(node.parent)] + 1;
        positions[static_cast<std::size_t>(n)] = pos;
        // Main-line nodes are left to the index scan. Here the whole 64-bit key is compared, and
        // the first match in node order wins, which need not be the one with the fewest plies.
        if (onMain[static_cast<std::size_t>(n)] || pos.Key() != key) continue;
        PositionMatch match{id, plies[static_cast<std::size_t>(n)], std::nullopt, true};
        if (!node.children.empty() && !tree.Node(node.children[0]).nullMove) match.next = tree.Node(node.children[0]).move;
        return match;
    }
    return std::nullopt;
}

}  // namespace

PositionSearchResult SearchPosition(const GameDatabase& db, const PositionIndex& index, const PositionQuery& query,
                                    const SearchControl& control) {
    PositionSearchResult result;
    if (!query.position.Problem().empty()) return result;
    const std::vector<IndexHit> hits = ScanIndex(index, query, control, result.cancelled);
    for (const IndexHit& hit : hits) {
        const IndexedGame& game = index.Games()[hit.game];
        // A game's positions lie in ply order from firstPosition, so a hit at 512 in a game that
        // starts at 500 is ply 12.
        result.matches.push_back(PositionMatch{game.gameId, static_cast<int>(hit.position - game.firstPosition),
                                               NextMove(query.position, index.DataAt(hit.position).nextMove), false});
    }
    if (!query.inVariations || result.cancelled) return result;
    // Games already matched on their main line are not replayed, which keeps to one match per
    // game. The list is indexed by game id and grows to the highest id matched.
    std::vector<bool> found;
    for (const PositionMatch& m : result.matches) {
        if (found.size() <= static_cast<std::size_t>(m.gameId)) found.resize(static_cast<std::size_t>(m.gameId) + 1);
        found[static_cast<std::size_t>(m.gameId)] = true;
    }
    for (std::size_t g = 0; g < index.GameCount() && !Cancelled(control); ++g) {
        const IndexedGame& game = index.Games()[g];
        if (!(game.flags & PositionIndex::kHasVariations) || !Allowed(query, game.gameId)) continue;
        if (game.gameId < found.size() && found[game.gameId]) continue;
        if (std::optional<PositionMatch> m = SearchVariations(db, game.gameId, query.position)) result.matches.push_back(*m);
    }
    result.cancelled = Cancelled(control);
    // Variation matches were added after all the main-line ones, so the two runs are brought into
    // id order here.
    std::sort(result.matches.begin(), result.matches.end(),
              [](const PositionMatch& a, const PositionMatch& b) { return a.gameId < b.gameId; });
    return result;
}

ExplorerTable ExplorePosition(const PositionIndex& index, const PositionQuery& query, const SearchControl& control) {
    ExplorerTable table;
    if (!query.position.Problem().empty()) return table;
    const std::vector<IndexHit> hits = ScanIndex(index, query, control, table.cancelled);
    struct Sums {
        ExplorerMove row;
        std::int64_t eloSum = 0, eloCount = 0;
    };
    std::map<std::uint8_t, Sums> byCode;
    for (const IndexHit& hit : hits) {
        // Games that end here count in the total but in no row, so the rows can add up to less.
        ++table.games;
        const std::uint8_t code = index.DataAt(hit.position).nextMove;
        if (code == PositionIndex::kNoNextMove) continue;
        const IndexedGame& game = index.Games()[hit.game];
        Sums& sums = byCode[code];
        ExplorerMove& row = sums.row;
        ++row.games;
        row.whiteWins += game.result == 1;
        row.blackWins += game.result == 2;
        row.draws += game.result == 3;
        for (const std::uint16_t elo : {game.whiteElo, game.blackElo})
            if (elo > 0) {
                sums.eloSum += elo;
                ++sums.eloCount;
            }
        if (game.year > 0) {
            // Zero stands for no year yet, so the first known year must replace it; min alone
            // would stay at 0.
            row.firstYear = row.firstYear == 0 ? game.year : std::min<int>(row.firstYear, game.year);
            row.lastYear = std::max<int>(row.lastYear, game.year);
        }
    }
    for (auto& [code, sums] : byCode) {
        const std::optional<Move> move = NextMove(query.position, code);
        if (!move) continue;
        sums.row.move = *move;
        sums.row.san = ToSan(query.position, *move);
        // Adding half the count rounds to the nearest whole: 4801 over 2 ratings gives 4802 / 2 =
        // 2401.
        sums.row.averageElo = sums.eloCount > 0 ? static_cast<int>((sums.eloSum + sums.eloCount / 2) / sums.eloCount) : 0;
        table.moves.push_back(sums.row);
    }
    std::stable_sort(table.moves.begin(), table.moves.end(),
                     [](const ExplorerMove& a, const ExplorerMove& b) {
                         return a.games != b.games ? a.games > b.games : a.san < b.san;
                     });
    return table;
}

}  // namespace quendric
