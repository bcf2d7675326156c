/*
 * Server bytes are cut into lines, queued, classified one by one and turned into calls on the
 * game, the view, the link and the prompts. HandleText drives this path, and its queue keeps lines
 * in arrival order even when handling one line brings in more bytes. The login is a step machine
 * beside it: a login prompt or the timer yields an action, and Perform carries that action out.
 * StartConnection has to run before the bytes of a new connection, since it drops the text left
 * from the last one.
 */
#include "ics/IcsSession.h"

#include "core/PieceCode.h"
#include "ics/IcsLineKind.h"
#include "ics/IcsText.h"
#include "ics/SeekAnnouncement.h"
#include "ics/Style12.h"

#include <vector>

namespace quendric {

namespace {

constexpr int kLoginNamePane = 1;

}  // namespace

IcsSession::IcsSession(IcsGamePort& game, IcsViewPort& view, IcsConnectionPort& link, GamePromptsPort& prompts)
    : m_game(game), m_view(view), m_link(link), m_prompts(prompts) {}

void IcsSession::SetCredentials(const std::string& user, const std::string& password) {
    m_login.SetCredentials(user, password);
}

void IcsSession::StartConnection() {
    m_assembler.Clear();
    // If this runs from inside HandleLine, the outer loop in HandleText finds the queue empty and
    // ends after its current line.
    m_lines.clear();
    m_login.Stop();
    m_link.StopLoginTimer();
}

// Complete lines already in m_lines stay, so a HandleText loop that was under way still works
// through them; only the unfinished text is dropped.
void IcsSession::EndConnection() {
    m_assembler.Clear();
    m_login.Stop();
    m_link.StopLoginTimer();
}

std::string IcsSession::MaskedText(const std::string& text) const { return MaskSecret(text, m_login.Password()); }

void IcsSession::HandleText(const char* data, std::size_t size) {
    std::vector<std::string> lines;
    // Sampled before Append, so that only the chunk in which the flag turns true raises the
    // notice.
    const bool cutBefore = m_assembler.HasCutALine();
    m_assembler.Append(data, size, lines);
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    // Told once a connection: a server that sends such lines usually sends many.
    if (!cutBefore && m_assembler.HasCutALine())
        m_prompts.ShowStatus(0, "Server line too long, cut at " + std::to_string(IcsLineAssembler::kMaxLineLength) +
                                    " characters", true);
    // A nested call has queued its lines by now and leaves them to the outer loop, which rereads
    // the queue on each pass.
    if (m_bHandling) return;
    m_bHandling = true;
    while (!m_lines.empty()) {
        // Moved out before handling, because a nested StartConnection may clear the queue while
        // this line is still in use.
        const std::string line = std::move(m_lines.front());
        m_lines.pop_front();
        HandleLine(line);
    }
    m_bHandling = false;
}

void IcsSession::HandleLine(const std::string& line) {
    switch (ClassifyIcsLine(line)) {
        case IcsLineKind::BoardUpdate:
            ApplyBoardUpdate(line);
            m_view.AppendUpper(MaskedText(line));
            break;
        case IcsLineKind::LoginPrompt:
            // Only the first prompt of a connection is answered: a "login:" in later output
            // (a shout, a tell) must not make the program type the password as a command.
            if (m_login.Current() != IcsLogin::Step::Done) StartLogin();
            m_view.AppendUpper(MaskedText(line));
            break;
        case IcsLineKind::Seek:
            HandleSeek(line);
            break;
        case IcsLineKind::LoggingIn: {
            const std::string name = MaskedText(LoginNameOf(line));
            m_prompts.ShowStatus(kLoginNamePane, name, false);
            m_view.SetLoginName(name);
            break;
        }
        case IcsLineKind::Resignation:
        case IcsLineKind::GameAborted:
            m_prompts.MessageBox(MaskedText(line));
            break;
        case IcsLineKind::Other:
            m_view.AppendLower(MaskedText(line));
            break;
    }
}

void IcsSession::StartLogin() {
    // A pause still running from an earlier prompt would otherwise fire into the restarted login
    // and advance it too soon.
    m_link.StopLoginTimer();
    Perform(m_login.Start());
}

void IcsSession::OnLoginTimer() { Perform(m_login.OnTimer()); }

void IcsSession::Perform(const IcsLogin::Action& action) {
    if (!action.text.empty()) m_link.Send(action.text);
    if (action.wait) m_link.StartLoginTimer(m_nLoginPauseMs);
    if (action.finished) {
        m_view.SetStatus("Connected.");
        m_game.SetIcsLoggedIn();
    }
}

void IcsSession::ApplyBoardUpdate(const std::string& line) {
    const Style12 update = ParseStyle12(line);
    m_game.SetPlayerNames(MaskedText(update.whiteName), MaskedText(update.blackName));
    m_game.SetClocks(update.whiteSeconds, update.blackSeconds);
    const std::string analysis = MaskedText(Style12Analysis(update));
    if (m_view.ExpandStyle12()) m_view.AppendLower(analysis);
    // Names and clocks are already updated here; returning now leaves a pending echo flag set for
    // the first update that does carry a move.
    if (update.HasNoMove()) {
        m_prompts.MessageBox(analysis);
        return;
    }
    // The server's echo of a move this program sent is not played a second time.
    if (!m_game.IcsEchoPending()) PlayServerMove(update.prettyMove, update.whiteSeconds, update.blackSeconds);
    // The flag covers one update: after a sent "e4", the next update with a move is skipped and
    // the one after it is played.
    m_game.SetIcsEchoPending(false);
}

// Each engine side gets its own time first: with White at 180 and Black at 175, a Black engine is
// sent 175, 180. The clocks go out before the move is played.
void IcsSession::PlayServerMove(const std::string& move, int whiteSeconds, int blackSeconds) {
    if (m_game.IsEngineSide(kWhite)) m_game.SendClockTimes(kWhite, whiteSeconds, blackSeconds);
    if (m_game.IsEngineSide(kBlack)) m_game.SendClockTimes(kBlack, blackSeconds, whiteSeconds);
    m_game.PlayMoveText(move, m_game.TurnColor());
}

void IcsSession::HandleSeek(const std::string& line) {
    const SeekAnnouncement seek = ParseSeekAnnouncement(line);
    const std::string description = MaskedText(seek.description);
    m_view.SetSeekDescription(description);
    // Without the hint there is no number to answer with, so the seek is neither collected nor
    // written to the console.
    if (!seek.hasPlay) return;
    if (m_bCollectSeeks) {
        m_seeks.Add(seek.number, description);
        m_view.ShowSeeks(m_seeks);
    }
    m_view.SetGameNumberText(MaskedText(seek.numberText));
    m_view.AppendLower(MaskedText(line));
}

}  // namespace quendric
