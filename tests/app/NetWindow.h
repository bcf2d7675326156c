#pragma once

// A main window whose network session's dialogs are scripted, for the tests that connect two
// or more windows over loopback.

#include "app/NetworkAdapter.h"
#include "net/SessionDialogsPort.h"
#include "tests/app/WindowDriver.h"
#include "view/CQuendricView.h"

#include <QListWidget>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quendric::test {

// The session's dialogs answered in order: "Server Info" with the given values, "Accept" with
// the colour (0 for Reject).
class ScriptedSessionDialogs : public SessionDialogsPort {
public:
    std::optional<ServerInfo> AskServerInfo(bool) override {
        if (infos.empty()) return std::nullopt;
        ServerInfo info = infos.front();
        infos.pop_front();
        return info;
    }
    int AskAccept(const std::string& text, TossGenerator&) override {
        acceptTexts.push_back(text);
        if (whileAccepting) std::exchange(whileAccepting, nullptr)();
        if (accepts.empty()) return 0;
        const int color = accepts.front();
        accepts.pop_front();
        return color;
    }
    void ShowConnectionStatus(const std::string& first, const std::string& second) override {
        statusLines.emplace_back(first, second);
    }
    void ShowObserversList(const std::vector<std::string>& addresses) override { observerLists.push_back(addresses); }

    std::deque<ServerInfo> infos;
    std::deque<int> accepts;
    // Runs once inside the next "Accept" dialog, while it is open.
    std::function<void()> whileAccepting;
    std::vector<std::string> acceptTexts;
    std::vector<std::pair<std::string, std::string>> statusLines;
    std::vector<std::vector<std::string>> observerLists;
};

struct NetWindow : Window {
    NetWindow() { frame.Network().SetSessionDialogs(&dialogs); }
    // The client side of a connection to the server on this machine.
    void Connect(const std::string& name, quint16 port) {
        dialogs.infos.push_back(ServerInfo{name, "127.0.0.1", port});
        Run("Client");
    }
    std::string Transcript() { return frame.Network().ChatWindow().Transcript().toStdString(); }
    std::vector<std::string> MoveList() const {
        std::vector<std::string> lines;
        const CMoveListView* list = View().MoveListControl();
        for (int i = 0; i < list->RowCount(); ++i) lines.push_back(list->RowText(i).toStdString());
        return lines;
    }

    ScriptedSessionDialogs dialogs;
};

}  // namespace quendric::test
