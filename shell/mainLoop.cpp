/*
 * Holds the main-loop and debug-view hooks, and fires the form's timers when due.
 */
#include "shell/mainLoop.h"

#include "shell/timerLoop.h"
#include "view/uchess.h"

FormHook runMainLoop   = runTimerLoop;
FormHook showDebugView = nullptr;

void fireDueTimers(TForm1* form) {
    if (form->itimer.due()) form->itimerTimer();
    if (form->endprocesstimer.due()) form->endprocesstimerTimer();
}
