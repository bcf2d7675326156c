#pragma once

#include "games/GameFilePorts.h"
#include "games/SafeFileWriter.h"

#include <memory>

namespace quendric {

// GameFileStorePort on the local file system, bytes unchanged, every file written safely.
class GameDiskFiles : public GameFileStorePort {
public:
    bool ReadText(const std::string& path, std::size_t maxBytes, std::string& text) override;
    std::uintmax_t FileSize(const std::string& path) override;
    FileWriteResult WriteText(const std::string& path, const std::string& text) override;
    void BeginBatch() override;
    std::vector<FileWriteFailure> EndBatch() override;

private:
    std::unique_ptr<SafeFileBatch> m_batch;
};

}  // namespace quendric
