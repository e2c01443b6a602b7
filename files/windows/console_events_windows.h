// Holds back Ctrl+C, Ctrl+Break and the closing of the console while the press-curves file is
// being replaced, so that the replace can stop cleanly: put the old bytes back, remove its
// temporary file, and only then end the program as the system would. A log-off or shut-down
// sends no event to a program run by the user (only services get one): the system ends it, so
// the replace keeps the moments where an end would leave a file as few as it can.
#pragma once

namespace orvanel {

// While one lives, a console event is only recorded: the system's thread that delivers it waits.
// When the last one ends after an event arrived, the process ends with STATUS_CONTROL_C_EXIT,
// the system's own ending for these events. A program without a console never gets one.
class HeldConsoleEvents {
public:
    HeldConsoleEvents();
    ~HeldConsoleEvents();
    HeldConsoleEvents(const HeldConsoleEvents&) = delete;
    HeldConsoleEvents& operator=(const HeldConsoleEvents&) = delete;

    // Whether one arrived while held: the write should stop, and the clean-up take no pause
    // (a closed console gives the process about five seconds).
    static bool arrived();
};

}
