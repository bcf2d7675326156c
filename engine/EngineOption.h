#pragma once

// An option an engine offers, read from its own lines: UCI "option name ... type ..." and the
// xboard "feature option=..." lines. The engine list keeps them with the values the user chose.

#include "engine/EngineSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace quendric {

struct EngineOption {
    enum class Type { Spin, Check, Combo, String, Button, Path };

    std::string name;
    Type type = Type::String;
    std::string defaultValue;
    long long min = 0;
    long long max = 0;
    std::vector<std::string> choices;  // Combo only

    bool operator==(const EngineOption& o) const {
        return name == o.name && type == o.type && defaultValue == o.defaultValue && min == o.min &&
               max == o.max && choices == o.choices;
    }
};

// "option name Hash type spin default 16 min 1 max 33554432"; nothing for a line that is no
// option, names no type the program knows, or gives a spin whose figures do not read.
std::optional<EngineOption> ReadUciOption(const std::string& line);

// Every option="..." of one xboard "feature" line ("Name -spin 1 0 10", "Name -check 0",
// "Name -combo a /// *b /// c", "Name -button", "Name -string text", "Name -path ."); the ones
// that do not read are skipped.
std::vector<EngineOption> ReadXboardOptions(const std::string& featureLine);

// Whether value is one the option takes (within a spin's range, a combo's choice, 0/1 for a
// check as xboard writes it or true/false as UCI does).
bool IsValidOptionValue(const EngineOption& option, const std::string& value);

// The command that sets the option for the protocol: "setoption name Hash value 64" or
// "option Hash=64". Nothing for a value the option does not take or one with a line break.
std::optional<std::string> SetOptionCommand(int protocol, const EngineOption& option, const std::string& value);

}  // namespace quendric
