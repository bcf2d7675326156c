#pragma once

// What this test process holds, read from /proc: its child processes and its resident memory.

#include <sys/types.h>

#include <vector>

namespace quendric::test {

// The ids of this process's children, ended but not yet reaped ones included.
std::vector<pid_t> ChildProcesses();
// The resident memory of this process in kilobytes, 0 when it cannot be read.
long ResidentKb();

}  // namespace quendric::test
