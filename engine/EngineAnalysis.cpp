/*
 * Turns engine output lines into the rows and figures of one position. TakeLine reads a line,
 * updates the figures, and stores the row only if it belongs to the searched position; MoveTo
 * first drops rows of another position. Figures are kept even when the row is refused.
 */
#include "engine/EngineAnalysis.h"

#include "engine/AnalysisLineReader.h"
#include "engine/EngineCommands.h"
#include "notation/PositionFen.h"

namespace quendric {

namespace {

bool SameStatus(const EngineStatus& a, const EngineStatus& b) {
    return a.nps == b.nps && a.hashFullPerMille == b.hashFullPerMille && a.tbHits == b.tbHits;
}

// An xboard line has no mark of the search it belongs to: one whose first move cannot be played
// in the position is of an older one.
bool StartsLegally(const std::string& fen, const AnalysisLine& line) {
    if (line.pv.empty()) return true;
    const std::optional<SanLine> san = PvToSanFromFen(fen, {line.pv.front()});
    return san && san->moveCount == 1;
}

}  // namespace

bool EngineAnalysis::TakeLine(std::string_view line, bool uci, const std::optional<std::string>& searchedFen) {
    const EngineStatus before = m_status;
    // The UCI reader updates m_status itself, so the old figures are saved above for comparison;
    // the xboard reader returns them in the row.
    std::optional<AnalysisLine> row = uci ? ReadUciInfoLine(line, m_status) : ReadXboardThinkingLine(line);
    if (!uci && row) {
        if (row->nps) m_status.nps = row->nps;
        if (row->tbHits) m_status.tbHits = row->tbHits;
    }
    const bool statusChanged = !SameStatus(before, m_status);
    if (!row || !searchedFen || row->multiPv < 1 || row->multiPv > kMaxLines) return statusChanged;
    if (!uci && !StartsLegally(*searchedFen, *row)) return statusChanged;
    MoveTo(*searchedFen);
    m_rows[row->multiPv] = std::move(*row);
    return true;
}

void EngineAnalysis::MoveTo(const std::string& fen) {
    if (fen == m_fen) return;
    std::string key = PositionKey(fen);
    // FENs that differ only in move counters share a key, so their rows stay.
    if (key != m_positionKey) m_rows.clear();
    m_fen = fen;
    m_positionKey = std::move(key);
}

void EngineAnalysis::Clear() {
    m_fen.clear();
    m_positionKey.clear();
    m_status = {};
    m_rows.clear();
}

void EngineAnalysis::KeepLines(int count) {
    // With count 2, rows 3 and up go.
    m_rows.erase(m_rows.upper_bound(count), m_rows.end());
}

}  // namespace quendric
