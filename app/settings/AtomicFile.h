#pragma once

#include <string>

namespace quendric {

// Replaces the file at path with text in one step: the text goes to a new file beside it,
// which is flushed to disk and then renamed over the old one, so that a crash leaves either
// the old file or the new one, never half of it. The folder is created when missing. An
// existing file keeps its permission bits. false when any step fails; the old file is then
// untouched.
bool WriteFileAtomically(const std::string& path, const std::string& text);

// Writes all of text to an open file descriptor, going on after interrupted writes; false on
// an error.
bool WriteAll(int fd, const std::string& text);

}  // namespace quendric
