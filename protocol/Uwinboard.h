#pragma once
// The protocol thread: reads WinBoard/xboard commands from standard input and answers on standard
// output. Started once by the start sequence; it ends on "quit" or at the end of input.

class TForm1;

// Starts the thread at once; it frees itself when its loop ends.
void startProtocolThread(TForm1* form);
