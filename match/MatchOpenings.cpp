/*
 * Reads the openings of a match from PGN or EPD text into a list and picks one for each slot
 * number. Read loads the file, drops and counts the entries that fail, and hands the rest to
 * FromList, which stores them with the source settings and the seed. ForSlot then works from those
 * stored values alone and changes nothing, so slots can be asked for in any sequence.
 */
#include "match/MatchOpenings.h"

#include "match/PgnFileGames.h"
#include "notation/PgnText.h"
#include "notation/PgnTreeReader.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <random>
#include <sstream>

namespace quendric {
namespace {

// The tags are read before the moves because the moves are played from opening.start, which a FEN
// tag replaces. An unreadable FEN, or one whose position has a problem, drops the whole game.
std::optional<Opening> ReadPgnOpening(std::string_view text, int plies) {
    const PgnGameParts parts = SplitPgnGame(text);
    Opening opening;
    opening.start = Position::Start();
    for (const auto& [name, value] : parts.tags) {
        if (name != "FEN") continue;
        const auto pos = ReadFen(value);
        if (!pos || !pos->Problem().empty()) return std::nullopt;
        opening.start = *pos;
        opening.setUp = true;
    }
    std::vector<Move> moves = ReadLine(opening.start, CleanPgnText(std::string(parts.movetext)));
    // plies is an upper limit: a shorter game keeps all its moves, and 0 leaves just the start
    // position.
    if (static_cast<int>(moves.size()) > plies) moves.resize(static_cast<std::size_t>(plies));
    opening.moves = std::move(moves);
    return opening;
}

}  // namespace

// Splits at white space and joins the first four fields again for ReadFen. error may be null, so
// each failure tests it before writing.
std::optional<Position> ReadEpdPosition(const std::string& line, std::string* error) {
    std::istringstream in(line);
    std::string fields[4];
    for (std::string& f : fields) {
        if (!(in >> f)) {
            if (error) *error = "fewer than four fields";
            return std::nullopt;
        }
    }
    std::string why;
    const auto pos = ReadFen(fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3], &why);
    if (!pos) {
        if (error) *error = why;
        return std::nullopt;
    }
    if (const std::string problem = pos->Problem(); !problem.empty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    return pos;
}

std::optional<MatchOpenings> MatchOpenings::Read(const OpeningSource& source, std::uint32_t seed, std::string& error) {
    std::string text;
    if (!ReadWholeFile(source.file, text, error)) return std::nullopt;
    std::vector<Opening> list;
    int skipped = 0;
    if (source.format == OpeningSource::Format::Epd) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // A line of blanks alone is passed over without counting as skipped.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            if (const auto pos = ReadEpdPosition(line)) {
                Opening o;
                o.start = *pos;
                o.setUp = !(*pos == Position::Start());
                list.push_back(o);
            } else {
                ++skipped;
            }
        }
    } else {
        for (std::string_view game : SplitPgnFileGames(text)) {
            if (auto o = ReadPgnOpening(game, source.plies)) list.push_back(std::move(*o));
            else ++skipped;
        }
    }
    if (list.empty()) {
        error = "No opening found in " + source.file;
        return std::nullopt;
    }
    // FromList leaves the skipped count at 0, so it is set afterwards.
    MatchOpenings openings = FromList(std::move(list), source, seed);
    openings.m_skipped = skipped;
    return openings;
}

MatchOpenings MatchOpenings::FromList(std::vector<Opening> list, const OpeningSource& source, std::uint32_t seed) {
    MatchOpenings openings;
    openings.m_list = std::move(list);
    openings.m_source = source;
    openings.m_seed = seed;
    return openings;
}

// The list must not be empty, as count is a divisor and count - 1 an upper bound; Read refuses an
// empty one.
const Opening& MatchOpenings::ForSlot(int slot) const {
    const std::size_t count = m_list.size();
    if (m_source.random) {
        // A generator of its own per slot: the slot alone decides, whichever shard asks.
        std::seed_seq seq{m_seed, static_cast<std::uint32_t>(slot)};
        std::mt19937 rng(seq);
        // Each slot draws on its own, so two slots may get the same opening.
        return m_list[std::uniform_int_distribution<std::size_t>(0, count - 1)(rng)];
    }
    // start counts from 1. With start 3, five openings and slot 4 the index is (2 + 4) % 5 = 1,
    // the second opening.
    const std::size_t first = static_cast<std::size_t>(m_source.start - 1);
    return m_list[(first + static_cast<std::size_t>(slot)) % count];
}

}  // namespace quendric
