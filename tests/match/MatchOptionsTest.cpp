/*
 * Checks how command-line text becomes match settings, first for time controls alone and then for
 * whole lines cut into words. Accepted input is compared field by field with the expected values,
 * and time controls are also compared with the text they write for a PGN tag. Refused input must
 * give no value and a message holding a known fragment, so the tests pin the reason and not just
 * the refusal.
 */
#include "match/MatchOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quendric::test {
namespace {

// Cuts at runs of whitespace and knows no quoting, so a value with a blank in it can't be
// expressed through this helper. Leading blanks give no empty word, which is why a test line may
// begin with one.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Times are in milliseconds. A moves value of 0 stands for a control written without a count
// before the slash: "10+0.1" is Classical(0, 10000, 100).
TimeControl Classical(int moves, std::int64_t base, std::int64_t inc) {
    TimeControl tc;
    tc.kind = TimeControl::Kind::Classical;
    tc.moves = moves;
    tc.baseMs = base;
    tc.incrementMs = inc;
    return tc;
}

TEST(TimeControlTest, ReadsEveryFormAndWritesThePgnTag) {
    struct Case {
        const char* text;
        TimeControl expected;
        const char* pgn;
    };
    TimeControl infinite;
    infinite.kind = TimeControl::Kind::Infinite;
    // Minutes and seconds fold into one figure: 1:30 is 60 + 30 = 90 s, held as 90000 ms and
    // written back as "90", so the PGN text may differ from the input. A base of 0 is accepted
    // here because an increment comes with it.
    const Case cases[] = {
        {"40/60", Classical(40, 60000, 0), "40/60"},
        {"10+0.1", Classical(0, 10000, 100), "10+0.1"},
        {"1:30+1", Classical(0, 90000, 1000), "90+1"},
        {"0.5", Classical(0, 500, 0), "0.5"},
        {"20/5:00+0.05", Classical(20, 300000, 50), "20/300+0.05"},
        {"0+1", Classical(0, 0, 1000), "0+1"},
        {"inf", infinite, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tc = ParseTimeControl(c.text);
        // This must be an ASSERT, since the next lines dereference the optional. A failure leaves
        // the whole test, and the remaining cases are not tried.
        ASSERT_TRUE(tc.has_value());
        EXPECT_EQ(*tc, c.expected);
        EXPECT_EQ(tc->PgnText(), c.pgn);
    }
}

TEST(TimeControlTest, RefusesMalformedControlsWithAReason) {
    // A bare "0" is refused although "0+1" is accepted above, as it would leave no time at all.
    // "1:75" fails because the part after a colon can't exceed 59, and "10 +1" because of the
    // blank inside it.
    for (const char* text : {"", "40/", "/60", "0/60", "abc", "1:75", "1:30+", "+1", "10+-1", "1.2.3", "-5",
                             "40/1:00:", "0", "99999999999", "10 +1", "1e3"}) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that the message of an earlier text can't satisfy the check
        // for this one.
        std::string why;
        EXPECT_FALSE(ParseTimeControl(text, &why).has_value());
        EXPECT_NE(why.find("bad time control"), std::string::npos) << why;
    }
}

TEST(MatchOptionsTest, ReadsEnginesWithSharedKeysAndTheMatchOptions) {
    // The -each keys stand after both engines on purpose. A has no tc or depth of its own and
    // takes 10+0.1 and 12 from there, while the second engine keeps its own proto=xboard and
    // tc=40/60.
    const auto read = ParseMatchOptions(Words(
        "-engine name=A cmd=/usr/games/stockfish option.Hash=16 option.Threads=1 arg=--x arg=--y "
        "-engine cmd=/usr/games/fairymax proto=xboard tc=40/60 restart=on timemargin=50 "
        "-each proto=uci tc=10+0.1 depth=12 -games 4 -rounds 3 -repeat -concurrency 2 -tournament gauntlet "
        "-srand 42 -openings file=o.epd format=epd order=random plies=8 start=5 -book file=b.bin depth=6 "
        "-draw movenumber=40 movecount=8 score=10 -resign movecount=3 score=600 twosided=true -maxmoves 200 "
        "-tb /tb -tbpieces 5 -sprt elo0=0 elo1=5 alpha=0.05 beta=0.1 -pgnout out.pgn min -epdout out.epd "
        "-recover -ratinginterval 5 -wait 100 -shard 2/3"));
    ASSERT_TRUE(read.options.has_value()) << read.error;
    const MatchOptions& o = *read.options;
    ASSERT_EQ(o.engines.size(), 2u);
    const EngineConfig& a = o.engines[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.protocol, EngineConfig::Protocol::Uci);
    EXPECT_EQ(a.timeControl, Classical(0, 10000, 100));
    EXPECT_EQ(a.depth, 12);
    // A repeated arg= adds to the list in the order written and does not replace the earlier one.
    EXPECT_EQ(a.arguments, (std::vector<std::string>{"--x", "--y"}));
    ASSERT_EQ(a.options.size(), 2u);
    EXPECT_EQ(a.options[0], (std::pair<std::string, std::string>{"Hash", "16"}));
    EXPECT_FALSE(a.restart);
    // The engine's own keys win over -each, wherever -each stands.
    const EngineConfig& b = o.engines[1];
    // No name= was given, so the name comes from the last part of the command: /usr/games/fairymax
    // gives fairymax.
    EXPECT_EQ(b.name, "fairymax");
    EXPECT_EQ(b.protocol, EngineConfig::Protocol::Xboard);
    EXPECT_EQ(b.timeControl, Classical(40, 60000, 0));
    EXPECT_TRUE(b.restart);
    EXPECT_EQ(b.timeMarginMs, 50);
    EXPECT_EQ(o.games, 4);
    EXPECT_EQ(o.rounds, 3);
    EXPECT_TRUE(o.repeat);
    EXPECT_EQ(o.concurrency, 2);
    EXPECT_EQ(o.tournament, MatchOptions::Tournament::Gauntlet);
    EXPECT_EQ(o.seed, 42u);
    ASSERT_TRUE(o.openings.has_value());
    EXPECT_EQ(o.openings->format, OpeningSource::Format::Epd);
    EXPECT_TRUE(o.openings->random);
    EXPECT_EQ(o.openings->plies, 8);
    EXPECT_EQ(o.openings->start, 5);
    ASSERT_TRUE(o.book.has_value());
    EXPECT_EQ(o.book->depth, 6);
    // All three optionals are dereferenced below, so one missing adjudication or test setting has
    // to stop the test here.
    ASSERT_TRUE(o.draw && o.resign && o.sprt);
    EXPECT_EQ(o.draw->moveNumber, 40);
    EXPECT_EQ(o.draw->moveCount, 8);
    EXPECT_EQ(o.draw->score, 10);
    EXPECT_TRUE(o.resign->twoSided);
    EXPECT_EQ(o.resign->score, 600);
    EXPECT_EQ(o.maxMoves, 200);
    EXPECT_EQ(o.tablebasePath, "/tb");
    EXPECT_EQ(o.tablebasePieces, 5);
    EXPECT_DOUBLE_EQ(o.sprt->elo1, 5.0);
    EXPECT_DOUBLE_EQ(o.sprt->beta, 0.1);
    EXPECT_EQ(o.pgnOut, "out.pgn");
    EXPECT_TRUE(o.pgnMinimal);
    EXPECT_EQ(o.epdOut, "out.epd");
    EXPECT_TRUE(o.recover);
    EXPECT_EQ(o.ratingInterval, 5);
    EXPECT_EQ(o.waitMs, 100);
    // The shard index stays as written, counted from 1: "2/3" is index 2 of 3.
    EXPECT_EQ(o.shardIndex, 2);
    EXPECT_EQ(o.shardCount, 3);
}

TEST(MatchOptionsTest, PerMoveTimeNodesAndPonder) {
    const auto read = ParseMatchOptions(
        Words("-engine cmd=a st=0.5 ponder -engine cmd=b nodes=5000 tc=inf -pgnout x.pgn"));
    ASSERT_TRUE(read.options.has_value()) << read.error;
    EXPECT_EQ(read.options->engines[0].timeControl.kind, TimeControl::Kind::PerMove);
    // st= is given in seconds and held in milliseconds, so 0.5 becomes 500.
    EXPECT_EQ(read.options->engines[0].timeControl.perMoveMs, 500);
    EXPECT_TRUE(read.options->engines[0].ponder);
    EXPECT_EQ(read.options->engines[1].nodes, 5000);
    EXPECT_EQ(read.options->engines[1].timeControl.kind, TimeControl::Kind::Infinite);
    // The output file was named without the word min after it, and no -games was given, so this
    // line and the next check the defaults.
    EXPECT_FALSE(read.options->pgnMinimal);
    EXPECT_EQ(read.options->games, 1);
}

TEST(MatchOptionsTest, BadOptionsAreRefusedWithTheirReason) {
    // The leading blank lets this be appended straight after another engine's keys. Without it
    // "tc=10" and "-engine" would run together into one word.
    const std::string two = " -engine cmd=a tc=10 -engine cmd=b tc=10";
    struct Case {
        std::string line;
        const char* reason;
    };
    // Each reason is a fragment of the message, not its full text. Engines named by their command
    // clash when both are "a". In "-each tc" the word has no equals sign, so it ends the keys and
    // is then read as an option of its own, which explains the "unknown option" reason.
    const Case cases[] = {
        {"-engine cmd=a tc=10", "at least two"},
        {"-engine name=x tc=10" + two, "needs cmd="},
        {"-engine cmd=a -engine cmd=b tc=10", "has no limit"},
        {"-engine cmd=a tc=10 -engine cmd=a tc=10", "two engines are named"},
        {two + " -games", "-games needs a value"},
        {two + " -games 0", "not a whole number"},
        {two + " -games -1", "-games: \"-1\" is not a whole number from 1 to "},
        {two + " -maxmoves -5", "-maxmoves: \"-5\" is not a whole number"},
        {two + " -games ten", "not a whole number"},
        {two + " -concurrency 999", "not a whole number"},
        {two + " -tournament swiss", "round-robin or gauntlet"},
        {two + " -bogus", "unknown option"},
        {"-engine cmd=a tc=10 proto=cecp -engine cmd=b tc=10", "proto must be"},
        {"-engine cmd=a tc=10 colour=red -engine cmd=b tc=10", "unknown engine key"},
        {"-engine cmd=a tc=1:99 -engine cmd=b tc=10", "bad time control"},
        {"-engine cmd=a st=0 -engine cmd=b tc=10", "st must be"},
        {"-engine cmd=a tc=10 restart=yes -engine cmd=b tc=10", "restart must be"},
        {two + " -openings format=pgn", "needs file="},
        {two + " -openings file=x format=fen", "pgn or epd"},
        {two + " -openings file=x order=shuffled", "sequential or random"},
        {two + " -openings file=x start=0", "start"},
        {two + " -draw movenumber=10", "movecount"},
        {two + " -resign movecount=3 score=high", "not a whole number"},
        {two + " -sprt elo0=5 elo1=0", "elo1 must be above"},
        {two + " -sprt elo0=0 elo1=5 alpha=0.7", "alpha and beta"},
        {two + " -sprt elo1=5", "needs elo0"},
        {two + " -pgnout", "-pgnout needs FILE"},
        {two + " -pgnout a.pgn max", "-pgnout needs FILE"},
        {two + " -shard 3/2", "-shard needs I/N"},
        {two + " -shard 1", "-shard needs I/N"},
        {two + " -games 3 -repeat", "must be even"},
        {two + " -engine cmd=c tc=10 nodes=-1", "not a whole number"},
        {two + " -each tc", "unknown option \"tc\""},
        {two + " -each =5", "key=value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto read = ParseMatchOptions(Words(c.line));
        EXPECT_FALSE(read.options.has_value());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace quendric::test
