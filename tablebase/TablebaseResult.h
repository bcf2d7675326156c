#pragma once

#include <optional>
#include <string>

namespace quendric {

enum class TablebaseOutcome { Win, Draw, Loss };
enum class TablebaseSource { Syzygy, Gaviota };

// What a table says about a position, from the side to move's point of view.
struct TablebaseResult {
    TablebaseOutcome outcome = TablebaseOutcome::Draw;
    // A win or loss that the fifty-move rule turns into a draw; outcome is then Draw.
    bool cursedOrBlessed = false;
    // Syzygy: plies to the next capture or pawn move (DTZ); Gaviota: moves to mate (DTM).
    std::optional<int> distance;
    TablebaseSource source = TablebaseSource::Syzygy;
};

enum class ProbeStatus {
    Found,
    NotInTables,  // too many pieces, castling rights, or no table for this material
    Failed,       // the tables are not open or could not be read
};

struct TablebaseProbe {
    ProbeStatus status = ProbeStatus::NotInTables;
    TablebaseResult result;  // meaningful when status is Found
    std::string message;     // why not, when status is not Found

    static TablebaseProbe Found(const TablebaseResult& result) { return {ProbeStatus::Found, result, {}}; }
    static TablebaseProbe NotInTables(std::string why) { return {ProbeStatus::NotInTables, {}, std::move(why)}; }
    static TablebaseProbe Failed(std::string why) { return {ProbeStatus::Failed, {}, std::move(why)}; }
};

}  // namespace quendric
