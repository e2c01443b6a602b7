// Holds back Ctrl-C and the termination signals while the press-curves file is being replaced,
// so that the replace can stop cleanly: put the old bytes back, remove its temporary file, and
// only then let the signal take its course.
#pragma once

namespace orvanel {

// While one lives, SIGINT, SIGTERM and SIGHUP (those not ignored) are only recorded, in whatever
// thread they arrive. When the last one ends, the previous handling comes back and every
// recorded signal is sent again to the process.
class HeldTerminationSignals {
public:
    HeldTerminationSignals();
    ~HeldTerminationSignals();
    HeldTerminationSignals(const HeldTerminationSignals&) = delete;
    HeldTerminationSignals& operator=(const HeldTerminationSignals&) = delete;

    // Whether one arrived while held: the write should stop.
    static bool arrived();
};

}
