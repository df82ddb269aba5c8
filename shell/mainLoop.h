#pragma once
// The main thread's loop and the seams through which the debug view takes part in a debug run.
// Every loop fires the window timers through fireDueTimers and returns once the window is closed.

class TForm1;

using FormHook = void (*)(TForm1* form);

// The loop of debug runs: the timer loop until the debug view installs its own window loop. Runs
// without debug always use runTimerLoop and so never need a display.
extern FormHook runMainLoop;
// Turns the window into the debug view and shows it (debug runs only); null shows nothing.
extern FormHook showDebugView;

void fireDueTimers(TForm1* form);  // itimer first, then endprocesstimer, each only when due
