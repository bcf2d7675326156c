/*
 * Turns a board update line into a Style12 record and a record into readable text. Parsing goes by
 * position: the text from the marker on is split into words, and each field takes the word at its
 * fixed index. The analysis works from the record alone, so it also accepts one with missing
 * items, which show as 0 or empty. It leaves out the ranks, flip and the two extra items.
 */
#include "ics/Style12.h"

#include "ics/IcsText.h"

#include <vector>

namespace quendric {

Style12 ParseStyle12(const std::string& text) {
    Style12 u;
    const std::size_t marker = text.find("<12>");
    // The untouched record is returned; its prettyMove is empty rather than "none", so HasNoMove
    // is false for it.
    if (marker == std::string::npos) return u;
    // Text before the marker is dropped, which makes the marker word 0 whatever stands in front of
    // it; words after the 33rd are ignored.
    std::vector<std::string> w = SplitWords(text.substr(marker), Style12::kItemCount);
    // Makes every index up to w[32] valid for a line that was cut short.
    w.resize(Style12::kItemCount);  // missing items read as empty words

    // Word 0 is the marker, so the ranks are words 1 to 8: r = 0 takes w[1], r = 7 takes w[8].
    for (std::size_t r = 0; r < 8; ++r) u.ranks[r] = CutTo(w[1 + r], Style12::kRankSize);
    // Only the first character counts, and a missing word gives 0, which is neither side.
    u.sideToMove = w[9].empty() ? 0 : w[9][0];
    u.doublePawnPush = ReadIcsInt(w[10]);
    u.whiteCastleShort = ReadIcsInt(w[11]);
    u.whiteCastleLong = ReadIcsInt(w[12]);
    u.blackCastleShort = ReadIcsInt(w[13]);
    u.blackCastleLong = ReadIcsInt(w[14]);
    u.movesSinceIrreversible = ReadIcsInt(w[15]);
    u.gameNumber = ReadIcsInt(w[16]);
    u.whiteName = CutTo(w[17], Style12::kNameSize);
    u.blackName = CutTo(w[18], Style12::kNameSize);
    u.relation = ReadIcsInt(w[19]);
    u.initialTime = ReadIcsInt(w[20]);
    u.increment = ReadIcsInt(w[21]);
    u.whiteMaterial = ReadIcsInt(w[22]);
    u.blackMaterial = ReadIcsInt(w[23]);
    u.whiteSeconds = ReadIcsInt(w[24]);
    u.blackSeconds = ReadIcsInt(w[25]);
    u.moveNumber = ReadIcsInt(w[26]);
    u.verboseMove = CutTo(w[27], Style12::kVerboseMoveSize);
    u.timeTaken = CutTo(w[28], Style12::kTimeTakenSize);
    u.prettyMove = CutTo(w[29], Style12::kPrettyMoveSize);
    u.flip = ReadIcsInt(w[30]);
    u.extra1 = ReadIcsInt(w[31]);
    u.extra2 = ReadIcsInt(w[32]);
    return u;
}

namespace {

// Returns null for a value outside -3 to 2, and the caller then leaves the line out.
const char* RelationLine(std::int32_t relation) {
    switch (relation) {
        case Style12::kObserving: return "I am observing a game being played";
        case Style12::kPlayingMyMove: return "I am playing and it is my move";
        case Style12::kExamining: return "I am the examiner of this game";
        case Style12::kIsolatedPosition: return "isolated position";
        case Style12::kObservingExamined: return "I am observing game being examined";
        case Style12::kPlayingOpponentToMove: return "I am playing, it is my opponent's move";
        default: return nullptr;
    }
}

// Only a flag of exactly 1 counts as the right to castle, so a missing item, read as 0, prints
// "can not castle".
void CastleLine(std::string& out, const char* side, std::int32_t flag, const char* wing) {
    out += side;
    out += flag == 1 ? " still can castle(" : " can not castle(";
    out += wing;
    out += " side)\r\n";
}

// The optional last argument is a unit put between the number and the line end: 5 with " seconds"
// prints "5 seconds".
void NumberLine(std::string& out, const char* text, std::int32_t value, const char* after = "") {
    out += text + std::to_string(value) + after + "\r\n";
}

}  // namespace

std::string Style12Analysis(const Style12& u) {
    std::string out = "**********Message Info analyzed by Quendric***********\r\n";
    out += u.sideToMove == 'W' ? "It is White turn to move\r\n" : "It is Black turn to move\r\n";
    // The test is against -1 because 0 is a real file: a double push on the a-file arrives as 0.
    if (u.doublePawnPush != -1) out += "Double Pawn push\r\n";
    CastleLine(out, "White", u.whiteCastleShort, "short");
    CastleLine(out, "White", u.whiteCastleLong, "long");
    CastleLine(out, "Black", u.blackCastleShort, "short");
    CastleLine(out, "Black", u.blackCastleLong, "long");
    NumberLine(out, "the number of moves made since the last irreversible move are ", u.movesSinceIrreversible);
    NumberLine(out, "the game number ", u.gameNumber);
    out += "White's player name: " + u.whiteName + "\r\n";
    out += "Black's player name: " + u.blackName + "\r\n";
    if (const char* relation = RelationLine(u.relation)) out += std::string(relation) + "\r\n";
    NumberLine(out, "Initial time of the match: ", u.initialTime, " seconds");
    NumberLine(out, "Increament ", u.increment, " seconds");
    NumberLine(out, "White material strength ", u.whiteMaterial);
    NumberLine(out, "Black material strength ", u.blackMaterial);
    NumberLine(out, "White's remaining time: ", u.whiteSeconds);
    NumberLine(out, "Black's remaining time: ", u.blackSeconds);
    NumberLine(out, "The number of the move about to be made: ", u.moveNumber);
    out += "verbose coordinate notation for the previous move: " + u.verboseMove + "\r\n";
    out += "time taken to make previous move \"(min:sec)\": " + u.timeTaken + "\r\n";
    out += "pretty notation for the previous move: " + u.prettyMove + "\r\n";
    out += "**********End Message Info ***********\r\n";
    return out;
}

}  // namespace quendric
