// The engine list in the settings file: kept whole through a write and a read, beside the
// program's other settings, which neither side disturbs.

#include "app/settings/EngineListFile.h"
#include "app/settings/SettingsFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quendric::test {
namespace {

// Builds the list both round-trip tests use. The two engines cover both protocols, and the first
// one's texts hold the bars and backslashes that would break a plain split into fields.
EngineCatalog TwoEngines() {
    EngineCatalog catalog;
    EngineEntry stockfish;
    stockfish.name = "Stockfish 15.1";
    stockfish.command = "/usr/games/stockfish";
    stockfish.protocol = kUci2;
    // Each result of ReadUciOption is dereferenced unchecked, so these option lines have to parse.
    stockfish.options = {*ReadUciOption("option name Hash type spin default 16 min 1 max 33554432"),
                         *ReadUciOption("option name Style type combo default a|b var a|b var c\\d"),
                         *ReadUciOption("option name Debug Log File type string default ")};
    // The last value has blanks at both ends and a bar inside. Bars also part the fields of an
    // option in the file, as in "Depth|spin|5|1|20", so this value comes back whole only if its
    // bar is kept apart from those.
    stockfish.values = {{"Hash", "256"}, {"Style", "c\\d"}, {"Debug Log File", " padded | value "}};
    catalog.Add(stockfish);
    EngineEntry fairymax;
    fairymax.name = "Fairy-Max 5.0b";
    fairymax.command = "\"/opt/my engines/fairymax\" -x";
    fairymax.folder = "/tmp";
    fairymax.protocol = kWinBoard2;
    fairymax.options = ReadXboardOptions("feature option=\"Clear Hash -button\" option=\"Resign -check 1\"");
    catalog.Add(fairymax);
    return catalog;
}

TEST(EngineListFileTest, TheListComesBackAsItWasWritten) {
    IniLines file;
    // The stale entry is complete, with a name and a command. Were the new list only laid over the
    // old one, number 9 could come back as a third engine.
    file.SetText("[Quendric]\r\nPlayerName=Ann\r\n[Engines]\r\n9.Name=stale\r\n9.Command=/bin/old\r\n[Other]\r\nKey=1\r\n");
    const EngineCatalog catalog = TwoEngines();
    EngineListFile::WriteLines(catalog, file);
    const EngineCatalog back = EngineListFile::ReadLines(file);
    EXPECT_EQ(back.Entries(), catalog.Entries());
    // The old list went; the other sections stayed.
    EXPECT_EQ(file.Value("Engines", "9.Name"), std::nullopt);
    EXPECT_EQ(file.Value("Quendric", "PlayerName"), std::optional<std::string>("Ann"));
    EXPECT_EQ(file.Value("Other", "Key"), std::optional<std::string>("1"));
}

TEST(EngineListFileTest, DamagedEntriesAreLeftOutAndTheRestIsRead) {
    IniLines file;
    // Entry 1 has a name but no command, and the last two keys are not a number, a dot and a field
    // name. Entry 2 is sound in itself but carries damaged options and a damaged value, which must
    // not take the entry down with them.
    file.SetText(
        "[Engines]\n1.Name=No command\n2.Name=Good\n2.Command=/usr/games/sjeng\n2.Protocol=xboard\n"
        "2.Option1=Hash|spin|16|9|1\n2.Option2=Level|combo|a|0|0\n2.Option3=Depth|spin|5|1|20\n"
        "2.Value1=onlyonefield\nx.Name=bad key\n3Name=bad key\n");
    const EngineCatalog catalog = EngineListFile::ReadLines(file);
    // Stops the test here on a wrong count, since the next line takes the first entry.
    ASSERT_EQ(catalog.Entries().size(), 1u);
    const EngineEntry& good = catalog.Entries()[0];
    EXPECT_EQ(good.name, "Good");
    EXPECT_EQ(good.protocol, kWinBoard2);
    // A spin whose range is upside down and a combo with no choices do not read.
    ASSERT_EQ(good.options.size(), 1u);
    // Depth stays because 5 lies within 1 to 20, while Hash gives 9 as its lowest and 1 as its
    // highest.
    EXPECT_EQ(good.options[0].name, "Depth");
    EXPECT_TRUE(good.values.empty());
}

TEST(EngineListFileTest, SavingPreferencesKeepsTheEngineListAndTheOtherWayRound) {
    TempFolder folder;
    SettingsFile settings(folder.Path());
    Settings values = settings.Read();
    values.fontFaceName = "Ann";
    ASSERT_TRUE(settings.Write(values).Ok());
    // Both objects work on the same path, so each write has to carry over the section it does not
    // own.
    const EngineListFile engines(settings.Path());
    ASSERT_TRUE(engines.Write(TwoEngines()).Ok());
    values.fontFaceName = "Bea";
    // This object last touched the file before the engines were in it. Its second write keeps them
    // only if it starts from what the file holds now.
    ASSERT_TRUE(settings.Write(values).Ok());
    EXPECT_EQ(engines.Read().Entries(), TwoEngines().Entries());
    SettingsFile again(folder.Path());
    EXPECT_EQ(again.Read().fontFaceName, "Bea");
}

}  // namespace
}  // namespace quendric::test
