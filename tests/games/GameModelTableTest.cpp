// One table of games, each made its own way (a set-up position, a placement in the middle, a
// move the rules refuse, a study, a peer game, a chess-server game): what is saved, what the
// saved file opens as, what the recovery file brings back and the records the peer is sent.
#include "games/GameText.h"
#include "games/RecoveryText.h"
#include "tests/games/GameFileFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace quendric::test {
namespace {

// One row of the table. The text in expected is compared whole, so a change to any section Digest
// writes fails the row.
struct ModelCase {
    const char* name;
    // Called on a fresh FileTestGame. It returns void, which the ASSERT macros used in some rows
    // require; a failed one leaves only the lambda, and the test still goes on to Digest.
    std::function<void(FileTestGame&)> make;
    const char* expected;
};

// The record types in order, and a hash of all their bytes: enough to see any change.
std::string RecordsDigest(const std::vector<PeerRecord>& records) {
    // Each byte is xored in before the multiplication, so the order of the bytes counts as well as
    // their values. With no records the seed itself is printed: the refused restores below show
    // #14650fb0739d0383 and no types.
    std::uint64_t hash = 1469598103934665603ull;
    std::string types;
    for (const PeerRecord& r : records) {
        // An empty record is listed as -1, because r[0] may not be read on an empty vector.
        types += std::to_string(r.empty() ? -1 : r[0]) + ' ';
        for (std::uint8_t byte : r) hash = (hash ^ byte) * 1099511628211ull;
    }
    // The tail needs 18 bytes: the #, 16 hex digits and the terminating zero. The zero padding
    // keeps the width fixed, as in #0d173dfc3ff04458.
    char tail[32];
    std::snprintf(tail, sizeof tail, "#%016llx", static_cast<unsigned long long>(hash));
    return types + tail;
}

// Played, reopened and restored games are all written through here with the same format, so their
// saved sections can be compared line by line.
std::string Saved(FileTestGame& t) { return WriteGameText(t.game, t.tags, t.settings, GameFileFormat::Pgn); }

// Everything the table holds each game to, as one text.
std::string Digest(FileTestGame& played) {
    std::string out = "saved:\n" + Saved(played);
    out += "\nsent: " + RecordsDigest(played.events.records);

    // A new game takes the saved text, so whatever comes back can only have come through that
    // text.
    FileTestGame reopened;
    // Accepted does not mean that every move came back. The placement row is accepted with only e4
    // e5 Nf3 played, and the rest of its line turns up as a brace comment when saved again.
    const bool opens = reopened.loader.LoadGameText(Saved(played)).Accepted();
    out += "\nreopened: " + std::string(opens ? "" : "refused ") + reopened.Moves();
    out += "\nsaved again:\n" + Saved(reopened);

    // Written from the played game itself and not from its saved text. It also holds what the
    // saved file lacks: CurrentPly and, for the study, the Variations tag.
    const std::string recovery = WriteRecoveryText(played.game, played.tags);
    FileTestGame restored;
    // A refusal does not end the digest. The sections after it then pin the state the refused game
    // is left in: no moves, index -1 and nothing sent.
    const bool back = RestoreRecoveredGame(recovery, restored.loader, restored.game, restored.tags);
    out += "\nrecovery:\n" + recovery;
    // The index counts from 0 and CurrentPly from 1, so a recovery file with CurrentPly 3 is
    // restored "at 2".
    out += "\nrestored: " + std::string(back ? "" : "refused ") + restored.Moves() + " at " +
           std::to_string(restored.game.HistoryIndex());
    out += "\nrestored sent: " + RecordsDigest(restored.events.records);
    out += "\nrestored saved:\n" + Saved(restored);
    // The line ends written stay visible in the table.
    for (std::size_t at = out.find('\r'); at != std::string::npos; at = out.find('\r', at)) out.replace(at, 1, "^M");
    return out;
}

const ModelCase kCases[] = {
    {"set-up position",
     [](FileTestGame& t) {
         ASSERT_TRUE(t.loader.LoadGameText("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 40\"]\n\n40. e4 Kd7 *").Accepted());
         // Plays out any waits between moves, so that the next move lands after Kd7 and not in the
         // middle of a load.
         t.RunTimer();
         // Added by hand to the loaded game. The numbering goes on from the 40 in the FEN tag, so
         // it is saved as 41. Kd2.
         PlayMoves(t, "Kd2");
     },
     R"~(saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
[SetUp "1"]^M
[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40"]^M
40. e4 Kd7 41. Kd2 *^M

sent: 3 33 39 0 0 0 #7bc5c6cbcab39333
reopened: e4 Kd7 Kd2
saved again:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
[SetUp "1"]^M
[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40"]^M
40. e4 Kd7 41. Kd2 *^M

recovery:
[SetUp "1"]^M
[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40"]^M
[CurrentPly "3"]^M
40. e4 Kd7 41. Kd2 *^M

restored: e4 Kd7 Kd2 at 2
restored sent: 3 33 39 0 0 0 #7bc5c6cbcab39333
restored saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
[SetUp "1"]^M
[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 40"]^M
40. e4 Kd7 41. Kd2 *^M
)~"},
    {"placement in the middle",
     [](FileTestGame& t) {
         PlayMoves(t, "e4 e5 Nf3");
         t.game.SetEditing(true);
         // Empties d7. Each placement is recorded as a half-move of its own, this one as dxd7 and
         // the next as Qd4, so three moves, two placements and the capture make CurrentPly 6.
         t.game.PlaceChosenPiece(1, 3, kEmptyPiece);
         // The lower-case letter makes a black queen, as in FEN. From d4 it can take the e4 pawn
         // with check.
         t.game.PlaceChosenPiece(4, 3, PieceFromLetter('q'));
         PlayMoves(t, "Qxe4+");
     },
     R"~(saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. e4 e5 2. Nf3 dxd7 3. Qd4 Qxe4+ *^M

sent: 0 0 0 0 0 0 #49a6d6e31b89702e
reopened: e4 e5 Nf3
saved again:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
^M
1. e4 e5 2. Nf3 {dxd7 3. Qd4 Qxe4+} *^M

recovery:
[CurrentPly "6"]^M
1. e4 e5 2. Nf3 dxd7 3. Qd4 Qxe4+ *^M

restored: refused  at -1
restored sent: #14650fb0739d0383
restored saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
[SetUp "1"]^M
[FEN "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 "]^M
1... *^M
)~"},
    {"move the rules refuse",
     [](FileTestGame& t) {
         PlayMoves(t, "e4 e5");
         // The queen's way from d1 to d5 is blocked by the pawn on d2, so the move is only
         // recorded with the check off. It is switched on again before Nc6.
         t.game.SetCheckLegalMoves(false);
         t.game.PlayMove(BoardMove{7, 3, 3, 3});
         t.game.SetCheckLegalMoves(true);
         PlayMoves(t, "Nc6");
     },
     R"~(saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. e4 e5 2. Qd5 Nc6 *^M

sent: 0 0 0 0 #4bd846fc42988c1e
reopened: e4 e5 Nc6
saved again:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. e4 e5 2. Nc6 *^M

recovery:
[CurrentPly "4"]^M
1. e4 e5 2. Qd5 Nc6 *^M

restored: refused  at -1
restored sent: #14650fb0739d0383
restored saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
[SetUp "1"]^M
[FEN "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 "]^M
1... *^M
)~"},
    {"study with nested variations and comments",
     [](FileTestGame& t) {
         // The 1... e6 line is nested in the 1... c5 line but replaces the same move, so it is
         // saved as a second variation beside it. Only the four main-line moves appear as move
         // records.
         ASSERT_TRUE(t.loader.LoadGameText("[Event \"Study\"]\n\n{Before} 1. e4 {King's pawn} e5 (1... c5 {Sicilian} "
                                           "(1... e6 2. d4 $1) 2. Nf3) 2. Nf3 Nc6 $2 *")
                         .Accepted());
         t.RunTimer();
     },
     R"~(saved:
[Event "Study"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
^M
{Before} 1. e4 {King's pawn} 1... e5 (1... c5 {Sicilian} 2. Nf3) (1... e6 2. d4^M
$1) 2. Nf3 Nc6 $2 *^M

sent: 3 33 0 0 0 0 #5026a5c2eaf4d2c4
reopened: e4 e5 Nf3 Nc6
saved again:
[Event "Study"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
^M
{Before} 1. e4 {King's pawn} 1... e5 (1... c5 {Sicilian} 2. Nf3) (1... e6 2. d4^M
$1) 2. Nf3 Nc6 $2 *^M

recovery:
[Event "Study"]^M
[CurrentPly "4"]^M
[Variations "{Before} 1. e4 {King's pawn} 1... e5 (1... c5 {Sicilian} 2. Nf3) (1... e6 2. d4 $1) 2. Nf3 Nc6 $2 * "]^M
1. e4 e5 2. Nf3 Nc6 *^M

restored: e4 e5 Nf3 Nc6 at 3
restored sent: 3 33 0 0 0 0 #c2cc440735d7f7f4
restored saved:
[Event "Study"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
^M
{Before} 1. e4 {King's pawn} 1... e5 (1... c5 {Sicilian} 2. Nf3) (1... e6 2. d4^M
$1) 2. Nf3 Nc6 $2 *^M
)~"},
    {"peer game",
     [](FileTestGame& t) {
         t.hooks.peerConnected = true;
         PlayMoves(t, "d4");
         // Black's d7-d5 comes in with the peer as its origin. The recording port keeps it like
         // the local moves, so the sent line has three records; the digest does not show origins.
         t.game.PlayMove(BoardMove{1, 3, 3, 3}, Origin::Peer);
         PlayMoves(t, "c4");
     },
     R"~(saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. d4 d5 2. c4 *^M

sent: 0 0 0 #c3db6bfabad8e7a7
reopened: d4 d5 c4
saved again:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. d4 d5 2. c4 *^M

recovery:
[CurrentPly "3"]^M
1. d4 d5 2. c4 *^M

restored: d4 d5 c4 at 2
restored sent: 3 33 0 0 0 #f056d14a68ca6848
restored saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. d4 d5 2. c4 *^M
)~"},
    {"chess-server game",
     [](FileTestGame& t) {
         t.game.PlayMove(BoardMove{6, 4, 4, 4}, Origin::ChessServer);
         // The flag is up only for the local c7-c5, and is cleared before the server's next move,
         // g1-f3.
         t.game.SetIcsEchoPending(true);
         t.game.PlayMove(BoardMove{1, 2, 3, 2});
         t.game.SetIcsEchoPending(false);
         t.game.PlayMove(BoardMove{7, 6, 5, 5}, Origin::ChessServer);
     },
     R"~(saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. e4 c5 2. Nf3 *^M

sent: 0 0 0 #0d173dfc3ff04458
reopened: e4 c5 Nf3
saved again:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. e4 c5 2. Nf3 *^M

recovery:
[CurrentPly "3"]^M
1. e4 c5 2. Nf3 *^M

restored: e4 c5 Nf3 at 2
restored sent: 3 33 0 0 0 #9ca6ff877d698577
restored saved:
[Event "?"]^M
[Site "?"]^M
[Date "????.??.??"]^M
[Round "?"]^M
[White "?"]^M
[Black "?"]^M
[Result "*"]^M
1. e4 c5 2. Nf3 *^M
)~"},
};

TEST(GameModelTable, EachKindOfGameIsSavedReopenedRestoredAndSentAsBefore) {
    for (const ModelCase& c : kCases) {
        // Adds the row's name to any failure below, including an ASSERT that fails inside make.
        SCOPED_TRACE(c.name);
        FileTestGame t;
        c.make(t);
        const std::string digest = Digest(t);
        // Setting the variable to any value prints every digest in the form the table holds, with
        // ^M for the carriage returns.
        if (std::getenv("QUENDRIC_PRINT_TABLE") != nullptr) std::printf("=== %s\n%s\n=== end\n", c.name, digest.c_str());
        // An EXPECT, so one differing row does not keep the later ones from being checked.
        EXPECT_EQ(digest, c.expected);
    }
}

}  // namespace
}  // namespace quendric::test
