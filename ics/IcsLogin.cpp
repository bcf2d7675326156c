/*
 * Steps through the login and only returns what to send; the caller sends it and runs the timer.
 * Start begins again from any step.
 */
#include "ics/IcsLogin.h"

namespace quendric {

namespace {

// Turns "a\r\nb" into "ab".
std::string OneLine(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != '\r' && ch != '\n') out.push_back(ch);
    return out;
}

}  // namespace

void IcsLogin::SetCredentials(const std::string& user, const std::string& password) {
    m_user = OneLine(user);
    m_password = OneLine(password);
}

IcsLogin::Action IcsLogin::Start() {
    m_step = Step::UserSent;
    Action a;
    a.text = m_user + "\r\n";
    a.wait = true;
    return a;
}

IcsLogin::Action IcsLogin::OnTimer() {
    Action a;
    switch (m_step) {
        case Step::UserSent:
            m_step = Step::PasswordSent;
            a.text = m_password + "\r\n";
            a.secret = true;
            a.wait = true;
            break;
        case Step::PasswordSent:
            m_step = Step::Done;
            a.text = "style 12\r\n";
            a.finished = true;
            break;
        // A timer that fires after Stop or after the end gets an empty action, so nothing is sent
        // and no new wait begins.
        case Step::Idle:
        case Step::Done:
            break;
    }
    return a;
}

}  // namespace quendric
