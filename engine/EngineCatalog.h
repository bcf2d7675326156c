#pragma once

// The engines the program knows: found on this machine or added by the user, each with the
// command that starts it, its working folder, its protocol and its options with the values
// chosen. The engine menus, the Start a game dialog and the settings file share it.

#include "engine/EngineOption.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

struct EngineEntry {
    std::string name;
    std::string command;  // the program and its arguments, as the engine menus' Load takes it
    std::string folder;   // where it runs; empty: the program's own folder
    int protocol = kUci2; // kUci2 or kWinBoard2 (kUci1/kWinBoard1 when the user chose so)
    std::vector<EngineOption> options;
    std::map<std::string, std::string> values;  // option name -> value chosen (defaults left out)

    // The commands that set every chosen value the engine's options take.
    std::vector<std::string> OptionCommands() const;
    bool operator==(const EngineEntry& o) const {
        return name == o.name && command == o.command && folder == o.folder && protocol == o.protocol &&
               options == o.options && values == o.values;
    }
};

// A program worth asking whether it is an engine: Debian's engines and other well-known ones.
struct KnownEngine {
    const char* file;       // the file name looked for
    const char* arguments;  // what it needs to speak its protocol ("" for none)
};
const std::vector<KnownEngine>& KnownEngines();

// The known engines present in folders (in order; the first folder holding a file wins), as
// command lines. isProgram says whether a path is an executable file.
std::vector<std::string> FindKnownEngines(const std::vector<std::string>& folders,
                                          const std::function<bool(const std::string&)>& isProgram);

class EngineCatalog {
public:
    // Each entry is at most this long a list; more are not kept.
    static constexpr std::size_t kMaxEntries = 200;

    const std::vector<EngineEntry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }
    const EngineEntry* Find(const std::string& name) const;
    const EngineEntry* FindCommand(const std::string& command) const;
    // Adds entry, its name made unique ("Stockfish 15.1 (2)") when another has it; false when the
    // list is full or the entry has no command. Returns the name it got through finalName.
    bool Add(EngineEntry entry, std::string* finalName = nullptr);
    // Replaces the entry named name; false when there is none.
    bool Replace(const std::string& name, EngineEntry entry);
    bool Remove(const std::string& name);

private:
    std::string UniqueName(const std::string& wanted) const;

    std::vector<EngineEntry> m_entries;
};

}  // namespace quendric
