#pragma once

// What the engine-line tables of every protocol share: one line with the notice it must give,
// and the check of a notice against it.

#include "engine/EngineNotice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quendric::test {

struct LineCase {
    int side;
    std::string line;
    EngineLineKind kind;
    int code;
    std::string text;
};

inline void PrintTo(const LineCase& c, std::ostream* os) { *os << c.side << " \"" << c.line << '"'; }

// The notice says what the case expects: kind, code, text and side.
inline void ExpectNotice(const EngineNotice& notice, const LineCase& c) {
    EXPECT_EQ(notice.kind, c.kind);
    EXPECT_EQ(notice.code, c.code);
    EXPECT_EQ(notice.text, c.text);
    EXPECT_EQ(notice.side, c.side);
}

}  // namespace quendric::test
