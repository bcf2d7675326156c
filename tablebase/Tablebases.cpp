#include "tablebase/Tablebases.h"

#include "core/Bitboards.h"

#include <algorithm>

namespace quendric {

namespace {

// A win or a loss without its distance; a draw needs none.
bool WantsDistance(const TablebaseResult& result) {
    return result.outcome != TablebaseOutcome::Draw && !result.distance;
}

}  // namespace

TablebaseProbe Tablebases::Probe(const Position& position) const {
    // Most positions of a game have more pieces than any table: one short answer for both.
    const int largest = std::max(m_syzygy.LargestPieceCount(), m_gaviota.LargestPieceCount());
    const int pieces = bitboards::PopCount(position.Occupied());
    if (largest > 0 && pieces > largest)
        return TablebaseProbe::NotInTables(std::to_string(pieces) + " pieces: the tables hold at most " +
                                           std::to_string(largest));
    TablebaseProbe syzygy = m_syzygy.IsOpen() ? m_syzygy.Probe(position) : TablebaseProbe::Failed("");
    if (syzygy.status == ProbeStatus::Found && !WantsDistance(syzygy.result)) return syzygy;
    TablebaseProbe gaviota = m_gaviota.IsOpen() ? m_gaviota.Probe(position) : TablebaseProbe::Failed("");
    if (syzygy.status == ProbeStatus::Found) {
        // Syzygy without its DTZ files knows only win, draw or loss: Gaviota's distance to mate
        // says more, as long as both see the same outcome.
        const bool agrees = gaviota.status == ProbeStatus::Found && gaviota.result.outcome == syzygy.result.outcome;
        return agrees && gaviota.result.distance ? gaviota : syzygy;
    }
    if (gaviota.status == ProbeStatus::Found) return gaviota;
    if (!m_syzygy.IsOpen() && !m_gaviota.IsOpen()) return TablebaseProbe::Failed("No endgame tables are open");
    // Say why from the tables that are open; one may be closed, then only the other speaks.
    if (!m_gaviota.IsOpen()) return syzygy;
    if (!m_syzygy.IsOpen()) return gaviota;
    return TablebaseProbe::NotInTables("Syzygy: " + syzygy.message + "; Gaviota: " + gaviota.message);
}

std::string TablebasePanelText(const TablebaseProbe& probe) {
    if (probe.status != ProbeStatus::Found) return probe.message;
    const TablebaseResult& result = probe.result;
    switch (result.outcome) {
        case TablebaseOutcome::Draw:
            if (!result.cursedOrBlessed) return "Draw";
            // A draw by the fifty-move rule: say whose it would have been.
            return result.distance ? "Draw (fifty-move rule), DTZ " + std::to_string(*result.distance)
                                   : "Draw (fifty-move rule)";
        case TablebaseOutcome::Win:
        case TablebaseOutcome::Loss: {
            std::string text = result.outcome == TablebaseOutcome::Win ? "Win" : "Loss";
            if (!result.distance) return text;
            if (result.source == TablebaseSource::Syzygy) return text + ", DTZ " + std::to_string(*result.distance);
            if (*result.distance == 0) return text + ", checkmated";
            return text + (result.outcome == TablebaseOutcome::Win ? ", mate in " : ", mated in ") +
                   std::to_string(*result.distance);
        }
    }
    return {};
}

}  // namespace quendric
