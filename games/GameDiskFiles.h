#pragma once

#include "games/GameFilePorts.h"

namespace quendric {

// GameFileStore on the local file system, bytes unchanged.
class GameDiskFiles : public GameFileStore {
public:
    bool ReadText(const std::string& path, std::size_t maxBytes, std::string& text) override;
    bool WriteText(const std::string& path, const std::string& text) override;
};

}  // namespace quendric
