// Position search and the explorer on a small database whose games reach the same positions
// in different ways: by transposition, at other plies, only in a variation, with en passant
// and castling rights that differ; and the header filters alone and together.
#include "database/GameFilter.h"
#include "database/GameList.h"
#include "database/GameImporter.h"
#include "database/PositionSearch.h"
#include "tests/database/DatabaseFixtures.h"

#include <gtest/gtest.h>

#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric::test {
namespace {

// Game ids follow this order.
const char* const kFixtureGames[] = {
    // 1: the Spanish
    "[Event \"Club\"]\n[Site \"Oslo\"]\n[Date \"1990.05.01\"]\n[White \"Adams, Ann\"]\n[Black \"Berg, Bo\"]\n"
    "[Result \"1-0\"]\n[WhiteElo \"2400\"]\n[BlackElo \"2200\"]\n[ECO \"C60\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 1-0\n",
    // 2: the same position after 2...Nc6 by transposition
    "[Event \"Open\"]\n[Site \"Bergen\"]\n[Date \"2001.07.10\"]\n[White \"Berg, Bo\"]\n[Black \"Carr, Cy\"]\n"
    "[Result \"0-1\"]\n[WhiteElo \"2250\"]\n[BlackElo \"2500\"]\n[ECO \"C50\"]\n\n1. Nf3 Nc6 2. e4 e5 3. Bc4 0-1\n",
    // 3: 1.d4 e5 only in a variation
    "[Event \"Open\"]\n[Site \"Oslo\"]\n[Date \"2005.01.02\"]\n[White \"Carr, Cy\"]\n[Black \"Adams, Ann\"]\n"
    "[Result \"1/2-1/2\"]\n[ECO \"D06\"]\n\n1. d4 d5 (1... e5 2. dxe5) 2. c4 1/2-1/2\n",
    // 4: after 2...d5 White may take en passant
    "[Event \"Club\"]\n[Site \"Oslo\"]\n[Date \"2010.03.03\"]\n[White \"Dunn, Di\"]\n[Black \"Berg, Bo\"]\n"
    "[Result \"1-0\"]\n[WhiteElo \"1800\"]\n[BlackElo \"1900\"]\n[ECO \"C00\"]\n\n1. e4 e6 2. e5 d5 3. d4 1-0\n",
    // 5: the same pieces after 2...e6, with no en passant
    "[Event \"Club\"]\n[Site \"Oslo\"]\n[Date \"2011.03.03\"]\n[White \"Dunn, Di\"]\n[Black \"Adams, Ann\"]\n"
    "[Result \"0-1\"]\n[ECO \"B01\"]\n\n1. e4 d5 2. e5 e6 3. d4 0-1\n",
    // 6: back to the start with White's short castling gone
    "[Event \"Blitz\"]\n[Site \"Bergen\"]\n[Date \"2012.12.12\"]\n[White \"Evans, Ed\"]\n[Black \"Dunn, Di\"]\n"
    "[Result \"*\"]\n[ECO \"A04\"]\n\n1. Nf3 Nf6 2. Rg1 Ng8 3. Rh1 Nf6 4. Ng1 Ng8 *\n",
    // 7: the Spanish position after 2...Nc6 at ply 8
    "[Event \"Blitz\"]\n[Site \"Bergen\"]\n[Date \"2013.01.01\"]\n[White \"Adams, Ann\"]\n[Black \"Evans, Ed\"]\n"
    "[Result \"1/2-1/2\"]\n[WhiteElo \"2600\"]\n[BlackElo \"2000\"]\n[ECO \"C44\"]\n\n"
    "1. e4 e5 2. Nf3 Nf6 3. Ng1 Ng8 4. Nf3 Nc6 1/2-1/2\n",
};

// Plays moves written in SAN with spaces between and no move numbers. After("e4 e5 Nf3 Nc6") is
// the position at ply 4, with castling and en passant rights as those moves leave them.
Position After(const char* moves, const Position& start = Position::Start()) {
    Position pos = start;
    for (Move m : ReadLine(start, moves)) pos.Play(m);
    return pos;
}

// GoogleTest makes a new fixture for each test, so every test imports the seven games into its own
// database and nothing one test does reaches another.
class FixtureDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text;
        // Each text ends its last line itself; the extra newline puts a blank line between that
        // game and the next one's tags.
        for (const char* game : kFixtureGames) text += std::string(game) + "\n";
        WriteFile(m_folder.File("fixture.pgn"), text);
        std::string error;
        m_db = GameDatabase::Open(m_folder.File("fixture.qdb"), GameDatabase::OpenMode::CreateIfMissing, error);
        ASSERT_TRUE(m_db) << error;
        const ImportReport report = ImportGameFiles(*m_db, {m_folder.File("fixture.pgn")}, {});
        // The expected ids of all the tests are places in the game list. One game left out would
        // shift every later id, so the set-up stops here.
        ASSERT_EQ(report.imported, 7) << report.error;
        m_index = PositionIndex::Open(*m_db, error);
        ASSERT_TRUE(m_index) << error;
    }

    // The order of these members matters: they are destroyed from the last to the first, the index
    // before the database it was opened on, and both before the folder with their files.
    ScratchFolder m_folder;
    std::unique_ptr<GameDatabase> m_db;
    std::unique_ptr<PositionIndex> m_index;
};

