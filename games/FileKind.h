#pragma once

// What a path names once links are followed, for refusing (with the reason) anything that is not
// a regular file before it is opened: a named pipe or a device would block or swallow the data.

#include <string>

namespace quendric {

enum class FileKind { Missing, Regular, Folder, Pipe, Device, Socket, Unknown };

// The kind of the file at path (symbolic links followed; a link to nowhere is Missing). Unknown
// when the system cannot say (a folder on the way without permission), with errno in *error.
FileKind KindOfFile(const std::string& path, int* error = nullptr);

// Why path cannot be read as a file, for "<path>: <reason>": empty for a regular file, else
// "no such file", "is a folder, not a file", "is a named pipe, not a file", ... or the system's
// words.
std::string NotAFileReason(const std::string& path);

}  // namespace quendric
