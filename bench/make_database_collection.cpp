// Writes a realistic PGN collection for the database benchmark:
// `make_database_collection FILE GAMES [SEED] [BOOK]`. Each game opens with 8 to 24 plies drawn
// by weight from a Polyglot book (Debian's gnuchess book by default), goes on with random legal
// moves to 40..160 plies, and has players from a pool of 3000 names with Elos, a date, an event,
// a site and a result that leans to the stronger player.
#include "book/PolyglotBook.h"
#include "core/Position.h"
#include "notation/SanMoves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace quendric;

namespace {

struct Player {
    std::string name;
    // The lasting rating; main shifts it by up to 30 points either way for the Elo tags of each
    // game.
    int elo;
};

// Names are put together from 15 * 10 * 10 * 26 = 39000 combinations and not checked for repeats,
// so two of the 3000 players may share a name with different ratings.
std::vector<Player> MakePlayers(std::mt19937& random) {
    const char* first[] = {"Ka", "Mor", "Lin", "Pe", "Sva", "Dra", "Ol", "Tu", "Bri", "Ha", "Jo", "Ri", "Ves", "Ar", "Nu"};
    const char* middle[] = {"ra", "sen", "vic", "ber", "lo", "ti", "mann", "no", "ga", "des"};
    const char* last[] = {"ov", "son", "ez", "ski", "er", "ic", "a", "in", "ek", "ard"};
    std::vector<Player> players;
    std::normal_distribution<double> elo(2000, 300);
    for (int i = 0; i < 3000; ++i) {
        std::string name = std::string(first[random() % 15]) + middle[random() % 10] + last[random() % 10] + ", " +
                           static_cast<char>('A' + random() % 26) + ".";
        // The bell curve has no ends, so the rare draw outside 1000..2850 is pulled back to the
        // nearer limit.
        players.push_back(Player{name, std::clamp(static_cast<int>(elo(random)), 1000, 2850)});
    }
    return players;
}

// Picks book moves and remembers what the book held for each position, because the same opening
// positions come up in game after game and each probe searches the file.
class BookOpenings {
public:
    explicit BookOpenings(const std::string& path) { m_open = m_book.Open(path); }
    bool IsOpen() const { return m_open; }
    // A book move by weight, or none out of book.
    std::optional<Move> Pick(const Position& pos, std::mt19937& random) {
        auto it = m_cache.find(pos.Key());
        // A position without book moves is stored too, as an empty list, so it is not searched for
        // again.
        if (it == m_cache.end()) it = m_cache.emplace(pos.Key(), m_book.Probe(pos)).first;
        const std::vector<BookMove>& moves = it->second;
        int total = 0;
        for (const BookMove& m : moves) total += m.weight;
        // Covers an empty list as well as moves that all weigh nothing, and keeps the remainder
        // below from dividing by zero.
        if (total == 0) return std::nullopt;
        // Each move owns a stretch as long as its weight. With weights 5, 3 and 2 the total is 10;
        // a pick of 6 is not below 5, becomes 1, and 1 is below 3, so the second move is taken.
        int pick = static_cast<int>(random() % static_cast<unsigned>(total));
        for (const BookMove& m : moves) {
            if (pick < m.weight) return m.move;
            pick -= m.weight;
        }
        return std::nullopt;
    }

private:
    PolyglotBook m_book;
    bool m_open = false;
    std::unordered_map<std::uint64_t, std::vector<BookMove>> m_cache;
};

// The movetext and the position it ends in.
std::string PlayGame(BookOpenings& book, std::mt19937& random, Position& pos) {
    pos = Position::Start();
    // At most 24, below the shortest planned length of 40, so the book part cannot outlast the
    // game.
    const int bookPlies = 8 + static_cast<int>(random() % 17);
    const int plies = 40 + static_cast<int>(random() % 121);
    std::string text;
    for (int ply = 0; ply < plies; ++ply) {
        const MoveList legal = pos.LegalMoves();
        // Mate or stalemate ends the game before its planned length; ResultOf then reads the
        // result from the board. It also keeps the random choice below from dividing by zero.
        if (legal.empty()) break;
        std::optional<Move> move;
        // A miss costs only this ply: the next one asks the book again, so a game can come back
        // into it.
        if (ply < bookPlies) move = book.Pick(pos, random);
        if (!move) move = legal[static_cast<int>(random() % static_cast<unsigned>(legal.size()))];
        // White's plies are the even ones: ply 0 writes "1. ", ply 1 no number, ply 2 "2. ".
        if (ply % 2 == 0) text += std::to_string(ply / 2 + 1) + ". ";
        // The notation depends on the position before the move, so it is written before Play. The
        // trailing space lets main append the result directly.
        text += ToSan(pos, *move) + ' ';
        pos.Play(*move);
    }
    return text;
}

// A finished board decides; otherwise the ratings do. For 2200 against 2000 whiteScore is about
// 0.76, which gives 30% draws, about 53% White wins and 17% Black wins.
const char* ResultOf(const Position& end, int whiteElo, int blackElo, std::mt19937& random) {
    if (end.IsCheckmate()) return end.SideToMove() == Color::White ? "0-1" : "1-0";
    if (end.IsStalemate()) return "1/2-1/2";
    const double whiteScore = 1.0 / (1.0 + std::pow(10.0, (blackElo - whiteElo) / 400.0));
    const double r = std::uniform_real_distribution<double>(0, 1)(random);
    if (r < 0.3) return "1/2-1/2";
    // Stretches what is left of r, 0.3 to 1, back to 0 to 1: 0.65 becomes 0.5, a White win when
    // whiteScore is 0.76.
    return (r - 0.3) / 0.7 < whiteScore ? "1-0" : "0-1";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: make_database_collection FILE GAMES [SEED] [BOOK]\n");
        return 2;
    }
    const long games = std::atol(argv[2]);
    // One generator feeds the players and then every game in turn, so adding or dropping a single
    // draw changes all that follows for the same seed.
    std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1u);
    BookOpenings book(argc > 4 ? argv[4] : "/usr/share/games/gnuchess/book.bin");
    if (!book.IsOpen()) std::fprintf(stderr, "make_database_collection: no book, random openings only\n");
    const std::vector<Player> players = MakePlayers(random);
    const char* events[] = {"Club Championship", "City Open", "Rapid Cup", "Masters", "Online Blitz", "League"};
    const char* sites[] = {"Oslo", "Riga", "Lyon", "Porto", "Graz", "Turku", "Cork", "Bari"};
    std::ofstream out(argv[1], std::ios::binary);
    for (long g = 0; g < games; ++g) {
        const Player& white = players[random() % players.size()];
        const Player& black = players[random() % players.size()];
        Position end;
        const std::string moves = PlayGame(book, random, end);
        const int whiteElo = white.elo + static_cast<int>(random() % 61) - 30;
        const int blackElo = black.elo + static_cast<int>(random() % 61) - 30;
        const char* result = ResultOf(end, whiteElo, blackElo, random);
        char date[16];
        // Days stop at 28, so the date exists in every month.
        std::snprintf(date, sizeof date, "%04d.%02d.%02d", 1990 + static_cast<int>(random() % 35),
                      1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28));
        out << "[Event \"" << events[random() % 6] << "\"]\n[Site \"" << sites[random() % 8] << "\"]\n[Date \"" << date
            << "\"]\n[Round \"" << 1 + random() % 9 << "\"]\n[White \"" << white.name << "\"]\n[Black \"" << black.name
            << "\"]\n[Result \"" << result << "\"]\n[WhiteElo \"" << whiteElo << "\"]\n[BlackElo \"" << blackElo
            << "\"]\n\n" << moves << result << "\n\n";
    }
    return out ? 0 : 1;
}
