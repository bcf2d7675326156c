/*
 * Checks Syzygy table files, gives the ones that pass to fathom through a folder of links, and
 * answers probes with a win, draw or loss and, where DTZ files are present, a distance. Open
 * closes what this object held, sorts the files into accepted and damaged, links the accepted
 * ones, and only then takes fathom and records itself as its owner. Probe turns away positions the
 * tables cannot hold before it takes the same mutex. Close empties fathom only when this object is
 * the owner, so destroying an object that never got it leaves the other one's tables loaded.
 */
#include "tablebase/SyzygyTables.h"

#include <tbprobe.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/Bitboards.h"

namespace quendric {

namespace {

namespace fs = std::filesystem;

// fathom's tables are process-wide: who holds them, and one probe at a time (its root probe is
// not thread safe).
std::mutex g_fathomMutex;
// The object whose tables fathom has loaded, or null; read and written only with g_fathomMutex
// held.
const SyzygyTables* g_fathomOwner = nullptr;

// This fathom's tb_free also frees its table of entries, and a later tb_init then writes into
// freed memory; an empty path drops the tables and keeps fathom usable.
void DropFathomTables() { tb_init(""); }

const std::string kWdlMagic = "\x71\xE8\x23\x5D";
const std::string kDtzMagic = "\xD7\x66\x0C\xA5";

// Why a table file must not be given to fathom, or "" when it looks whole. fathom trusts the
// size (16 past a multiple of 64: the data and a checksum) and the first bytes of what it maps.
std::string RefusalOf(const std::string& file, const std::string& magic) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    // The smallest size accepted is 80: 80 % 64 is 16. 144 passes too, while 128 leaves 0 and is
    // refused.
    if (size < 64 + 16 || size % 64 != 16) return "is damaged (its size " + std::to_string(size) + " is not that of a table)";
    // An unreadable or short file yields fewer than four bytes, so it fails this comparison as
    // well.
    if (FirstBytes(file, 4) != magic) return "is damaged (it does not start like a table of its kind)";
    return {};
}

// "KQvK.rtbw" names 3 pieces.
int PiecesNamed(const std::string& file) {
    int pieces = 0;
    // The stem has neither folder nor extension, so only the table's own name is counted: KRPvKR
    // gives 5.
    for (char c : fs::path(file).stem().string())
        if (c != 'v') ++pieces;
    return pieces;
}

// A cursed win or blessed loss sets the flag and falls through to Draw; a plain draw reaches the
// default without the flag. The distance stays empty here, for Probe to fill.
TablebaseResult FromWdl(unsigned wdl) {
    TablebaseResult result;
    result.source = TablebaseSource::Syzygy;
    switch (wdl) {
        case TB_WIN: result.outcome = TablebaseOutcome::Win; break;
        case TB_LOSS: result.outcome = TablebaseOutcome::Loss; break;
        case TB_CURSED_WIN:
        case TB_BLESSED_LOSS: result.cursedOrBlessed = true; [[fallthrough]];
        default: result.outcome = TablebaseOutcome::Draw; break;
    }
    return result;
}

}  // namespace

SyzygyTables::~SyzygyTables() { Close(); }

// May be called repeatedly and on an object that never opened anything. The owner makes fathom
// drop its tables before the links they were loaded through are removed.
void SyzygyTables::Close() {
    std::lock_guard<std::mutex> lock(g_fathomMutex);
    if (g_fathomOwner == this) {
        DropFathomTables();
        g_fathomOwner = nullptr;
    }
    m_links.Remove();
    m_largest = 0;
    m_dtzFiles = 0;
}

