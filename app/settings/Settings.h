#pragma once

#include <string>

namespace quendric {

// The thirteen user settings with their initial values. Flags are 0 or 1; colours are
// 0x00BBGGRR values.
struct Settings {
    static constexpr int kInitialWhiteColor = 12632256;  // grey 192, 192, 192
    static constexpr int kInitialBlackColor = 8421440;   // red 64, green 128, blue 128
    static constexpr int kUciFenString = 1;
    static constexpr int kUciStartPosition = 2;
    static constexpr int kDefaultBoard = 1;
    static constexpr int kFontBoard = 2;

    int autoSave = 0;
    int saveWithComments = 0;
    int interval = 0;  // seconds before each move of an opened game, 0..20
    int log = 0;
    int pgnMailFormat = 0;
    int whiteColor = kInitialWhiteColor;
    int blackColor = kInitialBlackColor;
    int uciMove = kUciFenString;
    std::string defaultWhiteEngine;
    std::string defaultBlackEngine;
    int font = kDefaultBoard;
    int fontSize = 0;  // points
    std::string fontFaceName;
    // Beyond the thirteen: the real chess clock (only the side to move runs, a side out of time
    // loses), off so that the clocks stay as they were.
    int chessClock = 0;
    // The analysis panel beside the board is shown.
    int analysisPanel = 0;
    // The opening book (Polyglot .bin); empty: Debian's gnuchess book when it is installed.
    std::string bookFile;
    // An engine side plays the book's move for its first this many moves (0: never).
    int bookMoves = 0;
    // Folders of endgame tables; empty: none (Gaviota: Debian's when installed).
    std::string syzygyFolder;
    std::string gaviotaFolder;
    // An engine's move gets its evaluation as its comment ("+0.35/18 1.2s").
    int evalComments = 1;
    // File > Recent files, newest first; empty: no file in that place.
    std::string recentFile1;
    std::string recentFile2;
    std::string recentFile3;
    std::string recentFile4;
    std::string recentFile5;
    std::string recentFile6;
    std::string recentFile7;
    std::string recentFile8;
    // Where the main window was when it last closed: "x,y,width,height" of its frame on the
    // desktop; empty: the desktop places it.
    std::string windowGeometry;
    // Edit > Time Control as "mode,moves,minutes,base minutes,increment,exact seconds,wtime,btime,
    // winc,binc,movetime,infinite" (TimeControlText.h); empty: the initial control.
    std::string timeControl;
    // The analysis panel's "Score from": 0 White, 1 the side to move.
    int scoreFrom = 0;
    // The line last shown on the analysis panel's preview board: the FEN it ends in and its moves;
    // empty: no preview.
    std::string previewPosition;
    std::string previewLine;
    // View > Clocks: the Clocks panel beside the board is shown.
    int clocksPanel = 0;
    // A sound for each move, capture, check, the end of the game and low time; its volume, 0..100.
    int sounds = 1;
    int soundVolume = 70;
    // The Moves panel beside the board: "left", "right", "top", "bottom" or "floating" where it is
    // shown, "hidden" when the user closed it; empty: never set.
    std::string movesPanel;
    // File > Start a game: the last choice (the players, "initial", "board" or "fen", the FEN,
    // the time as "3+2", "depth 12" or "movetime 5"); empty: never chosen.
    std::string startWhite;
    std::string startBlack;
    std::string startFrom;
    std::string startFen;
    std::string startTime;

    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

}  // namespace quendric
