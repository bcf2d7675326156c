// Reads 10,000 annotated games (variations, comments, glyphs, board marks and clocks) into move
// trees, and the same games with their main lines only, and prints both times and their ratio
// (goal: at most 1.3). The games are random legal games, written by the tree writer.
#include "bench/MedianTime.h"
#include "core/Position.h"
#include "notation/MoveTree.h"
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/SanMoves.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace quendric;

namespace {

constexpr int kGames = 10000;

// A random legal move, or none when the game is over.
bool RandomMove(const Position& pos, std::mt19937& rng, Move& move) {
    const MoveList moves = pos.LegalMoves();
    if (moves.empty()) return false;
    move = moves[static_cast<int>(rng() % static_cast<unsigned>(moves.size()))];
    return true;
}

// Random moves from node for at most plies half-moves, the first of them not `avoid` (so that a
// variation never joins the line it branches from); the last node reached.
int PlayOn(MoveTree& tree, int node, Position pos, int plies, std::mt19937& rng, Move avoid) {
    for (int i = 0; i < plies; ++i) {
        Move move;
        if (!RandomMove(pos, rng, move)) break;
        if (i == 0 && move == avoid && (!RandomMove(pos, rng, move) || move == avoid)) break;
        node = tree.AddCheckedMove(node, move, false, ToSan(pos, move));
        pos.Play(move);
    }
    return node;
}

const char* const kWords[] = {"the", "knight", "is", "better", "here", "than", "on", "its", "old", "square", "and",
                              "White", "keeps", "a", "small", "edge", "after", "exchanges", "in", "centre"};

std::string Sentence(std::mt19937& rng) {
    std::string text;
    const int words = 4 + static_cast<int>(rng() % 8);
    for (int i = 0; i < words; ++i) text += std::string(i ? " " : "") + kWords[rng() % 20];
    return text;
}

// The main line of a tree with its comments, glyphs and marks, without the variations.
MoveTree WithoutVariations(const MoveTree& tree) {
    MoveTree line;
    line.SetGameComment(tree.GameComment());
    int at = MoveTree::kRoot;
    for (int n : tree.MainLine()) {
        const MoveNode& node = tree.Node(n);
        at = line.AddCheckedMove(at, node.move, node.nullMove, node.san);
        line.Node(at).commentAfter = node.commentAfter;
        line.Node(at).nags = node.nags;
        line.Node(at).marks = node.marks;
    }
    return line;
}

// One game: a main line of 60 to 100 half-moves with annotations, the same without its
// variations, and the same main line bare.
void MakeGame(std::mt19937& rng, std::string& annotated, std::string& commented, std::string& plain) {
    MoveTree tree, bare;
    Position pos = Position::Start();
    int node = MoveTree::kRoot, bareNode = MoveTree::kRoot;
    const int plies = 60 + static_cast<int>(rng() % 41);
    tree.SetGameComment(Sentence(rng));
    for (int ply = 0; ply < plies; ++ply) {
        Move move;
        if (!RandomMove(pos, rng, move)) break;
        const std::string san = ToSan(pos, move);
        // Now and then a variation of a few moves, one in three with a second one beside it.
        if (ply % 20 == 7) {
            Move other;
            if (RandomMove(pos, rng, other) && other != move) {
                Position side = pos;
                const int first = tree.AddCheckedMove(node, other, false, ToSan(pos, other));
                side.Play(other);
                const int end = PlayOn(tree, first, side, 2 + static_cast<int>(rng() % 5), rng, Move::Null());
                tree.Node(end).commentAfter = Sentence(rng);
                if (rng() % 3 == 0) PlayOn(tree, node, pos, 3, rng, move);
            }
        }
        const int next = tree.AddCheckedMove(node, move, false, san);
        // AddCheckedMove keeps the first child first: the main move goes there.
        tree.MakeMainLine(next);
        node = next;
        bareNode = bare.AddCheckedMove(bareNode, move, false, san);
        MoveNode& n = tree.Node(node);
        n.marks.clockMs = 300000 - ply * 1500;
        if (ply % 6 == 3) n.commentAfter = Sentence(rng);
        if (ply % 7 == 2) n.nags.push_back(static_cast<std::uint8_t>(1 + rng() % 6));
        if (ply % 15 == 4) n.marks.arrows.push_back({'G', move.from(), move.to()});
        if (ply % 15 == 9) n.marks.squares.push_back({'R', move.to()});
        pos.Play(move);
    }
    tree.SetResult("*");
    annotated = WritePgnMovetext(tree);
    commented = WritePgnMovetext(WithoutVariations(tree));
    plain = WritePgnMovetext(bare);
}

int CountMoves(const std::vector<std::string>& texts) {
    int moves = 0;
    for (const std::string& t : texts) moves += ReadPgnMovetext(Position::Start(), t).tree.Size() - 1;
    return moves;
}


struct GameSet {
    const char* name;
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    int moves = 0;
    double ms = 0;
};

}  // namespace

int main() {
    std::mt19937 rng(20261217);
    GameSet plain{"without annotations", std::vector<std::string>(kGames)};
    GameSet commented{"with comments, glyphs and marks only", std::vector<std::string>(kGames)};
    GameSet annotated{"annotated, variations included", std::vector<std::string>(kGames)};
    for (std::size_t i = 0; i < kGames; ++i)
        MakeGame(rng, annotated.texts[i], commented.texts[i], plain.texts[i]);

    // The sets take turns, round after round, so that a busy machine slows them alike; each
    // set's median round counts.
    int sink = 0;
    const std::vector<GameSet*> sets{&plain, &commented, &annotated};
    std::vector<std::vector<double>> rounds(sets.size());
    for (int round = 0; round < 5; ++round)
        for (std::size_t s = 0; s < sets.size(); ++s)
            rounds[s].push_back(bench::MedianMs(1, [] {}, [&] {
                for (const std::string& t : sets[s]->texts) sink += ReadPgnMovetext(Position::Start(), t).tree.Size();
            }));
    for (std::size_t s = 0; s < sets.size(); ++s) {
        GameSet* set = sets[s];
        std::sort(rounds[s].begin(), rounds[s].end());
        set->ms = rounds[s][rounds[s].size() / 2];
        for (const std::string& t : set->texts) set->bytes += t.size();
        set->moves = CountMoves(set->texts);
        std::printf("%d games %-38s %5.1f MB %8d moves %6.0f ms (%.2f us a move)\n", kGames, set->name,
                    static_cast<double>(set->bytes) / 1e6, set->moves, set->ms, set->ms * 1000 / set->moves);
    }
    std::printf("annotated / bare: %.2f (goal: at most 1.3); per move %.2f\n", annotated.ms / plain.ms,
                (annotated.ms / annotated.moves) / (plain.ms / plain.moves));
    std::printf("comments, glyphs and marks only / bare: %.2f\n", commented.ms / plain.ms);
    return sink == 0 ? 1 : 0;
}
