#pragma once

#include "app/settings/SettingKeys.h"

#include <ostream>

namespace quendric {

// Failures show the settings as the file would hold them.
inline void PrintTo(const Settings& values, std::ostream* out) {
    for (const SettingKey& key : SettingKeys()) *out << key.name << "=" << key.ValueText(values) << "; ";
}

}  // namespace quendric
