#pragma once

#include <string>

namespace quendric {

// The automatic login after the server's "login:" prompt: the user name, a pause, the
// password, a pause, then "style 12". The pauses are the caller's timer: Start and OnTimer
// say what to send and whether to wait again; nothing here blocks.
class IcsLogin {
public:
    enum class Step { Idle, UserSent, PasswordSent, Done };

    struct Action {
        std::string text;     // to send now, with its CR LF; empty for nothing
        bool secret = false;  // the text holds the password: it is sent and shown nowhere
        bool wait = false;    // start the pause timer; OnTimer comes next
        bool finished = false;
    };

    // Line ends in the values are dropped, so that neither can add a line of its own.
    void SetCredentials(const std::string& user, const std::string& password);
    const std::string& Password() const { return m_password; }
    // The prompt arrived: the user name goes first.
    Action Start();
    // The pause is over.
    Action OnTimer();
    // The connection ended: back to the start.
    void Stop() { m_step = Step::Idle; }
    Step Current() const { return m_step; }

private:
    Step m_step = Step::Idle;
    std::string m_user;
    std::string m_password;
};

}  // namespace quendric