// A match in a form that is easy to write in a table: the move is text, so an expected row reads
// {1, 4, "Bb5"}.
struct Found {
    std::int64_t game;
    int ply;
    std::string next;  // SAN, "" at the end of the game
    bool operator==(const Found& o) const { return game == o.game && ply == o.ply && next == o.next; }
};

// Lets GoogleTest print the games, plies and moves when two lists differ.
std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{" << f.game << ", " << f.ply << ", " << f.next << "}";
}

struct SearchCase {
    const char* name;
    Position position;
    bool inVariations;
    std::vector<Found> expected;
};

TEST_F(FixtureDatabase, PositionSearchCases) {
    const Position spanish = After("e4 e5 Nf3 Nc6");
    const Position french = After("e4 e6 e5 d5");
    Position frenchNoEp = french;
    // Takes away only the right to capture on d6. Game 4 has it, as d7-d5 came last; game 5 has
    // the same pieces without it, as e7-e6 came last. Each search must find one game and not the
    // other.
    frenchNoEp.SetEnPassant(Square::None());
    Position startShortGone = Position::Start();
    // Game 6 brings its rook and knights home by ply 8, but the rook on h1 has moved. So ply 8
    // matches this position, and the search for the true start finds game 6 at ply 0 only.
    startShortGone.SetCastling(kWhiteLong | kBlackShort | kBlackLong);
    const SearchCase cases[] = {
        {"transposition and another ply", spanish, false, {{1, 4, "Bb5"}, {2, 4, "Bc4"}, {7, 8, ""}}},
        {"in a variation only, not asked", After("d4 e5"), false, {}},
        {"in a variation only, asked", After("d4 e5"), true, {{3, 2, "dxe5"}}},
        {"en passant right", french, false, {{4, 4, "d4"}}},
        {"same pieces, no en passant right", frenchNoEp, false, {{5, 4, "d4"}}},
        {"the start", Position::Start(), false,
         {{1, 0, "e4"}, {2, 0, "Nf3"}, {3, 0, "d4"}, {4, 0, "e4"}, {5, 0, "e4"}, {6, 0, "Nf3"}, {7, 0, "e4"}}},
        {"start pieces, a castling right gone", startShortGone, false, {{6, 8, ""}}},
        {"no game", After("a4 a5"), true, {}},
    };
    for (const SearchCase& c : cases) {
        PositionQuery query;
        query.position = c.position;
        query.inVariations = c.inVariations;
        const PositionSearchResult result = SearchPosition(*m_db, *m_index, query);
        std::vector<Found> found;
        // SAN depends on the position the move is played from, which is the searched one for every
        // match. A match at the end of its game has no next move and gives an empty text, as game
        // 7 does at ply 8.
        for (const PositionMatch& m : result.matches)
            found.push_back(Found{m.gameId, m.ply, m.next ? ToSan(c.position, *m.next) : ""});
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

struct FilterCase {
    const char* name;
    GameFilter filter;
    std::vector<std::int64_t> expected;
};

// Starts from an empty filter and lets the caller set fields, so each row below names only what it
// narrows by.
GameFilter With(const std::function<void(GameFilter&)>& set) {
    GameFilter f;
    set(f);
    return f;
}

TEST_F(FixtureDatabase, HeaderFiltersAndTheirCombinations) {
    // Some rows fix edges. An Elo limit needs both players inside it: 2200 keeps game 1 with 2400
    // and 2200 but drops game 7 with 2600 and 2000, and a game without Elos never passes. Plies
    // count the main line alone: game 3 has 3 and stays out of 4 to 6, though its variation adds
    // two moves. A date limit may be just a year, and "adams" finds "Adams".
    const FilterCase cases[] = {
        {"none", {}, {1, 2, 3, 4, 5, 6, 7}},
        {"player either side", With([](GameFilter& f) { f.player = "adams"; }), {1, 3, 5, 7}},
        {"as White", With([](GameFilter& f) { f.white = "Adams"; }), {1, 7}},
        {"as Black", With([](GameFilter& f) { f.black = "Adams, Ann"; }), {3, 5}},
        {"a name no one has", With([](GameFilter& f) { f.player = "Zed"; }), {}},
        {"a % is no wildcard", With([](GameFilter& f) { f.player = "%"; }), {}},
        {"event", With([](GameFilter& f) { f.event = "Club"; }), {1, 4, 5}},
        {"site", With([](GameFilter& f) { f.site = "Bergen"; }), {2, 6, 7}},
        {"date range", With([](GameFilter& f) { f.dateFrom = "2001.01.01"; f.dateTo = "2010.12.31"; }), {2, 3, 4}},
        {"both Elos at least", With([](GameFilter& f) { f.minElo = 2200; }), {1, 2}},
        {"both Elos at most", With([](GameFilter& f) { f.maxElo = 2000; }), {4}},
        {"result", With([](GameFilter& f) { f.result = "1/2-1/2"; }), {3, 7}},
        {"ECO range", With([](GameFilter& f) { f.ecoFrom = "B00"; f.ecoTo = "C49"; }), {4, 5, 7}},
        {"plies", With([](GameFilter& f) { f.minPlies = 4; f.maxPlies = 6; }), {1, 2, 4, 5}},
        {"player and result", With([](GameFilter& f) { f.player = "Berg"; f.result = "1-0"; }), {1, 4}},
        {"White, site and date", With([](GameFilter& f) { f.white = "Dunn"; f.site = "Oslo"; f.dateFrom = "2011"; }), {5}},
        {"Elo and ECO", With([](GameFilter& f) { f.minElo = 1500; f.ecoTo = "C49"; }), {4, 7}},
    };
    for (const FilterCase& c : cases) {
        std::string error;
        const auto ids = SelectGames(*m_db, c.filter, GameColumn::Id, &error);
        // On failure there is no list to compare, so the error text is shown and the test ends
        // before the next line reads it.
        ASSERT_TRUE(ids.has_value()) << c.name << ": " << error;
        EXPECT_EQ(*ids, c.expected) << c.name;
    }
}

TEST_F(FixtureDatabase, AFilterNarrowsAPositionSearch) {
    PositionQuery query;
    query.position = After("e4 e5 Nf3 Nc6");
    // Game 2 reaches this position as well, but with Berg as White, so the set of allowed ids must
    // keep it out.
    query.allowed = IdSet(*SelectGames(*m_db, With([](GameFilter& f) { f.white = "Adams"; }), GameColumn::Id));
    std::vector<std::int64_t> games;
    for (const PositionMatch& m : SearchPosition(*m_db, *m_index, query).matches) games.push_back(m.gameId);
    EXPECT_EQ(games, (std::vector<std::int64_t>{1, 7}));
}

TEST_F(FixtureDatabase, SortingByAColumn) {
    // The last argument turns the order round. The games are dated in the order of their ids, so
    // descending dates give 7 down to 1.
    EXPECT_EQ(*SelectGames(*m_db, {}, GameColumn::Date, nullptr, true), (std::vector<std::int64_t>{7, 6, 5, 4, 3, 2, 1}));
    // Both games of Adams come first, 1 before 7, and Dunn's are 4 before 5: equal names stay in
    // id order.
    EXPECT_EQ(*SelectGames(*m_db, {}, GameColumn::White), (std::vector<std::int64_t>{1, 7, 2, 3, 4, 5, 6}));
    // Games without a White Elo, here 3, 5 and 6, sort ahead of the lowest number, 1800 in game 4.
    EXPECT_EQ(*SelectGames(*m_db, {}, GameColumn::WhiteElo), (std::vector<std::int64_t>{3, 5, 6, 4, 2, 1, 7}));
}

TEST_F(FixtureDatabase, TheGameListReadsRowsByPlace) {
    GameList list(*m_db);
    std::string error;
    // Oslo has games 1, 3, 4 and 5. By falling date they stand as 5, 4, 3, 1, so row 0 is game 5
    // and row 3 is game 1.
    ASSERT_TRUE(list.Select(With([](GameFilter& f) { f.site = "Oslo"; }), GameColumn::Date, true, error)) << error;
    ASSERT_EQ(list.Count(), 4u);
    const std::optional<GameRow> first = list.Row(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->id, 5);
    EXPECT_EQ(first->white, "Dunn, Di");
    EXPECT_EQ(first->black, "Adams, Ann");
    EXPECT_EQ(first->result, "0-1");
    EXPECT_EQ(first->date, "2011.03.03");
    EXPECT_EQ(first->eco, "B01");
    EXPECT_EQ(first->plies, 5);
    EXPECT_EQ(list.Row(3)->whiteElo, 2400);
    // Rows count from 0, so with four games 4 is the first place past the end. It gives no row
    // instead of failing.
    EXPECT_FALSE(list.Row(4).has_value());
    // A position search narrows the list and keeps its order.
    PositionQuery query;
    query.position = After("e4");
    std::vector<std::int64_t> found;
    for (const PositionMatch& m : SearchPosition(*m_db, *m_index, query).matches) found.push_back(m.gameId);
    // The search finds 1, 4, 5 and 7. Game 3 leaves the list since it opens 1. d4, and game 7,
    // which is not from Oslo, must not be added.
    list.KeepOnly(found);
    EXPECT_EQ(list.Ids(), (std::vector<std::int64_t>{5, 4, 1}));
}

TEST_F(FixtureDatabase, TheExplorerTableAfterOneMove) {
    PositionQuery query;
    query.position = After("e4");
    const ExplorerTable table = ExplorePosition(*m_index, query);
    EXPECT_EQ(table.games, 4);
    ASSERT_EQ(table.moves.size(), 3u);
    struct Row {
        const char* san;
        std::int64_t games, white, draws, black;
        int elo, first, last;
    };
    // 1...e5 comes from games 1 and 7, a White win and a draw. Its Elo is the mean over both
    // players of both games: (2400 + 2200 + 2600 + 2000) / 4 = 2300, and its years run from 1990
    // to 2013. Game 5 has no Elos, so 1...d5 shows 0. Game 4 gives 1...e6 (1800 + 1900) / 2 =
    // 1850. The order of the rows is checked too, the move with most games first.
    const Row expected[] = {{"e5", 2, 1, 1, 0, 2300, 1990, 2013}, {"d5", 1, 0, 0, 1, 0, 2011, 2011},
                            {"e6", 1, 1, 0, 0, 1850, 2010, 2010}};
    for (std::size_t i = 0; i < 3; ++i) {
        const ExplorerMove& m = table.moves[i];
        const Row& e = expected[i];
        EXPECT_EQ(m.san, e.san);
        EXPECT_EQ(m.games, e.games) << e.san;
        EXPECT_EQ(m.whiteWins, e.white) << e.san;
        EXPECT_EQ(m.draws, e.draws) << e.san;
        EXPECT_EQ(m.blackWins, e.black) << e.san;
        EXPECT_EQ(m.averageElo, e.elo) << e.san;
        EXPECT_EQ(m.firstYear, e.first) << e.san;
        EXPECT_EQ(m.lastYear, e.last) << e.san;
    }
}

TEST_F(FixtureDatabase, ACancelledSearchSaysSo) {
    // Set before the search starts, so the search has to notice it without any help from timing.
    // The control holds only a pointer to the flag, which must live until the search returns.
    std::atomic<bool> cancel{true};
    SearchControl control;
    control.cancel = &cancel;
    PositionQuery query;
    const PositionSearchResult result = SearchPosition(*m_db, *m_index, query, control);
    // An empty list alone would look like a position no game reached; this flag tells the two
    // apart.
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.matches.empty());
}

}  // namespace
}  // namespace quendric::test
