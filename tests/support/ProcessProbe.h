#pragma once

// What this test process holds, read from /proc: its child processes and its resident memory.

#include <sys/types.h>

#include <vector>

namespace quendric::test {

// Under AddressSanitizer freed memory waits in quarantine, so resident memory says little, and
// everything runs several times slower: floods in tests are made smaller there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
constexpr bool kResidentMemoryIsMeaningful = !kUnderAddressSanitizer;
// The longest the event loop may stand still in the hostile tests before it counts as frozen.
constexpr long long kStallBoundMs = kUnderAddressSanitizer ? 3000 : 1000;
// The size of a flood in tests: full in a normal build, a fifth under the sanitizer.
constexpr long long FloodBytes(long long full) { return kUnderAddressSanitizer ? full / 5 : full; }

// The ids of this process's children, ended but not yet reaped ones included.
std::vector<pid_t> ChildProcesses();
// The resident memory of this process in kilobytes, 0 when it cannot be read.
long ResidentKb();

}  // namespace quendric::test
