// tarn: the engine process. A front end starts it and talks to it on standard input and output.

#include <csignal>

#include "shell/mainLoop.h"
#include "shell/timerLoop.h"
#include "view/uchess.h"

int main(int argc, char** argv) {
    // Front ends interrupt the engine before nearly every command; the default action would end it.
    std::signal(SIGINT, SIG_IGN);

    Form1 = new TForm1();  // lives until the process ends: the protocol thread may still hold it
    Form1->FormCreate(argc, argv);
    // Without debug no window is ever shown, so the run needs no display.
    const FormHook loop = Form1->debugMode ? runMainLoop : runTimerLoop;
    loop(Form1);
    Form1->FormDestroy();
    return 0;
}
