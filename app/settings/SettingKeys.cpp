/*
 * Ties each key name of the settings file to a member of Settings through member pointers, so that
 * SettingsFile reads and writes by looping over one table. The name list is derived from that
 * table: SettingsFile passes it to IniLines::Values and matches the results to the keys by index,
 * so both must keep the same order. Table and names are built on first use and shared by all
 * callers from then on.
 */
#include "app/settings/SettingKeys.h"

#include <climits>

namespace quendric {

std::string SettingKey::ValueText(const Settings& values) const {
    // The kind alone picks the pointer, and the other one is null in the table, so a row whose
    // kind and pointer disagree would dereference null here and in SameValue.
    if (kind == SettingKind::Text) return values.*text;
    return std::to_string(values.*number);
}

// Compares the members, not their written text. SettingsFile::WriteLines uses it to tell whether a
// value still is the one last read, or the initial one.
bool SettingKey::SameValue(const Settings& a, const Settings& b) const {
    if (kind == SettingKind::Text) return a.*text == b.*text;
    return a.*number == b.*number;
}

const std::array<SettingKey, kSettingKeyCount>& SettingKeys() {
    // A new row needs kSettingKeyCount raised with it: too many rows do not compile, while too few
    // leave a row with a null name, which SettingKeyNames cannot turn into a string. The number
    // before the last flag bounds Number rows only: with 200 for BookMoves, "201" in the file is
    // refused and the initial 0 stays. Rows without the final true are written on every save, even
    // at their initial value.
    static const std::array<SettingKey, kSettingKeyCount> keys = {{
        {"AutoSave", SettingKind::Flag, &Settings::autoSave, nullptr, 1},
        {"SaveWithComments", SettingKind::Flag, &Settings::saveWithComments, nullptr, 1},
        {"Interval", SettingKind::Number, &Settings::interval, nullptr, INT_MAX},
        {"Log", SettingKind::Flag, &Settings::log, nullptr, 1},
        {"PGNMailFormat", SettingKind::Flag, &Settings::pgnMailFormat, nullptr, 1},
        {"WhiteColor", SettingKind::Number, &Settings::whiteColor, nullptr, INT_MAX},
        {"BlackColor", SettingKind::Number, &Settings::blackColor, nullptr, INT_MAX},
        {"UCIMove", SettingKind::Number, &Settings::uciMove, nullptr, INT_MAX},
        {"DefaultWhiteEngine", SettingKind::Text, nullptr, &Settings::defaultWhiteEngine, 0},
        {"DefaultBlackEngine", SettingKind::Text, nullptr, &Settings::defaultBlackEngine, 0},
        {"Font", SettingKind::Number, &Settings::font, nullptr, INT_MAX},
        {"FontSize", SettingKind::Number, &Settings::fontSize, nullptr, kMaxFontSize},
        {"FontFaceName", SettingKind::Text, nullptr, &Settings::fontFaceName, 0},
        {"ChessClock", SettingKind::Flag, &Settings::chessClock, nullptr, 1, true},
        {"AnalysisPanel", SettingKind::Flag, &Settings::analysisPanel, nullptr, 1, true},
        {"BookFile", SettingKind::Text, nullptr, &Settings::bookFile, 0, true},
        {"BookMoves", SettingKind::Number, &Settings::bookMoves, nullptr, kMaxBookMoves, true},
        {"SyzygyFolder", SettingKind::Text, nullptr, &Settings::syzygyFolder, 0, true},
        {"GaviotaFolder", SettingKind::Text, nullptr, &Settings::gaviotaFolder, 0, true},
        {"EvalComments", SettingKind::Flag, &Settings::evalComments, nullptr, 1, true},
        {"RecentFile1", SettingKind::Text, nullptr, &Settings::recentFile1, 0, true},
        {"RecentFile2", SettingKind::Text, nullptr, &Settings::recentFile2, 0, true},
        {"RecentFile3", SettingKind::Text, nullptr, &Settings::recentFile3, 0, true},
        {"RecentFile4", SettingKind::Text, nullptr, &Settings::recentFile4, 0, true},
        {"RecentFile5", SettingKind::Text, nullptr, &Settings::recentFile5, 0, true},
        {"RecentFile6", SettingKind::Text, nullptr, &Settings::recentFile6, 0, true},
        {"RecentFile7", SettingKind::Text, nullptr, &Settings::recentFile7, 0, true},
        {"RecentFile8", SettingKind::Text, nullptr, &Settings::recentFile8, 0, true},
        {"WindowGeometry", SettingKind::Text, nullptr, &Settings::windowGeometry, 0, true},
        {"TimeControl", SettingKind::Text, nullptr, &Settings::timeControl, 0, true},
        {"ScoreFrom", SettingKind::Number, &Settings::scoreFrom, nullptr, 1, true},
        {"PreviewPosition", SettingKind::Text, nullptr, &Settings::previewPosition, 0, true},
        {"PreviewLine", SettingKind::Text, nullptr, &Settings::previewLine, 0, true},
        {"ClocksPanel", SettingKind::Flag, &Settings::clocksPanel, nullptr, 1, true},
        {"Sounds", SettingKind::Flag, &Settings::sounds, nullptr, 1, true},
        {"SoundVolume", SettingKind::Number, &Settings::soundVolume, nullptr, 100, true},
        {"MovesPanel", SettingKind::Text, nullptr, &Settings::movesPanel, 0, true},
        {"StartWhite", SettingKind::Text, nullptr, &Settings::startWhite, 0, true},
        {"StartBlack", SettingKind::Text, nullptr, &Settings::startBlack, 0, true},
        {"StartFrom", SettingKind::Text, nullptr, &Settings::startFrom, 0, true},
        {"StartFen", SettingKind::Text, nullptr, &Settings::startFen, 0, true},
        {"StartTime", SettingKind::Text, nullptr, &Settings::startTime, 0, true},
    }};
    return keys;
}

const std::vector<std::string>& SettingKeyNames() {
    // The lambda runs once, so the strings IniLines::Values needs are not made again for each
    // read, and the returned reference stays good for later calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SettingKey& key : SettingKeys()) list.emplace_back(key.name);
        return list;
    }();
    return names;
}

}  // namespace quendric
