/*
 * Answers endgame positions with win, draw or loss and the distance to mate, using libgaviotatb.
 * Open chooses one compression scheme, checks its files, links the accepted ones through m_links
 * and starts the library on that path; Probe then translates a Position into the library's lists
 * and its answer back. The library's state is shared by the whole process, so one mutex guards it
 * and at most one GaviotaTables owns it at a time. Close, which the destructor and Open also call,
 * shuts the library down only for that owner.
 */
#include "tablebase/GaviotaTables.h"

#include <gtb-probe.h>

// gtb-probe.h's tb_init, renamed in our copy of the library (see CMakeLists.txt): fathom has one too.
extern "C" char* quendric_gaviota_tb_init(int verbosity, int compression_scheme, const char** paths);

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "core/Bitboards.h"

namespace quendric {

namespace {

namespace fs = std::filesystem;

// libgaviotatb's tables, paths and cache are process-wide.
std::mutex g_gaviotaMutex;
// The object whose Open succeeded and which has not closed since; null means the library is free.
// Read and written under g_gaviotaMutex.
const GaviotaTables* g_gaviotaOwner = nullptr;
// The library's path list, kept so that ReleaseLibrary can hand it back to tbpaths_done.
const char** g_gaviotaPaths = nullptr;

constexpr std::size_t kCacheBytes = 4 * 1024 * 1024;
constexpr int kWdlCachePercent = 50;

// Ties a file suffix to the scheme value that tb_init is given when files with that suffix are
// chosen.
struct Scheme {
    const char* suffix;
    int compression;
};
// Scheme 4 first: it is the usual one, and the folder may hold several.
constexpr Scheme kSchemes[] = {{".gtb.cp4", tb_CP4}, {".gtb.cp3", tb_CP3}, {".gtb.cp2", tb_CP2}, {".gtb.cp1", tb_CP1}};

// libgaviotatb reads a file's block index without checking it and then seeks and reads by it, so
// the index is checked here first. The layout: ten little-endian 32-bit words (entries per block
// in word 2, the last block's entries of each side in words 4 and 6, where the index ends in
// word 8), then the index: where each block starts, and where the last one ends.
constexpr std::size_t kHeaderBytes = 40;
constexpr std::uint32_t kLargestBlock = 65536;  // the library's fixed block buffers

// Starts at the highest byte, so the bytes 10 27 00 00 (hex) give 0x2710, or 10000. The cast keeps
// bytes above 127 from turning negative. The caller must make sure that four bytes exist at `at`.
std::uint32_t Word(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Entries per side of the 3-piece tables, to hold a file's index to what the library will ask
// of it: two kings in their 462 placements times a piece, or a pawn on 24 squares times kings.
std::optional<std::uint64_t> EntriesPerSide(const std::string& file) {
    // The material is the file name up to its first dot: "kqk.gtb.cp4" gives "kqk". Names of
    // another shape give nothing, and RefusalOf then skips the count.
    const std::string name = fs::path(file).filename().string();
    const std::string material = name.substr(0, name.find('.'));
    if (material.size() != 3 || material[0] != 'k' || material[2] != 'k') return std::nullopt;
    // That is 98304 entries for the pawn table and 29568 for the others.
    return material[1] == 'p' ? 24u * 64 * 64 : 462u * 64;
}

// Returns the rest of a sentence that begins with the file name, or an empty string when the file
// is accepted. The order of the tests matters: each value is checked before a later step reads or
// calculates with it.
std::string RefusalOf(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    // The index holds 32-bit offsets, which cannot point beyond this size.
    if (size > 0xFFFFFFFFu) return "is too large for a Gaviota table";
    const std::string header = FirstBytes(file, kHeaderBytes);
    if (header.size() < kHeaderBytes) return "is damaged (too short)";
    const std::uint32_t perBlock = Word(header, 8);
    const std::uint32_t tails[2] = {Word(header, 16), Word(header, 24)};
    const std::uint32_t indexEnd = Word(header, 32);
    // A tail of 0 is allowed and means that the last block is full, as the count further down
    // takes it.
    if (perBlock == 0 || perBlock > kLargestBlock || tails[0] > perBlock || tails[1] > perBlock)
        return "is damaged (its block sizes are wrong)";
    // The index needs at least two words, the start and the end of one block, hence the 8.
    if (indexEnd < kHeaderBytes + 8 || (indexEnd - kHeaderBytes) % 4 != 0 || indexEnd > size)
        return "is damaged (its block index is cut or out of place)";

    const std::string index = FirstBytes(file, indexEnd).substr(kHeaderBytes);
    if (index.size() != indexEnd - kHeaderBytes) return "is damaged (its block index cannot be read)";
    // The last word is an end and not a start, so there is one block fewer than words: an index
    // ending at byte 52 has 12 bytes, 3 words and 2 blocks.
    const std::size_t starts = index.size() / 4;
    const std::size_t blocks = starts - 1;
    if (Word(index, 0) != indexEnd) return "is damaged (its first block is out of place)";
    for (std::size_t i = 1; i < starts; ++i) {
        const std::uint32_t from = Word(index, 4 * (i - 1));
        const std::uint32_t to = Word(index, 4 * i);
        // Testing the order first keeps the unsigned subtraction from wrapping.
        if (to <= from || to - from > kLargestBlock) return "is damaged (a block has an impossible size)";
    }
    // The last block must end exactly where the file does, so a file cut short or with bytes added
    // is refused.
    if (Word(index, 4 * blocks) != size) return "is damaged (its size is not what its index says)";
    if (blocks % 2 != 0) return "is damaged (the two sides have different block counts)";
    if (const auto expected = EntriesPerSide(file)) {
        const std::uint64_t perSide = blocks / 2;
        for (std::uint32_t tail : tails) {
            // All blocks but the last are full. With 16384 entries per block, two blocks per side
            // and a tail of 13184, the sum is 29568, right for "kqk".
            const std::uint64_t entries = (perSide - 1) * perBlock + (tail != 0 ? tail : perBlock);
            if (perSide == 0 || entries != *expected) return "is damaged (it holds the wrong number of positions)";
        }
    }
    return {};
}

// Each piece count has two bits, tested from the largest down, and either bit is enough. The
// result is therefore an upper limit: Probe can still meet material that has no table.
int LargestAvailable(unsigned availability) {
    if (availability & 0x30) return 5;
    if (availability & 0x0C) return 4;
    if (availability & 0x03) return 3;
    return 0;
}

unsigned char GaviotaPiece(PieceType type) {
    switch (type) {
        case PieceType::Pawn: return tb_PAWN;
        case PieceType::Knight: return tb_KNIGHT;
        case PieceType::Bishop: return tb_BISHOP;
        case PieceType::Rook: return tb_ROOK;
        case PieceType::Queen: return tb_QUEEN;
        case PieceType::King: return tb_KING;
        default: return tb_NOPIECE;
    }
}

// Call with g_gaviotaMutex held. The cache and the tables are shut down before the path list is
// freed. It also cleans up after a start that failed halfway, since each part is tested first.
void ReleaseLibrary() {
    if (tb_is_initialized()) {
        tbcache_done();
        tb_done();
    }
    if (g_gaviotaPaths != nullptr) g_gaviotaPaths = tbpaths_done(g_gaviotaPaths);
}

}  // namespace

GaviotaTables::~GaviotaTables() { Close(); }

void GaviotaTables::Close() {
    std::lock_guard<std::mutex> lock(g_gaviotaMutex);
    // An object that never opened, or failed to, must not stop the library under another one.
    if (g_gaviotaOwner == this) {
        ReleaseLibrary();
        g_gaviotaOwner = nullptr;
    }
    // Comes after the release, so the library is no longer using the linked files when the links
    // go.
    m_links.Remove();
    m_largest = 0;
}

bool GaviotaTables::Open(const std::string& folder) {
    // Lets the same object be opened again. It must run before the lock is taken below, because
    // Close locks the same mutex and std::mutex cannot be locked twice by one thread.
    Close();
    m_error.clear();
    m_damaged.clear();

    std::string listError;
    std::vector<std::string> files;
    int compression = tb_CP4;
    // The first suffix with any files wins and the rest are not looked for: a folder with .cp4 and
    // .cp3 files is opened with the .cp4 files alone.
    for (const Scheme& scheme : kSchemes) {
        files = FilesEndingIn(folder, scheme.suffix, &listError);
        if (!listError.empty()) {
            m_error = listError;
            return false;
        }
        if (!files.empty()) {
            compression = scheme.compression;
            break;
        }
    }
    std::vector<std::string> accepted;
    for (const std::string& file : files) {
        // One damaged file does not stop the others; it is left out and its reason kept in
        // m_damaged.
        const std::string refusal = RefusalOf(file);
        if (refusal.empty()) accepted.push_back(file);
        else m_damaged.push_back(fs::path(file).filename().string() + " " + refusal);
    }
    if (accepted.empty()) {
        m_error = m_damaged.empty() ? "No Gaviota tables (.gtb.cp4) in " + folder
                                    : "No usable Gaviota tables in " + folder + ": " + m_damaged.front();
        return false;
    }
    if (!m_links.Link(accepted, &m_error)) return false;

    std::lock_guard<std::mutex> lock(g_gaviotaMutex);
    // Close has already given up this object's own claim, so an owner found here is another
    // object. The links just made are removed again.
    if (g_gaviotaOwner != nullptr) {
        m_error = "Gaviota tables are already open elsewhere in this program";
        m_links.Remove();
        return false;
    }
    // The order is fixed: the paths first, then the tables, then the cache, and only then can the
    // availability be asked.
    g_gaviotaPaths = tbpaths_add(tbpaths_init(), m_links.Path().c_str());
    quendric_gaviota_tb_init(0, compression, g_gaviotaPaths);
    tbcache_init(kCacheBytes, kWdlCachePercent);
    m_largest = LargestAvailable(tb_availability());
    // A start that found no usable table is undone completely, so a later Open begins from a free
    // library.
    if (!tb_is_initialized() || m_largest == 0) {
        ReleaseLibrary();
        m_largest = 0;
        m_error = "The Gaviota tables in " + folder + " could not be loaded";
        m_links.Remove();
        return false;
    }
    // Set only after everything has succeeded; the failure paths above clean up themselves and
    // leave the owner null.
    g_gaviotaOwner = this;
    return true;
}

// The cheap refusals come first, so the library is asked only about playable positions without
// castling rights and within its piece count. The lists are built before the lock is taken.
TablebaseProbe GaviotaTables::Probe(const Position& position) const {
    if (!IsOpen()) return TablebaseProbe::Failed(m_error.empty() ? "No Gaviota tables are open" : m_error);
    if (position.Castling() != 0) return TablebaseProbe::NotInTables("Positions with castling rights are not in the tables");
    const int pieces = bitboards::PopCount(position.Occupied());
    if (pieces > m_largest)
        return TablebaseProbe::NotInTables(std::to_string(pieces) + " pieces; the Gaviota tables hold at most " +
                                           std::to_string(m_largest));
    const std::string problem = position.Problem();
    if (!problem.empty()) return TablebaseProbe::NotInTables("Not a playable position: " + problem);

    // Square lists end in tb_NOSQUARE and piece lists in tb_NOPIECE.
    unsigned squares[2][17];
    unsigned char kinds[2][17];
    for (int side = 0; side < 2; ++side) {
        const Color color = side == 0 ? Color::White : Color::Black;
        int count = 0;
        for (int index = 0; index < 64; ++index) {
            const Piece piece = position.At(Square(index));
            // Stops at 16 pieces a side, which leaves the 17th place for the end mark.
            if (piece.IsNone() || piece.color() != color || count == 16) continue;
            // The index is passed on unchanged, so Square must number the board as the library
            // does.
            squares[side][count] = static_cast<unsigned>(index);
            kinds[side][count] = GaviotaPiece(piece.type());
            ++count;
        }
        squares[side][count] = tb_NOSQUARE;
        kinds[side][count] = tb_NOPIECE;
    }
    const bool whiteToMove = position.SideToMove() == Color::White;
    const unsigned ep = position.EnPassant().IsValid() ? static_cast<unsigned>(position.EnPassant().index()) : static_cast<unsigned>(tb_NOSQUARE);

    unsigned info = tb_UNKNOWN;
    unsigned plies = 0;
    std::lock_guard<std::mutex> lock(g_gaviotaMutex);
    // The hard probe may go to the files when the cache has no answer, and it fills in the plies
    // to mate as well as the result.
    const int found = tb_probe_hard(whiteToMove ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE, ep, tb_NOCASTLE, squares[0],
                                    squares[1], kinds[0], kinds[1], &info, &plies);
    if (!found || info == tb_UNKNOWN || info == tb_FORBID)
        return TablebaseProbe::NotInTables("No Gaviota table for this material, or it could not be read");

    TablebaseResult result;
    result.source = TablebaseSource::Gaviota;
    if (info == tb_DRAW) {
        result.outcome = TablebaseOutcome::Draw;
        return TablebaseProbe::Found(result);
    }
    // Only the two mate results are left here. If White mates, the side to move wins when it is
    // White; if Black mates, both sides of the comparison are false with Black to move, which
    // again means a win. For the distance below, a win in 5 plies is (5 + 1) / 2 = 3 moves and a
    // loss in 4 plies is 2.
    const bool sideToMoveWins = (info == tb_WMATE) == whiteToMove;
    result.outcome = sideToMoveWins ? TablebaseOutcome::Win : TablebaseOutcome::Loss;
    // Plies to mate in moves: the winner's moves when it is to move, the loser's otherwise.
    result.distance = static_cast<int>(sideToMoveWins ? (plies + 1) / 2 : plies / 2);
    return TablebaseProbe::Found(result);
}

}  // namespace quendric
