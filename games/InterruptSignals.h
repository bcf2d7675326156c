#pragma once

// A long job on the command line (a conversion) ends cleanly when it is interrupted: while an
// InterruptSignals lives, SIGINT, SIGTERM and SIGHUP are only noted, for the job to see between
// two steps, put what it finished in place and remove its temporary files. A closed pipe on the
// output (SIGPIPE) is ignored rather than ending the program midway.

namespace quendric {

class InterruptSignals {
public:
    InterruptSignals();
    // The handlers there were before.
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    // The first of the signals that arrived, or 0.
    static int Received();
    // The exit status of a program that one of them ended: 128 and its number (130 for SIGINT).
    static int ExitStatus() { return 128 + Received(); }
};

}  // namespace quendric
