#pragma once
// The debug view's window and loop (FLTK). In debug runs it is the main thread's loop: it fires the
// window timers, shows the window when the start sequence asks, and follows the texts and the board
// that the protocol thread writes. Only this loop makes toolkit calls.

class TForm1;

// The main loop of debug runs; without a display it runs the plain timer loop and shows nothing.
void runDebugView(TForm1* form);

// Start-up's step that shows the window. Start-up runs from a window timer, so in debug runs this comes
// inside runDebugView, where the window exists; anywhere else it does nothing.
void showDebugView(TForm1* form);
