// The engine list's logic: option lines of real engines, the protocol question, the known
// engines looked for, and the list's names.

#include "engine/EngineCatalog.h"
#include "engine/EngineProbe.h"

#include <gtest/gtest.h>

#include <set>

namespace quendric::test {
namespace {

using Type = EngineOption::Type;

// One line and what ReadUciOption should make of it. When reads is false the fields after it are
// fillers and are not compared; min and max are 0 for types without a range.
struct UciOptionCase {
    const char* line;
    bool reads;
    const char* name;
    Type type;
    const char* defaultValue;
    long long min, max;
    std::vector<std::string> choices;
};

TEST(EngineOptionTest, UciOptionLinesReadAsTheEngineMeantThem) {
    // Names and defaults may hold spaces, "<empty>" reads as an empty default, and a combo keeps
    // its choices in the order written. Refused are a bound that is no number, a minimum above the
    // maximum (9 over 8), an unknown type, a combo without choices, an option without a name and a
    // line that is no option.
    const std::vector<UciOptionCase> cases = {
        {"option name Hash type spin default 16 min 1 max 33554432", true, "Hash", Type::Spin, "16", 1, 33554432, {}},
        {"option name Debug Log File type string default ", true, "Debug Log File", Type::String, "", 0, 0, {}},
        {"option name SyzygyPath type string default <empty>", true, "SyzygyPath", Type::String, "", 0, 0, {}},
        {"option name Ponder type check default false", true, "Ponder", Type::Check, "false", 0, 0, {}},
        {"option name Clear Hash type button", true, "Clear Hash", Type::Button, "", 0, 0, {}},
        {"option name Style type combo default Normal var Solid var Normal var Risky", true, "Style", Type::Combo,
         "Normal", 0, 0, {"Solid", "Normal", "Risky"}},
        {"option name Book File type string default my book.bin", true, "Book File", Type::String, "my book.bin", 0, 0, {}},
        {"option name Threads type spin default 1 min x max 8", false, "", Type::Spin, "", 0, 0, {}},
        {"option name Threads type spin default 1 min 9 max 8", false, "", Type::Spin, "", 0, 0, {}},
        {"option name Weird type colour default red", false, "", Type::Spin, "", 0, 0, {}},
        {"option name Empty type combo default a", false, "", Type::Spin, "", 0, 0, {}},
        {"option type spin default 1 min 1 max 2", false, "", Type::Spin, "", 0, 0, {}},
        {"id name Stockfish 15.1", false, "", Type::Spin, "", 0, 0, {}},
    };
    for (const UciOptionCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<EngineOption> option = ReadUciOption(c.line);
        // ASSERT stops the test here on a mismatch, so the optional is not read below when it is
        // empty.
        ASSERT_EQ(option.has_value(), c.reads);
        if (!c.reads) continue;
        EXPECT_EQ(option->name, c.name);
        EXPECT_EQ(option->type, c.type);
        EXPECT_EQ(option->defaultValue, c.defaultValue);
        EXPECT_EQ(option->min, c.min);
        EXPECT_EQ(option->max, c.max);
        EXPECT_EQ(option->choices, c.choices);
    }
}

TEST(EngineOptionTest, XboardFeatureOptionsOfDebiansEnginesRead) {
    // Lines as fairymax, phalanx and hoichess write them.
    const auto phalanx = ReadXboardOptions(
        "feature analyze=1 setboard=1 sigint=1 time=1 memory=1 draw=0 option=\"Randomizer (0-50) -slider 0 0 50\" ping=1");
    // The other features on the line are passed over. The name keeps its own hyphen and digits,
    // "Randomizer (0-50)", and a slider reads as a spin.
    ASSERT_EQ(phalanx.size(), 1u);
    EXPECT_EQ(phalanx[0].name, "Randomizer (0-50)");
    EXPECT_EQ(phalanx[0].type, Type::Spin);
    EXPECT_EQ(phalanx[0].max, 50);

    const auto many = ReadXboardOptions(
        "feature option=\"Automatic persistent-hash dialog -check 0\" option=\"Clear Hash -button\" "
        "option=\"Dummy Path Example -path .\" option=\"Style -combo Solid /// *Normal /// Risky\" "
        "option=\"verbose -spin 0 -2147483648 2147483647\" option=\"broken -spin 1 2\" option=\"noType\"");
    // Seven options are written and five read: "broken" has a spin default and minimum but no
    // maximum, and "noType" names no type. Each is dropped by itself without losing the others.
    ASSERT_EQ(many.size(), 5u);
    EXPECT_EQ(many[0].type, Type::Check);
    EXPECT_EQ(many[0].defaultValue, "0");
    EXPECT_EQ(many[1].type, Type::Button);
    EXPECT_EQ(many[2].type, Type::Path);
    EXPECT_EQ(many[2].defaultValue, ".");
    // "///" separates the choices, and the star marks the default without becoming part of its
    // name.
    EXPECT_EQ(many[3].choices, (std::vector<std::string>{"Solid", "Normal", "Risky"}));
    EXPECT_EQ(many[3].defaultValue, "Normal");
    // The lowest 32-bit number must come through whole, and the LL suffix compares it as the long
    // long that min is in the table above.
    EXPECT_EQ(many[4].min, -2147483648LL);
}

TEST(EngineOptionTest, SetOptionCommandsSpeakEachProtocolAndRefuseBadValues) {
    const EngineOption hash = *ReadUciOption("option name Hash type spin default 16 min 1 max 1024");
    const EngineOption ponder = *ReadUciOption("option name Ponder type check default false");
    const EngineOption path = *ReadUciOption("option name SyzygyPath type string default <empty>");
    // The protocol decides the spelling, not the form the value was given in: a check given as "1"
    // goes to UCI as "true", and one given as "true" goes to xboard as "1".
    EXPECT_EQ(SetOptionCommand(kUci2, hash, "64"), std::optional<std::string>("setoption name Hash value 64"));
    EXPECT_EQ(SetOptionCommand(kUci2, ponder, "1"), std::optional<std::string>("setoption name Ponder value true"));
    EXPECT_EQ(SetOptionCommand(kUci2, path, ""), std::optional<std::string>("setoption name SyzygyPath value <empty>"));
    EXPECT_EQ(SetOptionCommand(kWinBoard2, hash, "64"), std::optional<std::string>("option Hash=64"));
    EXPECT_EQ(SetOptionCommand(kWinBoard2, ponder, "true"), std::optional<std::string>("option Ponder=1"));
    // For the range 1 to 1024, 0 is too low and 2048 too high; the other two are no numbers.
    for (const char* bad : {"0", "2048", "x", ""}) EXPECT_FALSE(SetOptionCommand(kUci2, hash, bad)) << bad;
    // Commands are sent as lines, so a line break inside a value would reach the engine as a
    // second command, here "quit".
    EXPECT_FALSE(SetOptionCommand(kUci2, path, "a\nquit"));

    EngineEntry entry;
    entry.protocol = kUci2;
    entry.options = {hash, ponder, path};
    // Two of the four values become commands. "Unknown" matches no option of the entry, and the
    // carriage return in the path makes its value refused; neither stops the rest.
    entry.values = {{"Hash", "128"}, {"Ponder", "true"}, {"Unknown", "1"}, {"SyzygyPath", "bad\rvalue"}};
    EXPECT_EQ(entry.OptionCommands(),
              (std::vector<std::string>{"setoption name Hash value 128", "setoption name Ponder value true"}));
}

// Feeds a transcript to the probe, the way the prober does: lines, and "no answer" where the
// time of a question runs out.
EngineProbeResult Probe(const std::vector<std::string>& uciAnswer, const std::vector<std::string>& xboardAnswer) {
    EngineProbe probe;
    EXPECT_EQ(probe.Questions(), std::vector<std::string>{"uci"});
    // OnLine returns true when the line ends the current question, and the lines after it are not
    // fed.
    for (const std::string& line : uciAnswer)
        if (probe.OnLine(line)) break;
    // A "uciok" has already moved the probe to Done, so neither this nor the xboard part runs
    // then. Otherwise the missing answer leads on to the second question, and a second missing
    // answer ends the probe.
    if (probe.CurrentStage() == EngineProbe::Stage::AskingUci) probe.OnNoAnswer("no answer");
    if (probe.CurrentStage() == EngineProbe::Stage::AskingXboard) {
        EXPECT_EQ(probe.Questions(), (std::vector<std::string>{"xboard", "protover 2"}));
        for (const std::string& line : xboardAnswer)
            if (probe.OnLine(line)) break;
        if (probe.CurrentStage() != EngineProbe::Stage::Done) probe.OnNoAnswer("it gave no answer in time");
    }
    EXPECT_EQ(probe.CurrentStage(), EngineProbe::Stage::Done);
    return probe.Result();
}

TEST(EngineProbeTest, EachKindOfProgramIsToldApart) {
    const EngineProbeResult uci = Probe({"Stockfish 15.1 by the Stockfish developers", "id name Stockfish 15.1",
                                         "option name Hash type spin default 16 min 1 max 33554432", "uciok"},
                                        {});
    EXPECT_EQ(uci.kind, EngineProbeResult::Kind::Uci);
    EXPECT_EQ(uci.name, "Stockfish 15.1");
    ASSERT_EQ(uci.options.size(), 1u);

    // An xboard engine refuses "uci" and answers the xboard question; what it said to "uci" counts
    // for nothing.
    const EngineProbeResult xboard =
        Probe({"Error (unknown command): uci", "id name Not me"},
              {"tellics say Fairy-Max 5.0b", "feature myname=\"Fairy-Max 5.0b\" option=\"Clear Hash -button\"", "feature done=1"});
    EXPECT_EQ(xboard.kind, EngineProbeResult::Kind::Xboard);
    // The name comes from the quoted myname feature, spaces included, and not from the chat line
    // before it.
    EXPECT_EQ(xboard.name, "Fairy-Max 5.0b");
    EXPECT_EQ(xboard.options.size(), 1u);

    // The refusal of "uci" needs no waiting for: the xboard question follows at once.
    for (const char* refusal : {"Error (unknown command): uci", "Illegal move: uci", "Sjeng: Illegal move: uci",
                                "White (1) : Invalid move: uci"}) {
        // A fresh probe for each text, since the first refusal already moves a probe on to its
        // next stage.
        EngineProbe probe;
        EXPECT_TRUE(probe.OnLine(refusal)) << refusal;
        EXPECT_EQ(probe.CurrentStage(), EngineProbe::Stage::AskingXboard) << refusal;
    }
    EngineProbe polite;
    // The words "error" and "uci" in one line do not make a refusal; this line must leave the
    // probe waiting.
    EXPECT_FALSE(polite.OnLine("info string no error in uci mode here"));

    // Features without done=1 before the time runs out: an xboard engine all the same.
    EXPECT_EQ(Probe({}, {"feature ping=1 setboard=1", "feature myname=\"Sjeng 11.2\""}).kind, EngineProbeResult::Kind::Xboard);

    // /bin/cat says back what it is told: no engine.
    const EngineProbeResult cat = Probe({"uci"}, {"xboard", "protover 2"});
    EXPECT_EQ(cat.kind, EngineProbeResult::Kind::NotAnEngine);
    // The reason is the text handed to OnNoAnswer at the second question, not the "no answer" of
    // the first.
    EXPECT_EQ(cat.why, "it gave no answer in time");
    EXPECT_TRUE(cat.name.empty());
    // "uciok" inside another word is no answer.
    EXPECT_EQ(Probe({"nouciok", "uciokay"}, {"featured done=1"}).kind, EngineProbeResult::Kind::NotAnEngine);
}

TEST(EngineProbeTest, AProgramThatTalksWithoutEndIsNoEngine) {
    EngineProbe probe;
    bool changed = false;
    // One line more than the limit must be enough to end the question, without any timeout. The
    // bound on the loop keeps a probe that never gives up from hanging the test.
    for (int i = 0; i < EngineProbe::kMaxLines + 1 && !changed; ++i) changed = probe.OnLine("info string chatter");
    EXPECT_TRUE(changed);
    EXPECT_EQ(probe.CurrentStage(), EngineProbe::Stage::AskingXboard);
    // The second question must run out within the same number of lines, counted anew.
    for (int i = 0; i < EngineProbe::kMaxLines + 1 && probe.CurrentStage() != EngineProbe::Stage::Done; ++i)
        probe.OnLine("still talking");
    EXPECT_EQ(probe.Result().kind, EngineProbeResult::Kind::NotAnEngine);
}

TEST(KnownEnginesTest, TheFirstFolderHoldingAnEngineWinsAndRelativeFoldersAreSkipped) {
    const std::set<std::string> files = {"/usr/games/stockfish", "/usr/local/bin/stockfish", "/usr/games/gnuchess",
                                         "/usr/local/bin/sjeng", "bin/fairymax"};
    const auto isProgram = [&](const std::string& path) { return files.count(path) > 0; };
    // The result follows the order of the known engines, not of the folders: gnuchess from the
    // second folder comes before sjeng from the first. The slash at the end of a folder is not
    // doubled, "--uci" is added after the file is found, and "bin/fairymax" is left out although
    // isProgram accepts it, because "bin" is relative.
    EXPECT_EQ(FindKnownEngines({"/usr/local/bin/", "/usr/games", "bin"}, isProgram),
              (std::vector<std::string>{"/usr/local/bin/stockfish", "/usr/games/gnuchess --uci", "/usr/local/bin/sjeng"}));
    EXPECT_TRUE(FindKnownEngines({}, isProgram).empty());
}

TEST(EngineCatalogTest, NamesStayUniqueAndEntriesNeedACommand) {
    EngineCatalog catalog;
    EngineEntry entry;
    entry.name = "Stockfish 15.1";
    entry.command = "/usr/games/stockfish";
    std::string name;
    ASSERT_TRUE(catalog.Add(entry, &name));
    EXPECT_EQ(name, "Stockfish 15.1");
    // Same name, other command: the entry is accepted under a changed name, which Add reports
    // through the pointer. Callers must go on with that name, not the one they passed.
    entry.command = "/opt/stockfish";
    ASSERT_TRUE(catalog.Add(entry, &name));
    EXPECT_EQ(name, "Stockfish 15.1 (2)");
    EXPECT_EQ(catalog.FindCommand("/opt/stockfish")->name, "Stockfish 15.1 (2)");
    entry.command.clear();
    EXPECT_FALSE(catalog.Add(entry));
    // Renaming onto another's name keeps both apart.
    EngineEntry renamed = *catalog.Find("Stockfish 15.1 (2)");
    renamed.name = "Stockfish 15.1";
    ASSERT_TRUE(catalog.Replace("Stockfish 15.1 (2)", renamed));
    EXPECT_EQ(catalog.Entries().size(), 2u);
    EXPECT_NE(catalog.Entries()[0].name, catalog.Entries()[1].name);
    // The first removal finds the entry that kept the plain name. The second fails, which shows
    // that the renamed entry did not end up with the same name.
    EXPECT_TRUE(catalog.Remove("Stockfish 15.1"));
    EXPECT_FALSE(catalog.Remove("Stockfish 15.1"));
}

}  // namespace
}  // namespace quendric::test
