#pragma once

#include "engine/AnalysisLine.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quendric {

// What one engine side's thinking shows in the analysis panel: the engine's figures and the
// newest row of each of its lines (MultiPV), all of one searched position. Lines are only read
// here, which is cheap; their moves become SAN when the panel draws them.
class EngineAnalysis {
public:
    // The panel shows at most this many lines of an engine.
    static constexpr int kMaxLines = 5;

    // One line of the engine's output, read in its protocol (uci, else xboard thinking after
    // "post"). searchedFen: the position the engine's search is of, or nothing when the line may
    // belong to an older search (it is then dropped). True when what the panel shows changed.
    bool TakeLine(std::string_view line, bool uci, const std::optional<std::string>& searchedFen);
    // Rows and figures go (another engine, or the engine stopped).
    void Clear();
    // Lines beyond count go: the user asked for fewer.
    void KeepLines(int count);

    // The position of the rows; empty before the first row.
    const std::string& Fen() const { return m_fen; }
    const EngineStatus& Status() const { return m_status; }
    // Rows by line number, the best line first.
    const std::map<int, AnalysisLine>& Rows() const { return m_rows; }

private:
    // The rows now belong to fen: those of another position go.
    void MoveTo(const std::string& fen);

    std::string m_fen;
    std::string m_positionKey;
    EngineStatus m_status;
    std::map<int, AnalysisLine> m_rows;
};

}  // namespace quendric
