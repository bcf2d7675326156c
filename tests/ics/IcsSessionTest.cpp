// The session on a real game with the real dispatch: server moves played once, local moves
// sent once, names, clocks and engine times, the login on its timer, seeks, notices, and the
// password hidden from everything shown.
#include "ics/IcsSession.h"

#include "ics/Style12.h"
#include "tests/ics/IcsTestPorts.h"
#include "tests/net/NetFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quendric::test {
namespace {

struct IcsSide {
    IcsSide() {
        side.links.SetIcs(&server);
        session.SetCredentials("guest", "");
    }
    void Feed(const std::string& text) { session.HandleText(text.data(), text.size()); }
    // What the dispatch sent to the server, joined.
    std::string Sent() const {
        std::string all;
        for (const std::string& t : server.texts) all += t;
        return all;
    }
    int HistoryIndex() const { return side.game.HistoryIndex(); }

    NetSide side;
    RecordingChannel server{99};
    IcsGameBridge bridge{side.game};
    RecordingIcsView view;
    RecordingIcsLink link;
    IcsSession session{bridge, view, link, side.prompts};
};

std::string Update(const std::string& pretty, int white = 180, int black = 180, char toMove = 'B') {
    return Style12Line(42, "GuestAnn", "GuestBob", 1, white, black, "x", pretty, toMove) + "\n\r";
}

TEST(IcsSession, ServerMovesArePlayedWithNamesAndClocks) {
    IcsSide s;
    s.Feed(Update("none", 180, 180, 'W'));
    // The start of a game: the analysis in a message box, nothing played.
    ASSERT_EQ(s.side.prompts.messages.size(), 1u);
    EXPECT_EQ(s.side.prompts.messages[0].rfind("**********Message Info analyzed by Quendric***********\r\n", 0), 0u);
    EXPECT_EQ(s.HistoryIndex(), -1);

    s.Feed(Update("e4", 178, 180) + Update("e5", 178, 177, 'W'));
    EXPECT_EQ(s.side.LetterAt("e4"), 'P');
    EXPECT_EQ(s.side.LetterAt("e5"), 'p');
    EXPECT_EQ(s.HistoryIndex(), 1);
    EXPECT_EQ(s.bridge.whiteName, "GuestAnn");
    EXPECT_EQ(s.bridge.blackName, "GuestBob");
    EXPECT_EQ(s.bridge.whiteSeconds, 178);
    EXPECT_EQ(s.bridge.blackSeconds, 177);
    // Moves from the server do not go back to it, and each reaches the engines once.
    EXPECT_TRUE(s.server.texts.empty());
    EXPECT_EQ(s.side.engines.passed.size(), 2u);
    EXPECT_EQ(s.side.engines.origins, (std::vector<Origin>{Origin::ChessServer, Origin::ChessServer}));
    // Each update line stands in the upper transcript.
    ASSERT_EQ(s.view.upper.size(), 3u);
    EXPECT_NE(s.view.upper[2].find("<12>"), std::string::npos);
}

TEST(IcsSession, LocalMoveGoesOutOnceAndItsEchoIsNotPlayedAgain) {
    IcsSide s;
    ASSERT_EQ(s.side.Move("b1", "c3"), 0);
    EXPECT_EQ(s.Sent(), "Nc3\r\n");
    s.Feed(Update("Nc3"));  // the echo
    EXPECT_EQ(s.HistoryIndex(), 0);
    EXPECT_FALSE(s.side.game.IcsEchoPending());
    s.Feed(Update("Nf6", 180, 175, 'W'));  // the opponent's answer
    EXPECT_EQ(s.HistoryIndex(), 1);
    ASSERT_EQ(s.side.Move("c3", "d5"), 0);
    EXPECT_EQ(s.Sent(), "Nc3\r\nNd5\r\n");
    // Black's knight on f6 could play "Nd5" as well: the echo must still not be played.
    s.Feed(Update("Nd5"));
    EXPECT_EQ(s.HistoryIndex(), 2);
    EXPECT_EQ(s.side.LetterAt("d5"), 'N');
    EXPECT_EQ(s.side.LetterAt("f6"), 'n');
}

TEST(IcsSession, AnUnplayableServerMoveDoesNotSwallowTheNextLocalMove) {
    IcsSide s;
    s.Feed(Update("Qh5"));  // no queen can go there from the start position
    EXPECT_EQ(s.HistoryIndex(), -1);
    ASSERT_EQ(s.side.Move("e2", "e4"), 0);
    EXPECT_EQ(s.Sent(), "e4\r\n");
}

TEST(IcsSession, UpdatesInAnyPiecesAreAllPlayed) {
    const std::string stream = Update("e4") + "fics% \n\r" + Update("e5", 180, 180, 'W') + Update("Nf3") +
                               Update("Nc6", 180, 180, 'W');
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100}, stream.size()}) {
        IcsSide s;
        for (std::size_t at = 0; at < stream.size(); at += piece) s.Feed(stream.substr(at, piece));
        EXPECT_EQ(s.HistoryIndex(), 3) << "pieces of " << piece;
        EXPECT_EQ(s.side.LetterAt("c6"), 'n') << "pieces of " << piece;
        EXPECT_EQ(s.view.lower, std::vector<std::string>{"fics% "}) << "pieces of " << piece;
    }
}

