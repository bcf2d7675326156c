/*
 * Joins the chess-server client to the rest of the session. The client calls back through this
 * object to play moves, set names and clocks and ask about engine sides, and the calls go on to
 * the game, the file tags, the view and the engines. In the other direction, the network's links
 * and console notices reach the client through what is registered here, and the destructor takes
 * that back.
 */
#include "app/IcsAdapter.h"

#include "app/CCommandRegistry.h"
#include "app/GameFilesAdapter.h"
#include "app/NetworkAdapter.h"
#include "engine/CEngines.h"
#include "notation/MoveTextPlayer.h"
#include "view/CQuendricView.h"

namespace quendric {

// The client receives *this while the adapter is still being built; the references it may need are
// initialised before it in this list.
IcsAdapter::IcsAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view, GameFilesAdapter& files,
                       NetworkAdapter& network, CEngines& engines)
    : m_view(view), m_files(files), m_network(network), m_engines(engines), m_client(*this, view.Prompts(), window) {
    quendric::CIcsClient* c = &m_client;
    commands.SetCommand("IcsConfigure", [c] { c->ConfigureCommand(); }, [c] { return c->ConfigureEnabled(); },
                        [c] { return c->ConfigureChecked(); });
    commands.SetCommand("IcsConsole", [c] { c->ConsoleCommand(); }, [c] { return c->ConsoleEnabled(); });
    commands.SetCommand("SeekList", [c] { c->SeekListCommand(); }, [c] { return c->SeekListEnabled(); });
    QObject::connect(&m_client, &quendric::CIcsClient::connectionChanged, &commands, [this, &commands](bool present) {
        // The links hold this adapter only while a connection is present; the commands are then
        // asked to refresh, since their enabled rules depend on the client.
        m_network.Links().SetIcs(present ? this : nullptr);
        commands.RequestStateUpdate();
    });
    QObject::connect(&m_client, &quendric::CIcsClient::textReceived, &m_client,
                     [this] { m_view.NotifyReceivedData(); });
    m_network.Notices().SetIcsConsole([c](const std::string& text) { c->AppendToConsole(text); });
}

// Runs before m_client is destroyed, so neither the console callback nor the link is left pointing
// at it. The network must still exist here, which is why the session frees this adapter first.
IcsAdapter::~IcsAdapter() {
    m_network.Notices().SetIcsConsole({});
    m_network.Links().SetIcs(nullptr);
}

void IcsAdapter::PlayMoveText(const std::string& text, int side) {
    // The namespace is needed: inside this class the bare name finds the member, which takes only
    // two arguments. The origin marks the moves as coming from the server.
    quendric::PlayMoveText(m_view.Game(), text, side, quendric::Origin::ChessServer);
}

int IcsAdapter::TurnColor() const { return m_view.Game().TurnColor(); }

void IcsAdapter::SetPlayerNames(const std::string& white, const std::string& black) {
    m_files.Tags()[quendric::GameTag::White] = white;
    m_files.Tags()[quendric::GameTag::Black] = black;
    // The view takes its player names from these tags through the name source set by the game
    // files, so a redraw shows the new ones.
    m_view.Redraw();
}

void IcsAdapter::SetClocks(int whiteSeconds, int blackSeconds) {
    m_view.Clock().m_nWhiteSeconds = whiteSeconds;
    m_view.Clock().m_nBlackSeconds = blackSeconds;
}

bool IcsAdapter::IsEngineSide(int color) const {
    // Any value other than kWhite is treated as black.
    return m_engines.Port().IsEngineSide(color == quendric::kWhite ? quendric::kWhite : quendric::kBlack);
}

// The engines are given White's time first. For Black with 120 seconds of its own against 90, the
// call becomes SendClockTimes(90, 120).
void IcsAdapter::SendClockTimes(int color, int ownSeconds, int otherSeconds) {
    // The engines take both clocks; each engine side hears its own time and its opponent's.
    if (color == quendric::kWhite)
        m_engines.SendClockTimes(ownSeconds, otherSeconds);
    else
        m_engines.SendClockTimes(otherSeconds, ownSeconds);
}

bool IcsAdapter::IcsEchoPending() const { return m_view.Game().IcsEchoPending(); }

void IcsAdapter::SetIcsEchoPending(bool on) { m_view.Game().SetIcsEchoPending(on); }

void IcsAdapter::SetIcsLoggedIn() { m_view.Clock().m_bIcsLoggedIn = true; }

}  // namespace quendric
