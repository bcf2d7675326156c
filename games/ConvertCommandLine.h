#pragma once

#include <iosfwd>
#include <string>

namespace quendric {

// `quendric --convert IN OUT`: reads IN as a collection and converts it to OUT exactly as the
// Convert command does, with no window: one progress line a second on out, a last line with
// the counts, reasons on err (control bytes shown escaped). 0 when every entry was written; on
// SIGINT, SIGTERM or SIGHUP the files finished are put in place, no temporary file is left, and
// the status is 128 and the signal's number (130 for SIGINT).
int RunConvertCommandLine(const std::string& input, const std::string& output, std::ostream& out,
                          std::ostream& err);

}  // namespace quendric
