#pragma once

#include "net/PeerPorts.h"

namespace quendric {

class CQuendricView;
class GameFilesAdapter;

// The peer handling's way to the game files: the game's tags, FEN positions, a received game
// and the game written for a joining observer.
class PeerFilesAdapter : public quendric::PeerGameFilesPort {
public:
    PeerFilesAdapter(CQuendricView& view, GameFilesAdapter& files) : m_view(view), m_files(files) {}

    void SetGameTags(const quendric::GameTags& tags) override;
    void SetTag(quendric::GameTag tag, const std::string& value) override;
    std::string Tag(quendric::GameTag tag) const override;
    void ReadFenPosition(const std::string& fen) override;
    void ReadPgn(const std::string& pgn) override;
    std::string WritePgn() override;

private:
    CQuendricView& m_view;
    GameFilesAdapter& m_files;
};

}  // namespace quendric
