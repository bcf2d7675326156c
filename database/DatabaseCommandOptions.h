#pragma once

// The options of the database commands read into values.

#include <optional>
#include <string>
#include <vector>

#include "core/Position.h"
#include "database/GameFilter.h"

namespace quendric {

struct DatabaseCommandOptions {
    std::string database;
    std::vector<std::string> names;  // the files after the database
    GameFilter filter;
    std::optional<Position> position;
    bool variations = false;
    bool json = false;
    bool skipDuplicates = false;
    std::string pgnOut;
};

// The options of command, or none with why in error.
std::optional<DatabaseCommandOptions> ReadDatabaseOptions(const std::string& command,
                                                          const std::vector<std::string>& arguments,
                                                          std::string& error);

}  // namespace quendric
