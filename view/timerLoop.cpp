#include "view/timerLoop.h"

#include <chrono>
#include <thread>

#include "view/uchess.h"

namespace {
// Fine enough that "ok" and the end of the process come within a few ms of their timers.
constexpr std::chrono::milliseconds TICK{5};
}  // namespace

void fireDueTimers(TForm1* form) {
    if (form->itimer.due()) form->itimerTimer();
    if (form->endprocesstimer.due()) form->endprocesstimerTimer();
}

void runTimerLoop(TForm1* form) {
    while (!form->closed) {
        fireDueTimers(form);
        if (!form->closed) std::this_thread::sleep_for(TICK);
    }
}
