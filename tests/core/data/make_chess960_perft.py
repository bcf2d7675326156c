#!/usr/bin/env python3
"""Writes chess960_perft.txt: leaf counts of the 960 start positions and of some mid-game
positions with castling rights, as Debian's stockfish counts them.

    python3 make_chess960_perft.py [/usr/games/stockfish] > chess960_perft.txt

Each line is "label|Shredder-FEN|count at depth 1 2 3 ...". A start position's label is its
number; depth 5 is counted for a fixed sample of 100 of them and for the mid-game positions.
The start positions are laid out here on their own, from the numbering's rule, so that the
program's layout is checked against a second one.
"""
import random
import subprocess
import sys

# Mid-game positions with castling rights on both wings, from the field's Chess960 perft list.
MIDGAME = [
    "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
    "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9",
    "b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9",
    "qbbnnrkr/2pp2pp/p7/1p2pp2/8/P3PP2/1PPP1KPP/QBBNNR1R w hf - 0 9",
    "1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR w HFhf - 0 9",
    "qnbnr1kr/ppp1b1pp/4p3/3p1p2/8/2NPP3/PPP1BPPP/QNB1R1KR w HEhe - 1 9",
    "q1bnrkr1/ppppp2p/2n2p2/4b1p1/2NP4/8/PPP1PPPP/QNB1RRKB w ge - 1 9",
    "qbn1brkr/ppp1p1p1/2n4p/3p1p2/P7/6PP/QPPPPP2/1BNNBRKR w HFhf - 0 9",
    "qnnbbrkr/1p2ppp1/2pp3p/p7/1P5P/2NP4/P1P1PPP1/Q1NBBRKR w HFhf - 0 9",
    "qn1rbbkr/ppp2p1p/1n1pp1p1/8/3P4/P6P/1PP1PPPK/QNNRBB1R w hd - 2 9",
]

KNIGHTS = [(0, 1), (0, 2), (0, 3), (0, 4), (1, 2), (1, 3), (1, 4), (2, 3), (2, 4), (3, 4)]


def back_rank(number):
    rank = [None] * 8
    number, light = divmod(number, 4)
    rank[2 * light + 1] = "B"
    number, dark = divmod(number, 4)
    rank[2 * dark] = "B"
    number, queen = divmod(number, 6)
    free = [f for f in range(8) if rank[f] is None]
    rank[free[queen]] = "Q"
    free = [f for f in range(8) if rank[f] is None]
    for k in KNIGHTS[number]:
        rank[free[k]] = "N"
    for f, piece in zip([f for f in range(8) if rank[f] is None], "RKR"):
        rank[f] = piece
    return "".join(rank)


def start_fen(number):
    rank = back_rank(number)
    rooks = "".join(chr(ord("A") + f) for f in range(7, -1, -1) if rank[f] == "R")
    return f"{rank.lower()}/pppppppp/8/8/8/8/PPPPPPPP/{rank} w {rooks}{rooks.lower()} - 0 1"


def counts(engine, jobs):
    """jobs: (fen, depth) pairs; returns the node counts in the same order."""
    commands = ["uci", "setoption name UCI_Chess960 value true"]
    for fen, depth in jobs:
        commands += [f"position fen {fen}", f"go perft {depth}"]
    commands.append("quit")
    out = subprocess.run([engine], input="\n".join(commands) + "\n", capture_output=True,
                         text=True, check=True).stdout
    nodes = [int(line.split(":")[1]) for line in out.splitlines() if line.startswith("Nodes searched:")]
    if len(nodes) != len(jobs):
        sys.exit(f"stockfish answered {len(nodes)} counts for {len(jobs)} questions")
    return nodes


def main():
    engine = sys.argv[1] if len(sys.argv) > 1 else "/usr/games/stockfish"
    deep = set(random.Random(960).sample(range(960), 100))
    rows = [(str(n), start_fen(n), 5 if n in deep else 4) for n in range(960)]
    rows += [(f"mid{i + 1}", fen, 5) for i, fen in enumerate(MIDGAME)]
    jobs = [(fen, d) for _, fen, top in rows for d in range(1, top + 1)]
    nodes = iter(counts(engine, jobs))
    for label, fen, top in rows:
        print(f"{label}|{fen}|" + " ".join(str(next(nodes)) for _ in range(top)))


if __name__ == "__main__":
    main()
