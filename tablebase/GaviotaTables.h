#pragma once

#include <string>
#include <vector>

#include "core/Position.h"
#include "tablebase/TableFolder.h"
#include "tablebase/TablebaseResult.h"

namespace quendric {

// Gaviota DTM tables (Debian installs the 3-piece ones in /usr/share/gaviotatb/gtb4).
//
// libgaviotatb keeps its tables and cache in process-wide state, so only one GaviotaTables may
// have tables open at a time; Open on the owner with another folder replaces them.
//
// The library follows a file's block index without checking it, so each file's header and
// index are checked against its size first, and the library only sees files that passed. The
// compressed blocks themselves carry no checksum; a damaged block decodes to no answer.
class GaviotaTables {
public:
    GaviotaTables() = default;
    ~GaviotaTables();
    GaviotaTables(const GaviotaTables&) = delete;
    GaviotaTables& operator=(const GaviotaTables&) = delete;

    bool Open(const std::string& folder);
    void Close();

    bool IsOpen() const { return m_largest > 0; }
    int LargestPieceCount() const { return m_largest; }
    const std::string& Error() const { return m_error; }
    const std::vector<std::string>& DamagedFiles() const { return m_damaged; }

    TablebaseProbe Probe(const Position& position) const;

private:
    std::string m_error;
    std::vector<std::string> m_damaged;
    TableFolder m_links;
    int m_largest = 0;
};

}  // namespace quendric
