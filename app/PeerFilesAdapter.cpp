/*
 * Lets the peer handling read and change the local game through the shared view and files. Tag and
 * position changes are followed by a redraw here, while received PGN is handed on to the files
 * adapter.
 */
#include "app/PeerFilesAdapter.h"

#include "app/GameFilesAdapter.h"
#include "notation/FenPosition.h"
#include "notation/PgnWriter.h"
#include "view/CQuendricView.h"

namespace quendric {

void PeerFilesAdapter::SetGameTags(const quendric::GameTags& tags) {
    // Replaces the whole set, so earlier values do not survive, unlike in SetTag.
    m_files.Tags() = tags;
    // The players' names over the move list come from the tags.
    m_view.Redraw();
}

void PeerFilesAdapter::SetTag(quendric::GameTag tag, const std::string& value) {
    m_files.Tags()[tag] = value;
    m_view.Redraw();
}

std::string PeerFilesAdapter::Tag(quendric::GameTag tag) const { return m_files.Tags()[tag]; }

void PeerFilesAdapter::ReadFenPosition(const std::string& fen) {
    // The qualified name reaches the free function, which this method's own name would hide.
    quendric::ReadFenPosition(m_view.Game(), fen);
    m_view.TurnBoard(false);
    m_view.RestartClockTimers();
    m_view.Redraw();
}

void PeerFilesAdapter::ReadPgn(const std::string& pgn) { m_files.ReadPgnText(pgn); }

std::string PeerFilesAdapter::WritePgn() {
    return quendric::WritePgn(m_view.Game(), m_files.Tags(), m_files.Settings());
}

}  // namespace quendric
