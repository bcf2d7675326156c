#include "tests/net/OversizedRecordPeer.h"

#include "tests/support/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quendric::test {

namespace {

// Every box and question runs the event loop for a while; the one about a dropped connection
// stays open while the close comes (and is told, if it is).
void RunTheEventLoopInBoxes(ScriptedPrompts& prompts) {
    prompts.whileShowing = [&prompts](const std::string& text) {
        if (text.rfind("Dropped", 0) == 0)
            WaitUntil([&] {
                return std::find(prompts.messages.begin(), prompts.messages.end(), "Connection closed") !=
                       prompts.messages.end();
            }, 300);
        Settle(100);
    };
}

}  // namespace

bool OversizedRecordPeer::PlayAgainst(quint16 port, ScriptedPrompts& prompts, std::function<void()>& whileAccepting) {
    RunTheEventLoopInBoxes(prompts);
    whileAccepting = [this] { WhileAccepting(); };
    m_socket.connectToHost("127.0.0.1", port);
    return WaitUntil([this] { return m_bDone; });
}

void OversizedRecordPeer::WhileAccepting() {
    EXPECT_TRUE(WaitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }));
    m_socket.write("\x70\x11\x01\x00", 4);  // 70,000 as a little-endian length
    m_socket.disconnectFromHost();
    EXPECT_TRUE(WaitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }));
    Settle(150);
    m_bDone = true;
}

}  // namespace quendric::test
