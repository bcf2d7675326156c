#pragma once

#include <string>
#include <vector>

namespace quendric {

// An engine file: an existing regular file that we may execute.
bool IsEngineFile(const std::string& path);

// An engine command line taken apart without a shell: a path naming an engine file is the whole
// program (blanks and all); otherwise the first word (double quotes group words) must name one
// and the other words are its arguments. False when no engine file is named.
bool SplitEngineCommandLine(const std::string& commandLine, std::string& program, std::vector<std::string>& arguments);

// The folder of a path ("." when it has none): engines start there.
std::string FolderOf(const std::string& path);

}  // namespace quendric
