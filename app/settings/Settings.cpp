/*
 * Compares two Settings through the key table, stopping at the first value that differs.
 */
#include "app/settings/Settings.h"

#include "app/settings/SettingKeys.h"

namespace quendric {

bool Settings::operator==(const Settings& other) const {
    for (const SettingKey& key : SettingKeys()) {
        if (!key.SameValue(*this, other)) return false;
    }
    return true;
}

}  // namespace quendric
