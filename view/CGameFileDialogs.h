#pragma once

#include "games/GameFilePorts.h"

class QWidget;

namespace quendric {

// The platform's open and save dialogs: no type filter, no default extension; the save dialog
// asks before it replaces a file. Paths are handed on in the file system's own encoding.
class CGameFileDialogs : public quendric::GameFileDialogsPort {
public:
    explicit CGameFileDialogs(QWidget* parent) : m_parent(parent) {}

    bool ChooseOpenFile(std::string& path) override;
    bool ChooseSaveFile(std::string& path) override;

private:
    QWidget* m_parent;
};

}  // namespace quendric