TEST(IcsSession, EngineSidesGetTheServerTimes) {
    IcsSide s;
    s.bridge.blackIsEngine = true;
    s.Feed(Update("e4", 170, 160));
    ASSERT_EQ(s.bridge.clockTimes.size(), 1u);
    EXPECT_EQ(s.bridge.clockTimes[0], std::make_tuple(kBlack, 160, 170));
    s.bridge.whiteIsEngine = true;
    s.Feed(Update("e5", 150, 140, 'W'));
    ASSERT_EQ(s.bridge.clockTimes.size(), 3u);
    EXPECT_EQ(s.bridge.clockTimes[1], std::make_tuple(kWhite, 150, 140));
    EXPECT_EQ(s.bridge.clockTimes[2], std::make_tuple(kBlack, 140, 150));
}

TEST(IcsSession, LoginRunsOnTheTimerAndOnlyOncePerConnection) {
    IcsSide s;
    s.Feed("Welcome to the test server\n\rlogin: ");
    EXPECT_EQ(s.link.sent, std::vector<std::string>{"guest\r\n"});
    EXPECT_EQ(s.link.timerStarts, std::vector<int>{IcsSession::kLoginPauseMs});
    s.session.OnLoginTimer();
    s.session.OnLoginTimer();
    EXPECT_EQ(s.link.sent, (std::vector<std::string>{"guest\r\n", "\r\n", "style 12\r\n"}));
    EXPECT_EQ(s.view.statuses, std::vector<std::string>{"Connected."});
    EXPECT_TRUE(s.bridge.loggedIn);
    EXPECT_TRUE(s.session.LoggedIn());
    EXPECT_EQ(s.view.upper, std::vector<std::string>{"login: "});
    EXPECT_EQ(s.view.lower, std::vector<std::string>{"Welcome to the test server"});

    // A later "login:" (here in a shout) is server output, not a prompt to answer.
    s.Feed("GuestX(U) shouts: type login: to start\n");
    EXPECT_EQ(s.link.sent.size(), 3u);

    // A new connection logs in again.
    s.session.StartConnection();
    s.Feed("login: ");
    EXPECT_EQ(s.link.sent.back(), "guest\r\n");
}

TEST(IcsSession, SeeksAreCollectedOnceTheListIsInUse) {
    IcsSide s;
    const std::string seek = "GuestA (++++) seeking 5 0 unrated blitz (\"play 12\" to respond)\n";
    s.Feed(seek);
    EXPECT_TRUE(s.session.Seeks().Size() == 0);
    EXPECT_EQ(s.view.seekDescription, "unrated blitz");
    EXPECT_EQ(s.view.gameNumber, "12");
    EXPECT_EQ(s.view.lower.size(), 1u);

    s.session.StartCollectingSeeks();
    s.Feed(seek);
    EXPECT_EQ(s.view.seekLines, std::vector<std::string>{"unrated blitz 12"});
    // A seek without the "play" hint only sets the description.
    s.Feed("GuestB (++++) seeking 2 12 rated lightning\n");
    EXPECT_EQ(s.view.seekDescription, "rated lightning");
    EXPECT_EQ(s.session.Seeks().Size(), 1u);
    EXPECT_EQ(s.view.lower.size(), 2u);

    std::string many;
    for (int n = 100; n < 200; ++n)
        many += "G (1) seeking 1 0 rated blitz (\"play " + std::to_string(n) + "\" to respond)\n";
    s.Feed(many);
    ASSERT_EQ(s.session.Seeks().Size(), 100u);
    EXPECT_EQ(s.session.Seeks().At(0).number, 100);
    EXPECT_EQ(s.view.seekLines.back(), "rated blitz 199");
}

