#pragma once
// The main thread's loops fire the window timers: runTimerLoop in runs without a window, the debug
// view's loop in debug runs. Every loop returns once the window is closed.

class TForm1;

void fireDueTimers(TForm1* form);  // itimer first, then endprocesstimer, each only when due

// The main loop of a run without a window: sleeps in short steps and fires the due timers until the
// window is closed.
void runTimerLoop(TForm1* form);
