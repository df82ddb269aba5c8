#pragma once
// The main loop of a run without a window: sleeps in short steps and fires the due timers until the
// window is closed.

class TForm1;

void runTimerLoop(TForm1* form);
