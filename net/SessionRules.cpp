/*
 * Holds session decisions apart from the sockets: choosing an id, preparing the local side,
 * wording the status and checking dialog input. The functions are independent of each other and
 * keep no state; SetUpLocalSide acts through the game and ports it is given, while the others just
 * return a value.
 */
#include "net/SessionRules.h"

#include <cstdio>
#include <cstdlib>

namespace quendric {

std::int32_t NewConnectionId(std::int64_t now, const PeerConnections& links) {
    auto id = static_cast<std::int32_t>(now);
    // Two connections in one second would share an id and their chat would be misrouted.
    while (links.IdInUse(id)) ++id;
    return id;
}

void SetUpLocalSide(ChessGame& game, GamePromptsPort& prompts, GameDisplayPort& display, PeerGameFilesPort& files,
                    PeerClocksPort& clocks, PeerReplayPort& replay, int color) {
    // Any other colour leaves turn, board, status and tag untouched, but the resets below still
    // run.
    if (color == kWhite || color == kBlack) {
        const bool white = color == kWhite;
        game.SetTurnColor(color);
        game.SetMayMove(white);
        display.TurnBoard(!white);
        prompts.ShowStatus(1, white ? "WHITE" : "BLACK", false);
        files.SetTag(white ? GameTag::White : GameTag::Black, game.LocalPlayerName());
    }
    clocks.ResetForConnection();
    game.SetEditing(false);
    replay.SetReplayRunning(false);
    display.Redraw();
}

std::pair<std::string, std::string> ConnectionStatusLines(const SessionState& state) {
    char first[80];
    char second[300];
    // Listening is tested first, so a server with a client is not described as a client. Overlong
    // text is cut to fit the buffers.
    if (state.listening) {
        std::snprintf(first, sizeof first, "Running as Server, listening on %d", state.listenPort);
        if (state.hasPeer)
            std::snprintf(second, sizeof second, "Connected from %s", state.peerAddress.c_str());
        else
            std::snprintf(second, sizeof second, "Not connected to client");
        return {first, second};
    }
    if (state.hasPeer) {
        std::snprintf(second, sizeof second, "Connected to %s on %d", state.peerAddress.c_str(),
                      static_cast<int>(state.peerPort));
        return {"Running as Client", second};
    }
    return {"Not running as client/server", " "};
}

std::string CheckServerInfo(const std::string& name, const std::string& portText) {
    if (name.size() > 10) return "Please enter no more than 10 characters.";
    char* end = nullptr;
    const long port = std::strtol(portText.c_str(), &end, 10);
    // The whole text must be a number: "80x" stops at the x. Empty text needs its own test,
    // because there end already points at the closing zero.
    if (portText.empty() || end == nullptr || *end != '\0') return "Please enter an integer.";
    // strtol clamps a number too large for long, so that also fails here.
    if (port < 1 || port > 65535) return "Please enter an integer between 1 and 65535.";
    if (name.empty()) return "Enter name";
    return {};
}

}  // namespace quendric
