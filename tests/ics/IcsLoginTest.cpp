// The login steps: user name, pause, password, pause, "style 12".
#include "ics/IcsLogin.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

// Start and each timer tick return one action: the text to send, whether to wait for another tick,
// and whether the text is secret. An empty password still sends its line end, since the server
// expects an answer.
TEST(IcsLogin, GuestWithEmptyPassword) {
    IcsLogin login;
    login.SetCredentials("guest", "");
    IcsLogin::Action a = login.Start();
    EXPECT_EQ(a.text, "guest\r\n");
    EXPECT_TRUE(a.wait);
    EXPECT_FALSE(a.secret);
    a = login.OnTimer();
    EXPECT_EQ(a.text, "\r\n");
    EXPECT_TRUE(a.secret);
    EXPECT_TRUE(a.wait);
    a = login.OnTimer();
    EXPECT_EQ(a.text, "style 12\r\n");
    EXPECT_TRUE(a.finished);
    EXPECT_FALSE(a.wait);
    EXPECT_EQ(login.Current(), IcsLogin::Step::Done);
    // A late tick sends nothing more.
    a = login.OnTimer();
    EXPECT_TRUE(a.text.empty());
    EXPECT_FALSE(a.finished);
}

// CR and LF are removed from both credentials, so each goes out as a single line.
TEST(IcsLogin, LineEndsCannotAddCommands) {
    IcsLogin login;
    login.SetCredentials("ann\r\nshout hi", "pw\nquit");
    EXPECT_EQ(login.Start().text, "annshout hi\r\n");
    EXPECT_EQ(login.OnTimer().text, "pwquit\r\n");
    // Password returns the cleaned form, the same text that was sent.
    EXPECT_EQ(login.Password(), "pwquit");
}

// A tick after Stop sends nothing; Start begins again at the user name with the credentials kept.
TEST(IcsLogin, StopAndStartAgain) {
    IcsLogin login;
    login.SetCredentials("guest", "");
    login.Start();
    login.Stop();
    EXPECT_TRUE(login.OnTimer().text.empty());
    EXPECT_EQ(login.Start().text, "guest\r\n");
    EXPECT_EQ(login.OnTimer().text, "\r\n");
}

}  // namespace
}  // namespace quendric
