#pragma once

// A peer that is not one of ours: while the server's "Accept" dialog is open it announces a
// record of 70,000 bytes and closes. With it, boxes that run the event loop while they are open,
// as real modal boxes do, so that what the close sets off happens while a box is still open.

#include "tests/support/TestPorts.h"

#include <QTcpSocket>

#include <functional>
#include <string>

namespace quendric::test {

class OversizedRecordPeer {
public:
    static constexpr const char* kDroppedText =
        "Dropped the connection to 127.0.0.1: it announced a record of 70000 bytes";

    // Makes the boxes of prompts run the event loop, connects to the server on port, does its
    // part inside the "Accept" dialog (whileAccepting is what the dialog runs while it is open)
    // and waits for the dialog to be answered; false if it never was.
    bool PlayAgainst(quint16 port, ScriptedPrompts& prompts, std::function<void()>& whileAccepting);

private:
    // The record's prefix, the close, and a while.
    void WhileAccepting();

    QTcpSocket m_socket;
    bool m_bDone = false;
};

}  // namespace quendric::test
