#pragma once

// What File > Start a game... chooses: who plays each side, where the game starts and how
// long the players have. Kept between runs in the settings file as short texts.

#include <optional>
#include <string>

namespace quendric {

struct GameTimeChoice {
    enum class Kind { Clock, Depth, MoveTime };
    static constexpr int kMaxMinutes = 600;
    static constexpr int kMaxIncrementSeconds = 600;
    static constexpr int kMaxDepth = 99;
    static constexpr int kMaxMoveSeconds = 3600;

    Kind kind = Kind::Clock;
    int minutes = 5;           // Clock: each side's time
    int incrementSeconds = 0;  // Clock: added after each move
    int depth = 10;            // Depth: engines search this deep, no clock
    int moveSeconds = 5;       // MoveTime: engines think this long a move, no clock

    // "3+2", "depth 12", "movetime 5".
    std::string Text() const;
    // The same texts back; nothing for a text out of range or of another form.
    static std::optional<GameTimeChoice> FromText(const std::string& text);
    bool operator==(const GameTimeChoice& o) const {
        return kind == o.kind && minutes == o.minutes && incrementSeconds == o.incrementSeconds && depth == o.depth &&
               moveSeconds == o.moveSeconds;
    }
};

struct StartGameChoice {
    enum class Start { Initial, Board, Fen };
    static constexpr const char* kHuman = "Human";

    // kHuman, or the name of an engine of the engine list.
    std::string white = kHuman;
    std::string black = kHuman;
    Start start = Start::Initial;
    std::string fen;
    GameTimeChoice time;

    bool IsEngine(int color) const;  // color: 2 White, 1 Black
    const std::string& Player(int color) const { return color == 2 ? white : black; }
};

// The presets the dialog offers first, as texts of GameTimeChoice.
const char* const kTimePresets[] = {"1+0", "3+2", "5+0", "10+5", "15+10", "30+0"};

}  // namespace quendric
