#pragma once

#include <string>

#include "tablebase/GaviotaTables.h"
#include "tablebase/SyzygyTables.h"

namespace quendric {

// Asks Syzygy first (more pieces), then Gaviota: for the positions Syzygy does not hold, and
// for the distance to mate of a win or loss when Syzygy has no DTZ to give.
class Tablebases {
public:
    bool OpenSyzygy(const std::string& folder) { return m_syzygy.Open(folder); }
    bool OpenGaviota(const std::string& folder) { return m_gaviota.Open(folder); }
    void CloseSyzygy() { m_syzygy.Close(); }
    void CloseGaviota() { m_gaviota.Close(); }
    const SyzygyTables& Syzygy() const { return m_syzygy; }
    const GaviotaTables& Gaviota() const { return m_gaviota; }

    TablebaseProbe Probe(const Position& position) const;

private:
    SyzygyTables m_syzygy;
    GaviotaTables m_gaviota;
};

// "Win, mate in 7", "Draw (cursed win)", "Loss, DTZ 12", or the reason there is no answer.
std::string TablebasePanelText(const TablebaseProbe& probe);

}  // namespace quendric
