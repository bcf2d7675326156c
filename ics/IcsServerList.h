#pragma once

#include <array>

namespace quendric {

// The configuration dialog's defaults: public chess servers offered by name, the first being
// the default host; the port and user name every public server takes for a guest.
struct IcsServerList {
    static constexpr std::array<const char*, 10> kHosts{
        "freechess.org",      "chessclub.com",           "chess.net",          "eics.daimi.au.dk",
        "chess.mds.mdh.se",   "chess.unix-ag.uni-kl.de", "ics.onenet.net",     "queen.chessclub.com",
        "fics.freechess.org", "chessanytime.com",
    };
    static constexpr int kDefaultPort = 5000;
    static constexpr const char* kDefaultUser = "guest";
};

}  // namespace quendric
