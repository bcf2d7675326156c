#pragma once
// What `quendric --match --help` and `quendric --match-merge --help` print: every option with
// one line each.

namespace quendric {

const char* MatchHelp();
const char* MatchMergeHelp();

}  // namespace quendric
