#pragma once

// A long job on the command line (a conversion, a match) ends cleanly when it is interrupted:
// while an InterruptSignals lives, SIGINT, SIGTERM and SIGHUP are only noted, for the job to see
// between two steps, put what it finished in place and end what it started. A signal the
// program was started with ignored (nohup, a background job) stays ignored, and a second one
// of the same kind takes its usual effect at once, for a user who cannot wait. A closed pipe on
// the output (SIGPIPE) is ignored rather than ending the program midway.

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
    // A byte is written to fd at each signal, to wake an event loop; -1 for none.
    static void WakeThrough(int fd);
};

}  // namespace quendric
