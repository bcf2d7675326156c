#pragma once

#include "ics/CIcsClient.h"
#include "ics/IcsPorts.h"
#include "net/PeerConnectionPort.h"

class QWidget;

namespace quendric {

class CEngines;
class CCommandRegistry;
class CQuendricView;
class GameFilesAdapter;
class NetworkAdapter;

// The chess-server link of the session: the client with its dialogs and windows, the game as a
// board update changes it, and the dispatch's first step (a local move's text to the server)
// through the network side's links.
class IcsAdapter : public quendric::IcsGamePort, public quendric::PeerConnectionPort {
public:
    IcsAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view, GameFilesAdapter& files,
               NetworkAdapter& network, CEngines& engines);
    ~IcsAdapter() override;

    quendric::CIcsClient& Client() { return m_client; }

    // --- IcsGamePort
    void PlayMoveText(const std::string& text, int side) override;
    int TurnColor() const override;
    void SetPlayerNames(const std::string& white, const std::string& black) override;
    void SetClocks(int whiteSeconds, int blackSeconds) override;
    bool IsEngineSide(int color) const override;
    void SendClockTimes(int color, int ownSeconds, int otherSeconds) override;
    bool IcsEchoPending() const override;
    void SetIcsEchoPending(bool on) override;
    void SetIcsLoggedIn() override;

    // --- PeerConnectionPort: what the dispatch sends to the server
    void SendFrame(const std::uint8_t*, int) override {}
    void SendText(const std::string& text) override { m_client.SendText(text); }
    std::int32_t Id() const override { return 0; }
    void SetId(std::int32_t) override {}

private:
    CQuendricView& m_view;
    GameFilesAdapter& m_files;
    NetworkAdapter& m_network;
    CEngines& m_engines;
    quendric::CIcsClient m_client;
};

}  // namespace quendric