bool SyzygyTables::Open(const std::string& folder) {
    // Close locks g_fathomMutex itself and std::mutex is not recursive, so this must stay ahead of
    // the lock taken further down.
    Close();
    m_error.clear();
    m_damaged.clear();

    std::string listError;
    const std::vector<std::string> wdlFiles = FilesEndingIn(folder, ".rtbw", &listError);
    if (!listError.empty()) {
        m_error = listError;
        return false;
    }
    // DTZ files are optional, so no message is asked for: finding none only means that answers
    // carry no distance.
    const std::vector<std::string> dtzFiles = FilesEndingIn(folder, ".rtbz", nullptr);

    std::vector<std::string> accepted;
    int largestNamed = 0;
    for (const auto& [files, magic] : {std::pair{&wdlFiles, &kWdlMagic}, std::pair{&dtzFiles, &kDtzMagic}}) {
        for (const std::string& file : *files) {
            const std::string refusal = RefusalOf(file, *magic);
            if (!refusal.empty()) {
                m_damaged.push_back(fs::path(file).filename().string() + " " + refusal);
                continue;
            }
            accepted.push_back(file);
            // Only WDL files raise largestNamed, so a folder with nothing but DTZ files ends in
            // the error below.
            if (files == &wdlFiles) largestNamed = std::max(largestNamed, PiecesNamed(file));
            else ++m_dtzFiles;
        }
    }
    if (largestNamed == 0) {
        m_error = m_damaged.empty() ? "No Syzygy tables (.rtbw) in " + folder
                                    : "No usable Syzygy tables in " + folder + ": " + m_damaged.front();
        // The loop has already counted DTZ files, so each failing return from here on resets the
        // count; otherwise HasDtz would be true with nothing open.
        m_dtzFiles = 0;
        return false;
    }
    if (!m_links.Link(accepted, &m_error)) {
        m_dtzFiles = 0;
        return false;
    }

    // Taken only after the files are checked and linked, so probes by another object do not wait
    // for that disk work.
    std::lock_guard<std::mutex> lock(g_fathomMutex);
    if (g_fathomOwner != nullptr) {
        m_error = "Syzygy tables are already open elsewhere in this program";
        m_links.Remove();
        m_dtzFiles = 0;
        return false;
    }
    // tb_init can succeed without finding a table, and TB_LARGEST is then 0.
    if (!tb_init(m_links.Path().c_str()) || TB_LARGEST == 0) {
        DropFathomTables();
        m_error = "The Syzygy tables in " + folder + " could not be loaded";
        m_links.Remove();
        m_dtzFiles = 0;
        return false;
    }
    g_fathomOwner = this;
    // The limit is what fathom really loaded, not what the names promised; a value above 0 is also
    // what makes IsOpen true.
    m_largest = static_cast<int>(TB_LARGEST);
    return true;
}

TablebaseProbe SyzygyTables::Probe(const Position& position) const {
    if (!IsOpen()) return TablebaseProbe::Failed(m_error.empty() ? "No Syzygy tables are open" : m_error);
    if (position.Castling() != 0) return TablebaseProbe::NotInTables("Positions with castling rights are not in the tables");
    const int pieces = bitboards::PopCount(position.Occupied());
    if (pieces > m_largest)
        return TablebaseProbe::NotInTables(std::to_string(pieces) + " pieces; the Syzygy tables hold at most " +
                                           std::to_string(m_largest));
    const std::string problem = position.Problem();
    if (!problem.empty()) return TablebaseProbe::NotInTables("Not a playable position: " + problem);

    const std::uint64_t white = position.Pieces(Color::White);
    const std::uint64_t black = position.Pieces(Color::Black);
    auto both = [&](PieceType type) {
        return position.Pieces(Color::White, type) | position.Pieces(Color::Black, type);
    };
    // fathom reads 0 as no en passant square. Nothing is lost, as square 0 is a corner and can
    // never be one.
    const unsigned ep = position.EnPassant().IsValid() ? static_cast<unsigned>(position.EnPassant().index()) : 0;
    const bool whiteToMove = position.SideToMove() == Color::White;

    std::lock_guard<std::mutex> lock(g_fathomMutex);
    // The WDL value ignores the move clock (fathom refuses a non-zero one here); DTZ takes it.
    const unsigned wdl = tb_probe_wdl(white, black, both(PieceType::King), both(PieceType::Queen),
                                      both(PieceType::Rook), both(PieceType::Bishop), both(PieceType::Knight),
                                      both(PieceType::Pawn), 0, 0, ep, whiteToMove);
    if (wdl == TB_RESULT_FAILED) return TablebaseProbe::NotInTables("No Syzygy table for this material");
    TablebaseResult result = FromWdl(wdl);

    if (m_dtzFiles > 0) {
        const unsigned root = tb_probe_root(white, black, both(PieceType::King), both(PieceType::Queen),
                                            both(PieceType::Rook), both(PieceType::Bishop), both(PieceType::Knight),
                                            both(PieceType::Pawn), static_cast<unsigned>(position.HalfmoveClock()), 0,
                                            ep, whiteToMove, nullptr);
        // Without a usable root result, or with the game already over on the board, the distance
        // stays empty and the WDL outcome is still returned.
        if (root != TB_RESULT_FAILED && root != TB_RESULT_CHECKMATE && root != TB_RESULT_STALEMATE)
            result.distance = static_cast<int>(TB_GET_DTZ(root));
    }
    return TablebaseProbe::Found(result);
}

}  // namespace quendric
