#include "protocol/Uwinboard.h"

#include <cstdio>
#include <string>
#include <thread>

#include "view/uchess.h"

namespace {

// One line from standard input without its line end; false once the input has ended.
bool readLine(std::string& line) {
    line.clear();
    for (;;) {
        const int c = std::getchar();
        if (c == EOF) return !line.empty();
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
    size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') ++start;
    line.erase(0, start);
    return true;
}

void commandLoop(TForm1* form) {
    std::string line;
    // The end of input ends the run as "quit" does: no front end is left to answer.
    while (readLine(line)) {
        form->Memo1.append("\r\nINPUT:" + line);
        if (line == "quit") break;
    }
    form->endprocesstimer.enable();
}

}  // namespace

void startProtocolThread(TForm1* form) { std::thread(commandLoop, form).detach(); }