TEST(IcsSession, NoticesLoginNameAndExpandedAnalysis) {
    IcsSide s;
    s.Feed("Logging you in as \"GuestQXYZ\"; you may use this name to play unrated games.\n");
    EXPECT_EQ(s.side.prompts.LastStatus(1), "GuestQXYZ");
    EXPECT_EQ(s.view.loginName, "GuestQXYZ");
    s.Feed("{Game 42 (GuestAnn vs. GuestBob) GuestBob resigns} 1-0\n{Game 43 (A vs. B) Game aborted on move 1} *\n");
    EXPECT_EQ(s.side.prompts.messages, (std::vector<std::string>{"{Game 42 (GuestAnn vs. GuestBob) GuestBob resigns} 1-0",
                                                                  "{Game 43 (A vs. B) Game aborted on move 1} *"}));
    EXPECT_TRUE(s.view.upper.empty());
    EXPECT_TRUE(s.view.lower.empty());

    s.view.expand = true;
    s.Feed(Update("e4"));
    ASSERT_EQ(s.view.lower.size(), 1u);
    EXPECT_NE(s.view.lower[0].find("pretty notation for the previous move: e4\r\n"), std::string::npos);
}

TEST(IcsSession, PasswordIsSentButNeverShown) {
    IcsSide s;
    const std::string password = "s3cret-Pw";
    s.session.SetCredentials("alice", password);
    s.view.expand = true;
    s.session.StartCollectingSeeks();
    s.Feed("login: ");
    s.session.OnLoginTimer();
    s.session.OnLoginTimer();
    ASSERT_EQ(s.link.sent[1], password + "\r\n");
    // A server that repeats the password in every kind of line it sends.
    s.Feed(password + ": Command not found.\n");
    s.Feed("Logging you in as \"" + password + "\"\n");
    s.Feed("x (1) seeking 1 0 " + password + " blitz (\"play 3\" to respond)\n");
    s.Feed("{Game 1 (a vs. b) " + password + " resigns} 0-1\n");
    s.Feed("{Game 2 (a vs. b) Game aborted " + password + "} *\n");
    s.Feed(Style12Line(1, password, "b", 0, 1, 1, password, "none") + "\n");
    s.Feed(Style12Line(1, "a", password, 0, 1, 1, "x", "e4") + "\n");

    std::string shown = s.view.Everything() + s.bridge.whiteName + s.bridge.blackName;
    for (const auto& st : s.side.prompts.statuses) shown += st.text + "\n";
    for (const auto& m : s.side.prompts.messages) shown += m + "\n";
    EXPECT_EQ(shown.find(password), std::string::npos) << shown;
    EXPECT_NE(shown.find("********: Command not found."), std::string::npos);
    EXPECT_EQ(s.side.prompts.messages.size(), 3u);
}

// A message box runs the event loop, so more text may arrive while a line is being handled.
TEST(IcsSession, TextArrivingInsideAMessageBoxWaitsForTheEarlierLines) {
    NetSide side;
    ModalPrompts prompts;
    IcsGameBridge bridge{side.game};
    RecordingIcsView view;
    RecordingIcsLink link;
    IcsSession session{bridge, view, link, prompts};
    const std::string later = Update("e5", 180, 180, 'W');
    prompts.whileOpen = [&] { session.HandleText(later.data(), later.size()); };
    const std::string first = "{Game 1 (a vs. b) b resigns} 1-0\n" + Update("e4");
    session.HandleText(first.data(), first.size());
    EXPECT_EQ(side.LetterAt("e4"), 'P');
    EXPECT_EQ(side.LetterAt("e5"), 'p');
    EXPECT_EQ(side.game.HistoryIndex(), 1);
}

}  // namespace
}  // namespace quendric::test
