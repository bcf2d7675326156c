#pragma once

#include "core/GamePorts.h"
#include "ics/IcsLineAssembler.h"
#include "ics/IcsLogin.h"
#include "ics/IcsPorts.h"
#include "ics/SeekList.h"

#include <cstddef>
#include <deque>
#include <string>

namespace quendric {

// The chess-server dialogue without the socket: the stream cut into lines, each line
// classified and acted on (board updates into the game, the login, seeks, notices, the
// console), and the automatic login on its timer. The password is sent only by the login
// and shown nowhere: every text that reaches a window, a message or the game has it masked.
class IcsSession {
public:
    static constexpr int kLoginPauseMs = 1000;

    IcsSession(IcsGamePort& game, IcsViewPort& view, IcsConnectionPort& link, GamePromptsPort& prompts);

    // The user name and password of the next login.
    void SetCredentials(const std::string& user, const std::string& password);
    void SetLoginPause(int ms) { m_nLoginPauseMs = ms; }
    // A new connection: no text pending, not logged in.
    void StartConnection();
    // The connection is gone: a login under way stops.
    void EndConnection();

    // Bytes from the server, in arrival order. Safe to call again from inside a message box
    // that a line opened: the newer lines then wait until the older ones are done.
    void HandleText(const char* data, std::size_t size);
    // The login's pause is over.
    void OnLoginTimer();

    // Seeks are collected from the first use of the seek list on.
    void StartCollectingSeeks() { m_bCollectSeeks = true; }
    bool CollectingSeeks() const { return m_bCollectSeeks; }
    const SeekList& Seeks() const { return m_seeks; }

    bool LoggedIn() const { return m_login.Current() == IcsLogin::Step::Done; }
    // A text as it may be shown: with the password masked.
    std::string Shown(const std::string& text) const { return MaskedText(text); }

private:
    std::string MaskedText(const std::string& text) const;
    void HandleLine(const std::string& line);
    void StartLogin();
    void Perform(const IcsLogin::Action& action);
    void ApplyBoardUpdate(const std::string& line);
    void PlayServerMove(const std::string& move, int whiteSeconds, int blackSeconds);
    void HandleSeek(const std::string& line);

    IcsGamePort& m_game;
    IcsViewPort& m_view;
    IcsConnectionPort& m_link;
    GamePromptsPort& m_prompts;

    IcsLineAssembler m_assembler;
    IcsLogin m_login;
    SeekList m_seeks;
    std::deque<std::string> m_lines;
    bool m_bHandling = false;
    bool m_bCollectSeeks = false;
    int m_nLoginPauseMs = kLoginPauseMs;
};

}  // namespace quendric
