#pragma once

// The small interfaces through which the game file commands reach the window: file choice,
// file contents, the clipboard, the Comment and Enter PGN data dialogs, the timer of a load
// and the wait cursor. The window implements them with Qt; tests with scripts and records.

#include "games/SafeFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

// The standard open and save dialogs (no type filter, no default extension; the save dialog
// asks before overwriting). False on Cancel.
class GameFileDialogsPort {
public:
    virtual ~GameFileDialogsPort() = default;
    virtual bool ChooseOpenFile(std::string& path) = 0;
    virtual bool ChooseSaveFile(std::string& path) = 0;
};

// Whole files as bytes, opened anew for each read or write.
class GameFileStorePort {
public:
    virtual ~GameFileStorePort() = default;
    // Reads at most maxBytes from the start of the file; false when it cannot be opened.
    virtual bool ReadText(const std::string& path, std::size_t maxBytes, std::string& text) = 0;
    // The file's size in bytes; 0 when it cannot be told.
    virtual std::uintmax_t FileSize(const std::string& path) = 0;
    // Replaces the file's contents with text, safely: on a failure the earlier file stays as it
    // was, and the result says why.
    virtual FileWriteResult WriteText(const std::string& path, const std::string& text) = 0;
    // Between these two, files are written as one job: each WriteText still reports a failure
    // that shows while writing, and EndBatch puts them all in place, giving those that failed then.
    virtual void BeginBatch() {}
    virtual std::vector<FileWriteFailure> EndBatch() { return {}; }
};

// Plain clipboard text. Failures are silent: GetText gives false, SetText does nothing.
class GameClipboardPort {
public:
    virtual ~GameClipboardPort() = default;
    virtual bool GetText(std::string& text) = 0;
    virtual void SetText(const std::string& text) = 0;
};

// The modal dialogs whose values the commands use. Each returns false on Cancel.
class GameTextDialogsPort {
public:
    virtual ~GameTextDialogsPort() = default;
    // "Comment", label "Enter comment": edits text in place (at most 1024 characters).
    virtual bool EditComment(std::string& text) = 0;
    // "Enter PGN data": a multi-line field with OK, Open and Cancel; its Open button fills the
    // field from GameLoadCommands::EntryFileText. True on OK, with the field's text.
    virtual bool EnterPgnData(std::string& text) = 0;
};

// The timer between the moves of a loaded game, and the wait cursor of a load.
class GameLoadTimerPort {
public:
    virtual ~GameLoadTimerPort() = default;
    // One shot: after ms milliseconds the window calls GameLoader::Step.
    virtual void ScheduleStep(int ms) = 0;
    virtual void CancelStep() = 0;
    virtual void ShowWaitCursor(bool on) = 0;
    // A position was read from FEN: the one-second clock timer starts again.
    virtual void RestartClockTimer() = 0;
};

}  // namespace quendric
