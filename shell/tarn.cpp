// tarn: the engine process. A front end starts it and talks to it on standard input and output.

#include <malloc.h>

#include <csignal>
#include <string>

#include "shell/commandLine.h"
#include "shell/console.h"
#include "view/debugView.h"
#include "view/timerLoop.h"
#include "view/uchess.h"

namespace {
constexpr int LONG_LINE_BYTES = 128 * 1024;  // the allocator's own default threshold
}  // namespace

int main(int argc, char** argv) {
    // "--help" and "--version" answer and end at once, as console programs do: no banner, no engine.
    if (const std::string answer = consoleAnswer(argc, argv); !answer.empty()) {
        writeConsole(answer);
        return 0;
    }
    // Front ends interrupt the engine before nearly every command; the default action would end it.
    std::signal(SIGINT, SIG_IGN);
    // A fixed threshold: the buffers of an overlong protocol line are mapped apart and go back to the
    // system when freed, instead of raising the threshold and staying in the heap for the rest of the run.
    mallopt(M_MMAP_THRESHOLD, LONG_LINE_BYTES);

    Form1 = new TForm1();  // lives until the process ends: the protocol thread may still hold it
    Form1->FormCreate(argc, argv);
    // Without debug no window is ever shown, so the run needs no display.
    if (Form1->debugMode)
        runDebugView(Form1);
    else
        runTimerLoop(Form1);
    Form1->FormDestroy();
    return 0;
}
