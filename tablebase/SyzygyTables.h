#pragma once

#include <string>
#include <vector>

#include "core/Position.h"
#include "tablebase/TableFolder.h"
#include "tablebase/TablebaseResult.h"

namespace quendric {

// Syzygy WDL and DTZ tables through fathom.
//
// fathom keeps its tables in process-wide state, so only one SyzygyTables may have tables open
// at a time: Open on a second object fails while the first still holds them. Open may be called
// again on the owner with another folder; the old tables are dropped first.
//
// fathom trusts the files it maps, so every file's size and first bytes are checked first and
// fathom only ever sees the files that passed, through a private folder of links. Damage that
// keeps both (a file cut by whole 64-byte blocks, bytes changed inside) is not seen: the
// checksum in a file's last 16 bytes is not verified, as that means reading the whole file.
class SyzygyTables {
public:
    SyzygyTables() = default;
    ~SyzygyTables();
    SyzygyTables(const SyzygyTables&) = delete;
    SyzygyTables& operator=(const SyzygyTables&) = delete;

    // False with a message in Error() when nothing usable was found in the folder.
    bool Open(const std::string& folder);
    void Close();

    bool IsOpen() const { return m_largest > 0; }
    // The most pieces (kings included) of any table found; 0 when none.
    int LargestPieceCount() const { return m_largest; }
    bool HasDtz() const { return m_dtzFiles > 0; }
    const std::string& Error() const { return m_error; }
    // Table files that were refused, each with the reason.
    const std::vector<std::string>& DamagedFiles() const { return m_damaged; }

    TablebaseProbe Probe(const Position& position) const;

private:
    std::string m_error;
    std::vector<std::string> m_damaged;
    TableFolder m_links;
    int m_largest = 0;
    int m_dtzFiles = 0;
};

}  // namespace quendric
