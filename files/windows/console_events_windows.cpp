#include "console_events_windows.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <windows.h>

// The system delivers a console event on a thread of its own and ends the process once the
// handlers return (at once for Ctrl+C and Ctrl+Break); a closed console ends it about five
// seconds after the event whatever the handler does. The handler keeps that thread waiting until
// the replace has cleaned up, and then for good, while the last holder ends the process. Log-off
// and shut-down events reach services only: a program the user runs is ended without one.
// An event that arrives while nothing is held goes on to the system's handling: the process ends.

namespace orvanel {

namespace {

std::mutex holdersMutex;
std::condition_variable released;
int holders = 0;
bool handlerAdded = false;
std::atomic<bool> eventArrived = false;

BOOL WINAPI holdConsoleEvent(DWORD)
{
    std::unique_lock lock(holdersMutex);
    if (holders == 0)
        return FALSE;
    eventArrived = true;
    released.wait(lock, [] { return holders == 0; });
    lock.unlock();
    // The last holder is ending the process now. Returning would hand the event on to the
    // system's own handling, which ends the process too, racing it (Wine's ends with 0).
    for (;;)
        ::Sleep(INFINITE);
}

}

HeldConsoleEvents::HeldConsoleEvents()
{
    const std::lock_guard lock(holdersMutex);
    if (holders++ > 0)
        return;
    eventArrived = false;
    // Added once and kept: it lets every event through while nothing is held.
    if (!handlerAdded)
        handlerAdded = ::SetConsoleCtrlHandler(holdConsoleEvent, TRUE) != 0;
}

HeldConsoleEvents::~HeldConsoleEvents()
{
    std::unique_lock lock(holdersMutex);
    if (--holders > 0)
        return;
    const bool stop = eventArrived.exchange(false);
    lock.unlock();
    released.notify_all();
    if (stop)
        ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool HeldConsoleEvents::arrived()
{
    return eventArrived.load();
}

}
