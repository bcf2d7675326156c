/*
 * Checks the parts of a match one by one, without starting an engine or an event loop: who plays
 * whom, when a game is adjudicated, what is said to and understood from engines, how results add
 * up, and how games are written and openings read. Most tests are tables of literal inputs with
 * the exact output expected. Protocol sessions, adjudicators and tallies carry state from call to
 * call, so the order of the calls inside a test is part of what it checks. The openings tests
 * write their input files into a temporary directory named after the process and remove it at the
 * end.
 */
#include "match/Adjudicator.h"
#include "match/MatchGameRecord.h"
#include "match/MatchOpenings.h"
#include "match/MatchPgn.h"
#include "match/MatchEngineSession.h"
#include "match/MatchSchedule.h"
#include "match/MatchTally.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <tuple>

namespace quendric::test {
namespace {


// Only names, counts and the repeat flag are set, and the rest keeps its defaults. The games count
// is per pairing and round: 2 games and 7 rounds give 14 games. Tests that need a third engine
// resize the list afterwards.
MatchOptions TwoEngines(int games, int rounds, bool repeat) {
    MatchOptions o;
    o.engines.resize(2);
    o.engines[0].name = "A";
    o.engines[1].name = "B";
    o.games = games;
    o.rounds = rounds;
    o.repeat = repeat;
    return o;
}

TEST(MatchScheduleTest, ColoursAlternateAndRepeatedOpeningsShareASlot) {
    // White and black are indices into the engine list; games with the same slot start from the
    // same opening.
    struct Row {
        int white, black, slot;
    };
    struct Case {
        MatchOptions options;
        std::vector<Row> expected;
    };
    // Three engines, one game a round, two rounds: each round holds the pairings 0-1, 0-2 and 1-2,
    // and the second round turns the colours round. Without repeat the six games take six slots.
    MatchOptions three = TwoEngines(1, 2, false);
    three.engines.resize(3);
    // In a gauntlet engine 0 meets each of the others and they do not meet each other, so 1-2 is
    // missing from the expected rows. Two games against each of two opponents make four, and with
    // repeat each two share a slot.
    MatchOptions gauntlet = TwoEngines(2, 1, true);
    gauntlet.engines.resize(3);
    gauntlet.tournament = MatchOptions::Tournament::Gauntlet;
    const Case cases[] = {
        {TwoEngines(4, 1, false), {{0, 1, 0}, {1, 0, 1}, {0, 1, 2}, {1, 0, 3}}},
        {TwoEngines(4, 1, true), {{0, 1, 0}, {1, 0, 0}, {0, 1, 1}, {1, 0, 1}}},
        // An odd count of games per round still alternates over the rounds.
        {TwoEngines(1, 3, false), {{0, 1, 0}, {1, 0, 1}, {0, 1, 2}}},
        {three, {{0, 1, 0}, {0, 2, 1}, {1, 2, 2}, {1, 0, 3}, {2, 0, 4}, {2, 1, 5}}},
        {gauntlet, {{0, 1, 0}, {1, 0, 0}, {0, 2, 1}, {2, 0, 1}}},
        // One game a round with -repeat: the rounds go in pairs.
        {TwoEngines(1, 5, true), {{0, 1, 0}, {1, 0, 0}, {0, 1, 1}, {1, 0, 1}, {0, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        const auto games = WholeSchedule(c.options);
        // The size check is fatal because the loop uses the index of the game to reach into the
        // expected rows.
        ASSERT_EQ(games.size(), c.expected.size());
        for (std::size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(games[i].number, static_cast<int>(i) + 1);
            EXPECT_EQ(games[i].white, c.expected[i].white) << i;
            EXPECT_EQ(games[i].black, c.expected[i].black) << i;
            EXPECT_EQ(games[i].openingSlot, c.expected[i].slot) << i;
        }
    }
}

TEST(MatchScheduleTest, ShardsCoverTheWholeOnceWithoutSplittingPairs) {
    // Three ways to reach the same 14 games: seven rounds of two without and with repeated
    // openings, and fourteen rounds of one where pairs span two rounds.
    for (const auto& [games, rounds, repeat] : {std::tuple{2, 7, false}, std::tuple{2, 7, true}, std::tuple{1, 14, true}}) {
        const auto whole = WholeSchedule(TwoEngines(games, rounds, repeat));  // 14 games, 7 pairs
        // With 20 shards for 14 games some must come out empty, which is allowed.
        for (int count : {1, 2, 3, 5, 14, 20}) {
            SCOPED_TRACE(std::to_string(count) + (repeat ? " repeat" : ""));
            std::set<int> seen;
            std::size_t smallest = whole.size(), largest = 0;
            for (int i = 1; i <= count; ++i) {
                const auto part = ShardOf(whole, i, count);
                smallest = std::min(smallest, part.size());
                largest = std::max(largest, part.size());
                for (const ScheduledGame& g : part) {
                    // The insertion fails when a game turns up in a second shard; together with
                    // the final size check this proves that each game is played exactly once.
                    EXPECT_TRUE(seen.insert(g.number).second) << g.number;
                    // A shard keeps the numbers and slots of the whole schedule. Numbers start at
                    // 1, hence the index less one.
                    EXPECT_EQ(g.openingSlot, whole[static_cast<std::size_t>(g.number - 1)].openingSlot);
                }
                // A shard never ends between the two games of an opening.
                if (!part.empty()) {
                    EXPECT_FALSE(part.back().pairedWithNext) << i;
                }
            }
            EXPECT_EQ(seen.size(), whole.size());
            // Without repeat 14 games in 3 shards split into sizes that differ by at most one,
            // such as 5, 5 and 4. With repeat whole pairs are dealt out: 7 pairs become 3, 2 and
            // 2, that is 6, 4 and 4 games, so a difference of two is as even as it gets.
            EXPECT_LE(largest - smallest, repeat ? 2u : 1u);
        }
    }
    // A shard number beyond the count gives no games.
    EXPECT_TRUE(ShardOf(WholeSchedule(TwoEngines(2, 1, false)), 3, 2).empty());
}

TEST(AdjudicatorTest, ScoresInARowEndTheGame) {
    struct Case {
        const char* what;
        std::optional<DrawAdjudication> draw;
        std::optional<ResignAdjudication> resign;
        int maxMoves;
        std::vector<std::optional<int>> scores;  // mover's scores, White first
        int endsAfter;                           // plies; 0 when it never ends
        std::string reason;
    };
    // From move 3 on, two full moves with both sides within 10 centipawns of level. In the first
    // case the run starts at ply 5, whatever came before it, and is complete at ply 8. An 11 at
    // ply 6 makes it start again at ply 7 and end at ply 10.
    const DrawAdjudication draw{3, 2, 10};
    // Two moves running by the same side at -500 or worse. Only that side's own moves count, so
    // Black's -600 at ply 2 and -500 at ply 4 are in a row although White moved between them.
    const ResignAdjudication resign{2, 500, false};
    // The last flag asks for the winner's agreement as well: White's zeros block the end, while
    // 600 against -600 ends the game at ply 4.
    const ResignAdjudication twoSided{2, 500, true};
    const Case cases[] = {
        {"level scores from move 3", draw, {}, 0, {0, 0, 5, -5, 0, 10, -10, 3}, 8, "Draw by adjudication"},
        {"a missing score breaks the run", draw, {}, 0, {0, 0, 0, 0, 0, std::nullopt, 0, 0, 0}, 0, ""},
        {"a big score breaks the run", draw, {}, 0, {0, 0, 0, 0, 0, 11, 0, 0, 0, 0}, 10, "Draw by adjudication"},
        {"black sees itself lost twice", {}, resign, 0, {0, -600, 0, -500}, 4, "White wins by adjudication"},
        {"white's own loss", {}, resign, 0, {-900, 0, -900}, 3, "Black wins by adjudication"},
        {"not in a row", {}, resign, 0, {0, -600, 0, -400, 0, -600}, 0, ""},
        {"two-sided needs the winner too", {}, twoSided, 0, {0, -600, 0, -600}, 0, ""},
        {"two-sided with both", {}, twoSided, 0, {600, -600, 600, -600}, 4, "White wins by adjudication"},
        {"mate scores count as lost", {}, resign, 0, {0, -kMateCentipawns, 0, -kMateCentipawns}, 4,
         "White wins by adjudication"},
        {"move limit", {}, {}, 2, {0, 0, 0, 0, 0}, 4, "Draw by adjudication: move limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new judge for each case, since it remembers runs of scores between moves.
        Adjudicator judge(c.draw, c.resign, c.maxMoves);
        int endedAt = 0;
        std::string reason;
        for (std::size_t i = 0; i < c.scores.size() && endedAt == 0; ++i) {
            const Color mover = i % 2 == 0 ? Color::White : Color::Black;
            std::optional<MoverScore> score;
            // A missing score stays empty instead of becoming 0, which would count as a level
            // score and keep a draw run alive.
            if (c.scores[i]) score = MoverScore{*c.scores[i]};
            // The judge gets the full move number and the count of plies. For i = 7 that is Black,
            // move 4, ply 8; a limit of 2 moves is therefore reached at ply 4.
            if (const auto end = judge.AfterMove(mover, static_cast<int>(i / 2) + 1, static_cast<int>(i) + 1, score)) {
                endedAt = static_cast<int>(i) + 1;
                reason = end->reason;
            }
        }
        // Games that never end keep 0 and an empty reason, so the same two checks serve them too.
        EXPECT_EQ(endedAt, c.endsAfter);
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(MatchEngineSessionTest, UciAsksForMovesWithTheClocksAndLimits) {
    auto uci = MakeMatchEngineSession(EngineConfig::Protocol::Uci);
    EngineConfig config;
    config.options = {{"Hash", "16"}};
    // The options are followed by isready, so that the engine's readyok tells when they have been
    // taken in.
    EXPECT_EQ(uci->Configure(config), (std::vector<std::string>{"setoption name Hash value 16", "isready"}));
    config.timeControl = *ParseTimeControl("40/60+1");
    // In order: own time, the opponent's time, own increment, the opponent's increment, moves to
    // go. The session has to sort them by colour, so with Black to move the 1000 becomes binc and
    // the 500 winc.
    ClockReading clocks{59000, 61000, 1000, 500, 12};
    // Black to move after one move: its own clock is btime.
    EXPECT_EQ(uci->Go(config, Position::Start(), ReadLine(Position::Start(), "e2e4"), clocks),
              (std::vector<std::string>{"position startpos moves e2e4",
                                        "go wtime 61000 btime 59000 winc 500 binc 1000 movestogo 12"}));
    const Position fromFen = *ReadFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    // The time control is cleared before each new kind, because fields left from the last one
    // would carry over into the next command.
    config.timeControl = {};
    config.timeControl.kind = TimeControl::Kind::PerMove;
    config.timeControl.perMoveMs = 250;
    EXPECT_EQ(uci->Go(config, fromFen, {}, {}),
              (std::vector<std::string>{"position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "go movetime 250"}));
    config.timeControl = {};
    config.depth = 7;
    config.nodes = 5000;
    // Element 0 is the position line, element 1 the go line. Both limits belong in a single go.
    EXPECT_EQ(uci->Go(config, Position::Start(), {}, {})[1], "go depth 7 nodes 5000");
    // The limits must be gone, since the command expected next holds nothing but infinite.
    config.depth = 0;
    config.nodes = 0;
    config.timeControl.kind = TimeControl::Kind::Infinite;
    EXPECT_EQ(uci->Go(config, Position::Start(), {}, {})[1], "go infinite");
}

TEST(MatchEngineSessionTest, XboardTellsOnlyTheMovesTheEngineHasNotSeen) {
    // One session serves the whole test. What it has sent, which features it was told of and
    // whether the engine is in force mode all shape the later expectations, so the steps cannot be
    // reordered.
    auto xb = MakeMatchEngineSession(EngineConfig::Protocol::Xboard);
    EngineConfig config;
    config.timeControl = *ParseTimeControl("40/1:30+2");
    config.depth = 9;
    const Position start = *ReadFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    // Without the setboard feature the position goes in edit mode.
    EXPECT_EQ(xb->NewGame(config, start),
              (std::vector<std::string>{"new", "force", "post", "easy", "level 40 1:30 2", "sd 9", "edit", "#",
                                        "c", "Ke8", "c", "Pe2", "Ke1", ".", "ping 1"}));
    EngineConfig nodes;
    // Xboard has no command for a node limit, so it is put as one second at 4000 nodes per second.
    // The ping number rises with each new game.
    nodes.nodes = 4000;
    EXPECT_EQ(xb->NewGame(nodes, Position::Start()),
              (std::vector<std::string>{"new", "force", "post", "easy", "st 1", "nps 4000", "ping 2"}));
    // Back to the pawn ending, because the last game was set up from the normal start.
    xb->NewGame(config, start);
    // The engine plays Black: the first move in force mode, then go.
    EXPECT_EQ(xb->Go(config, start, ReadLine(start, "e2e4"), {12345, 9990, 0, 0, 0}),
              (std::vector<std::string>{"time 1234", "otim 999", "e2e4", "go"}));
    // After its answer only the opponent's move is sent, which starts its search.
    EXPECT_EQ(xb->Go(config, start, ReadLine(start, "e2e4 e8d8 e1d1"), {1000, 2000, 0, 0, 0}),
              (std::vector<std::string>{"time 100", "otim 200", "e1d1"}));
    // Features: each accepted, usermove used from then on, done ends the handshake.
    const EngineReply reply = xb->Read("feature ping=1 usermove=1 myname=\"Some Engine 1.0\" done=1");
    EXPECT_EQ(reply.kind, EngineReply::Kind::HandshakeDone);
    // The quoted name with its spaces is one value, and done is not among the features accepted.
    EXPECT_EQ(xb->TakeAnswers(), (std::vector<std::string>{"accepted ping", "accepted usermove", "accepted myname"}));
    // In force mode (after a stop) the moves since its own answer go first, then go.
    xb->Stop();
    config.timeControl = {};
    // Without a time control there are no time and otim lines. The move now has the usermove
    // prefix, because the feature was accepted above.
    EXPECT_EQ(xb->Go(config, start, ReadLine(start, "e2e4 e8d8 e1d1 d8e8 d1c1"), {}),
              (std::vector<std::string>{"usermove d1c1", "go"}));
    // An engine that announces setboard is given the position with it.
    xb->Read("feature setboard=1");
    const std::vector<std::string> withSetboard = xb->NewGame(config, *ReadFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"));
    // The ping stays last, so the position is the line before it.
    EXPECT_EQ(withSetboard[withSetboard.size() - 2], "setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
}

TEST(MatchEngineSessionTest, RepliesOfBothProtocolsAndJunk) {
    auto uci = MakeMatchEngineSession(EngineConfig::Protocol::Uci);
    auto xb = MakeMatchEngineSession(EngineConfig::Protocol::Xboard);
    xb->NewGame(EngineConfig{}, Position::Start());  // sends ping 1
    struct Case {
        // Borrowed from the two sessions above, which outlive the table.
        MatchEngineSession* protocol;
        std::string line;
        EngineReply::Kind kind;
        std::string text;
    };
    // The rows run in order on shared sessions. Words must match whole, so "bestmoves" is nothing,
    // while a bare "bestmove" is still a move reply with empty text. Only the pong that answers
    // the ping sent above means ready; "pong 7" does not. A result line is a claim even when its
    // comment speaks of resigning.
    const Case cases[] = {
        {uci.get(), "uciok", EngineReply::Kind::HandshakeDone, ""},
        {uci.get(), "readyok\r", EngineReply::Kind::Ready, ""},
        {uci.get(), "bestmove e7e8q ponder a2a3", EngineReply::Kind::Move, "e7e8q"},
        {uci.get(), "bestmove", EngineReply::Kind::Move, ""},
        {uci.get(), "bestmoves e2e4", EngineReply::Kind::None, ""},
        {uci.get(), "info depth 12 score cp 35 pv e2e4", EngineReply::Kind::Thinking, ""},
        {uci.get(), "info string hello", EngineReply::Kind::None, ""},
        {uci.get(), std::string(100000, 'x'), EngineReply::Kind::None, ""},
        {xb.get(), "move e2e4", EngineReply::Kind::Move, "e2e4"},
        {xb.get(), "1. ... Nf3", EngineReply::Kind::Move, "Nf3"},
        {xb.get(), "pong 1", EngineReply::Kind::Ready, ""},
        {xb.get(), "pong 7", EngineReply::Kind::None, ""},
        {xb.get(), "resign", EngineReply::Kind::Resign, ""},
        {xb.get(), "0-1 {White resigns}", EngineReply::Kind::Claim, "0-1"},
        {xb.get(), "9 -156 12 4000 e2e4 e7e5", EngineReply::Kind::Thinking, ""},
        {xb.get(), "Illegal move: e2e5", EngineReply::Kind::None, ""},
        {xb.get(), "", EngineReply::Kind::None, ""},
        // Padding is no part of a line; a draw offer is no claim.
        {uci.get(), "  bestmove g1f3 \t", EngineReply::Kind::Move, "g1f3"},
        {xb.get(), "\tmove e7e5  ", EngineReply::Kind::Move, "e7e5"},
        {xb.get(), "1/2-1/2 {Draw by repetition}", EngineReply::Kind::Claim, "1/2-1/2"},
        {xb.get(), "1-0 {Black resigns}", EngineReply::Kind::Claim, "1-0"},
        {xb.get(), "offer draw", EngineReply::Kind::None, ""},
        {xb.get(), "feature done=0", EngineReply::Kind::None, ""},
    };
    for (const Case& c : cases) {
        // Cut short because one of the lines is 100000 characters long.
        SCOPED_TRACE(c.line.substr(0, 60));
        const EngineReply reply = c.protocol->Read(c.line);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.text, c.text);
    }
    EXPECT_EQ(uci->Read("bestmove e2e4 ponder e7e5").ponder, "e7e5");
    const EngineReply info = uci->Read("info depth 12 score mate -3 pv e2e4");
    // Both the thinking and its score may be absent, so they are checked before the lines below
    // look inside.
    ASSERT_TRUE(info.thinking && info.thinking->score);
    EXPECT_EQ(info.thinking->score->kind, AnalysisScore::Kind::Mate);
    // A mate score keeps its sign and its distance in moves; it is not turned into centipawns
    // here.
    EXPECT_EQ(info.thinking->score->value, -3);
}

TEST(MatchTallyTest, PairsOfGamesAreCountedFromTheFirstEnginesSide) {
    // Each Add names the pairing, whether its first engine had White, the outcome by colour and
    // the opening slot. The slot is what joins two games into a pair.
    MatchTally tally({{0, 1}}, {"A", "B"}, SprtConfig{0, 10, 0.05, 0.05});
    // Pair 0: A wins with White, draws with Black (1.5); pair 1: A loses both (0); pair 2 open.
    tally.Add(0, true, GameOutcome::WhiteWins, 0);
    tally.Add(0, false, GameOutcome::Draw, 0);
    tally.Add(0, true, GameOutcome::BlackWins, 1);
    // White wins, but A had Black, so this is a loss for A.
    tally.Add(0, false, GameOutcome::WhiteWins, 1);
    tally.Add(0, true, GameOutcome::Draw, 2);
    // One win, two losses and two draws: 1 + 2 x 0.5 = 2 points out of 5 games, or 0.400. The game
    // of the open pair counts here.
    EXPECT_EQ(tally.ScoreLineOf(0), "Score of A vs B: 1 - 2 - 2  [0.400] 5");
    // The five places stand for pair scores of 0, 0.5, 1, 1.5 and 2. Pair 1 falls in the first and
    // pair 0 in the fourth; the open pair is left out.
    EXPECT_EQ(tally.PairsOf(0), (PairCounts{1, 0, 0, 1, 0}));
    // With pairs complete the test is pentanomial.
    EXPECT_DOUBLE_EQ(*tally.LlrOf(0), PentanomialLlr(PairCounts{1, 0, 0, 1, 0}, 0, 10));
    EXPECT_FALSE(tally.SprtDecision(0).has_value());
    // These games are added without a slot, so no pairs form and the test falls back to single
    // wins, losses and draws.
    MatchTally single({{0, 1}}, {"A", "B"}, SprtConfig{0, 10, 0.05, 0.05});
    // Two wins in three, White and Black in turn: the first engine wins games 0, 1, 3, 4, ...
    for (int i = 0; i < 300; ++i) {
        const bool firstWhite = i % 2 == 0;
        const bool firstWins = i % 3 != 2;
        // The outcome is by colour, so it must be turned round when the first engine has Black: at
        // i = 1 it wins with Black, at i = 5 it loses with Black and White wins.
        single.Add(0, firstWhite, firstWins == firstWhite ? GameOutcome::WhiteWins : GameOutcome::BlackWins);
    }
    EXPECT_EQ(single.ScoreOf(0).wins, 200);
    EXPECT_DOUBLE_EQ(*single.LlrOf(0), TrinomialLlr(Score{200, 100, 0}, 0, 10));
    EXPECT_EQ(single.SprtDecision(0), std::optional<std::string>("H1"));
}

TEST(MatchPgnTest, TagsMovesCommentsAndTheEnd) {
    // Black to move at move 40, with 3 half-moves on the clock and White's short castling still
    // open. The numbering and counters expected below all go on from here.
    const Position start = *ReadFen("4k3/8/8/8/8/8/4P3/4K2R b K - 3 40");
    MatchGameRecord game(start);
    game.Play(*ParseCoordinate(game.Current(), "e8d7"), MoveEvaluation{MoveEvaluation::Kind::Centipawns, -35, 18, {}},
              520);
    // A book move has neither evaluation nor time, and its comment is just the word book. The
    // coordinate e1g1 has to come out as O-O.
    game.Play(*ParseCoordinate(game.Current(), "e1g1"), std::nullopt, std::nullopt, true);
    game.Play(*ParseCoordinate(game.Current(), "d7e6"), MoveEvaluation{MoveEvaluation::Kind::Mate, 5, 20, {}}, 1234);
    MatchGameInfo info;
    info.date = "2026.01.02";
    info.round = 7;
    info.white = "A";
    info.black = "B \"quoted\"";
    info.timeControl = "40/60";
    // 3723 seconds: one hour, two minutes and three seconds.
    info.durationMs = 3723000;
    info.end = {GameOutcome::WhiteWins, "Black loses on time", "time forfeit"};
    // The start is not the normal one, hence the FEN and SetUp tags and the opening "40...". The
    // quotes in the name are escaped, and the reason for the end is a comment before the result.
    EXPECT_EQ(MatchGamePgn(game, info, false),
              "[Event \"?\"]\n[Site \"?\"]\n[Date \"2026.01.02\"]\n[Round \"7\"]\n[White \"A\"]\n"
              "[Black \"B \\\"quoted\\\"\"]\n[Result \"1-0\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 3 40\"]\n"
              "[SetUp \"1\"]\n[TimeControl \"40/60\"]\n[PlyCount \"3\"]\n[GameDuration \"01:02:03\"]\n"
              "[Termination \"time forfeit\"]\n\n"
              "40... Kd7 {-0.35/18 0.52s} 41. O-O {book} Ke6 {+M5/20 1.23s}\n{Black loses on time} 1-0\n\n");
    EXPECT_EQ(MatchGamePgn(game, info, true).substr(0, 10), "[Event \"?\"");
    // The short form drops the time control and the comments on moves, but keeps the moves and the
    // result.
    EXPECT_EQ(MatchGamePgn(game, info, true).find("TimeControl"), std::string::npos);
    EXPECT_NE(MatchGamePgn(game, info, true).find("40... Kd7 41. O-O Ke6 1-0\n"), std::string::npos);
    // Three moves without capture or pawn move take the clock from 3 to 6, and Black's two moves
    // take the move number from 40 to 42. Castling used up the last right.
    EXPECT_EQ(MatchGameEpd(game, info), "8/8/4k3/8/8/8/4P3/5RK1 w - - hmvc 6; fmvn 42; c0 \"1-0\";\n");
}

TEST(MatchOpeningsTest, ReadsPgnAndEpdSkippingWhatIsNoOpening) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quendric_openings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Two good positions, a line of junk and a board without kings. The blank line is neither an
    // opening nor counted as skipped.
    std::ofstream(dir / "o.epd") << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 bm e5; id \"x\";\n"
                                    "not a position\n\n8/8/8/8/8/8/8/8 w - -\n4k3/8/8/8/8/8/8/4K2R w K -\n";
    std::ofstream(dir / "o.pgn") << "[Event \"1\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n\n"
                                    "[Event \"2\"]\n[FEN \"bad\"]\n\n1. e4 *\n\n"
                                    "[Event \"3\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n\n1. O-O Kd7 *\n";
    std::string error;
    // The last two values are the plies to keep and the opening to start with, counted from 1.
    OpeningSource epd{(dir / "o.epd").string(), OpeningSource::Format::Epd, false, 1024, 2};
    const auto e = MatchOpenings::Read(epd, 1, error);
    ASSERT_TRUE(e.has_value()) << error;
    EXPECT_EQ(e->Count(), 2u);
    EXPECT_EQ(e->Skipped(), 2);
    // start=2: slot 0 takes the second, slot 1 wraps round to the first.
    EXPECT_EQ(ToFen(e->ForSlot(0).start), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_EQ(e->ForSlot(1).start.SideToMove(), Color::Black);
    OpeningSource pgn{(dir / "o.pgn").string(), OpeningSource::Format::Pgn, false, 3, 1};
    const auto p = MatchOpenings::Read(pgn, 1, error);
    ASSERT_TRUE(p.has_value()) << error;
    EXPECT_EQ(p->Count(), 2u);
    EXPECT_EQ(p->Skipped(), 1);
    EXPECT_EQ(p->ForSlot(0).moves.size(), 3u);  // cut to plies=3
    // The game with the bad FEN is skipped, so slot 1 is the third game, which brings its own
    // start and has fewer plies than the cut.
    EXPECT_TRUE(p->ForSlot(1).setUp);
    EXPECT_EQ(p->ForSlot(1).moves.size(), 2u);
    // Random order: the same slot always gives the same opening, and the order is not fixed.
    OpeningSource random = epd;
    random.random = true;
    const auto r = MatchOpenings::Read(random, 99, error);
    // Openings are told apart by address, which works because ForSlot returns a reference and r
    // stays alive throughout.
    std::set<const Opening*> used;
    for (int slot = 0; slot < 40; ++slot) {
        EXPECT_EQ(&r->ForSlot(slot), &r->ForSlot(slot));
        used.insert(&r->ForSlot(slot));
    }
    // Forty slots over two openings must reach both of them.
    EXPECT_EQ(used.size(), 2u);
    OpeningSource missing{(dir / "none.pgn").string(), OpeningSource::Format::Pgn, false, 8, 1};
    EXPECT_FALSE(MatchOpenings::Read(missing, 1, error).has_value());
    EXPECT_NE(error.find("Could not read"), std::string::npos);
    // A file that can be read but yields no opening is a failure too, with a message of its own.
    std::ofstream(dir / "empty.epd") << "junk\n";
    OpeningSource empty{(dir / "empty.epd").string(), OpeningSource::Format::Epd, false, 8, 1};
    EXPECT_FALSE(MatchOpenings::Read(empty, 1, error).has_value());
    EXPECT_NE(error.find("No opening found"), std::string::npos);
    fs::remove_all(dir);
}

// An openings file that cannot be read says its real reason, and nothing waits for a pipe.
TEST(MatchOpeningsTest, AnOpeningsFileThatCannotBeReadSaysWhy) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quendric_openings_bad_" + std::to_string(::getpid()));
    // This creates the parent directory and, inside it, a directory that bears the name of a game
    // file.
    fs::create_directories(dir / "folder.pgn");
    // Nobody ever writes to this pipe, so opening it for plain reading would block the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.pgn").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"folder.pgn", ": Is a directory"},
        {"missing.pgn", ": No such file or directory"},
        {"pipe.pgn", ": not a regular file"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        std::string error;
        EXPECT_FALSE(MatchOpenings::Read({path, OpeningSource::Format::Pgn, false, 8, 1}, 1, error).has_value());
        // The whole message is compared, path included, so that a general "could not read" is not
        // enough.
        EXPECT_EQ(error, "Could not read " + path + reason);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quendric::test
