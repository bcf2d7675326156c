#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quendric {

// One "style 12" board update of the server. Fields the line lacks stay 0 or empty; a word
// longer than its field is cut to the field's size.
struct Style12 {
    static constexpr std::size_t kRankSize = 9;
    static constexpr std::size_t kNameSize = 19;
    static constexpr std::size_t kVerboseMoveSize = 19;
    static constexpr std::size_t kTimeTakenSize = 9;
    static constexpr std::size_t kPrettyMoveSize = 21;
    // The items read, the marker "<12>" included.
    static constexpr std::size_t kItemCount = 33;

    // Relation of this program's user to the game.
    static constexpr int kIsolatedPosition = -3;
    static constexpr int kObservingExamined = -2;
    static constexpr int kPlayingOpponentToMove = -1;
    static constexpr int kObserving = 0;
    static constexpr int kPlayingMyMove = 1;
    static constexpr int kExamining = 2;

    std::array<std::string, 8> ranks;  // rank 8 first
    char sideToMove = 0;               // 'W' or 'B'
    std::int32_t doublePawnPush = 0;   // -1, or the file 0..7 of a pawn that moved two squares
    std::int32_t whiteCastleShort = 0;
    std::int32_t whiteCastleLong = 0;
    std::int32_t blackCastleShort = 0;
    std::int32_t blackCastleLong = 0;
    std::int32_t movesSinceIrreversible = 0;
    std::int32_t gameNumber = 0;
    std::string whiteName;
    std::string blackName;
    std::int32_t relation = 0;
    std::int32_t initialTime = 0;
    std::int32_t increment = 0;
    std::int32_t whiteMaterial = 0;
    std::int32_t blackMaterial = 0;
    std::int32_t whiteSeconds = 0;
    std::int32_t blackSeconds = 0;
    std::int32_t moveNumber = 0;
    std::string verboseMove;  // "P/e2-e4"
    std::string timeTaken;    // "(0:00)"
    std::string prettyMove;   // "e4", or "none" before the first move
    std::int32_t flip = 0;
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;

    // The update names no previous move (the start of a game).
    bool HasNoMove() const { return prettyMove == "none"; }
};

// Reads the update that starts at the first "<12>" of text; an all-empty update without it.
Style12 ParseStyle12(const std::string& text);

// The readable analysis of an update, every line ending with CR LF.
std::string Style12Analysis(const Style12& update);

}  // namespace quendric
