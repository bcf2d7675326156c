// Classification of server lines, first match wins, and the login name.
#include "ics/IcsLineKind.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

// Several lines contain the marks of more than one kind, which is what fixes the order: "<12>"
// beats "login: ", "seeking" and "resigns", and "login: " beats "seeking". Reordering the rules
// would change those results. The marks may stand anywhere in the line, as in "fics% <12>", but
// must be complete and in the right case: "<12" and "Login:" are Other.
TEST(IcsLineKind, FirstMatchingRuleWins) {
    const struct {
        const char* line;
        IcsLineKind kind;
    } cases[] = {
        {"<12> rnbqkbnr pppppppp -------- -------- -------- -------- PPPPPPPP RNBQKBNR W -1", IcsLineKind::BoardUpdate},
        {"fics% <12> rnbqkbnr", IcsLineKind::BoardUpdate},
        {"<12> GuestA login: seeking resigns", IcsLineKind::BoardUpdate},
        {"login: ", IcsLineKind::LoginPrompt},
        {"GuestA(U) shouts: seeking a login: helper", IcsLineKind::LoginPrompt},
        {"GuestA (++++) seeking 5 0 unrated blitz (\"play 12\" to respond)", IcsLineKind::Seek},
        {"GuestA (++++) seeking 5 0 unrated blitz", IcsLineKind::Seek},
        {"Logging you in as \"GuestQXYZ\"; you may use this name to play unrated games.", IcsLineKind::LoggingIn},
        {"{Game 12 (GuestA vs. GuestB) GuestB resigns} 1-0", IcsLineKind::Resignation},
        {"{Game 12 (GuestA vs. GuestB) Game aborted on move 1} *", IcsLineKind::GameAborted},
        {"fics% ", IcsLineKind::Other},
        {"", IcsLineKind::Other},
        {"Login: (capital L is not the prompt)", IcsLineKind::Other},
        {"<12", IcsLineKind::Other},
        {"game aborted", IcsLineKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyIcsLine(c.line), c.kind) << c.line;
}

// Without a closing quote the name runs to the end of the line, and without any quote it is empty.
// Quotes after the second are ignored, so "a b" followed by "c" gives a b.
TEST(IcsLineKind, LoginNameIsBetweenTheFirstTwoQuotes) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Logging you in as \"GuestQXYZ\"; you may use this name", "GuestQXYZ"},
        {"Logging you in as \"\"", ""},
        {"Logging you in as \"GuestQ", "GuestQ"},
        {"Logging you in as GuestQ", ""},
        {"Logging you in as \"a b\" \"c\"", "a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginNameOf(c.line), c.name) << c.line;
}

}  // namespace
}  // namespace quendric
