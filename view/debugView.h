#pragma once
// The debug view's window and loop (FLTK). In debug runs it is the main thread's loop: it fires the
// window timers, shows the window when the start sequence asks, and follows the texts and the board
// that the protocol thread writes. Only this loop makes toolkit calls.

class TForm1;

// Puts the view's loop and its start-up step into the shell's hooks.
bool installDebugView();

// The main loop of debug runs; without a display it runs the plain timer loop and shows nothing.
void runDebugView(TForm1* form);
