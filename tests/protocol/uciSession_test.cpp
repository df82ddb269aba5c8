// The built tarn spoken to as a UCI client speaks: a shell coprocess writes each command once the
// reply it waits for has come, so nothing depends on how fast the machine is. The delays of stop and
// quit are printed for the record; the tests only require that they end at all.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "tests/processRunner.h"

namespace {

using namespace std::chrono_literals;

constexpr auto RUN_LIMIT = 60s;  // a hung door, not a slow machine

// Starts tarn (the script's $0) as a coprocess: sends `first`, and after each line of tarn's output that
// matches a `case` pattern of `reactions`, runs that reaction. Prints tarn's lines, then "exit <status>".
ProcessResult converse(const std::string& first, const std::string& reactions) {
    const std::string script =
        "coproc T { \"$0\"; }\n"
        "ms() { echo $(( $(date +%s%N) / 1000000 )); }\n"
        "printf '" +
        first +
        "' >&${T[1]}\n"
        "while IFS= read -r line <&${T[0]}; do\n"
        "  printf '%s\\n' \"$line\"\n"
        "  case \"$line\" in\n" +
        reactions +
        "  esac\n"
        "done\n"
        "wait $T_PID; echo \"exit $?\"\n"
        "[ -n \"$quitAt\" ] && echo \"quit took $(( $(ms) - quitAt )) ms\"\n";
    return runProcess({"/bin/bash", "-c", script, TARN_BINARY}, "", RUN_LIMIT);
}

std::string after(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    return at == std::string::npos ? "" : text.substr(at + marker.size());
}

TEST(uciSession, DialogueWithTheBuiltTarn) {
    const ProcessResult run = converse("uci\\nisready\\nposition startpos moves e2e4\\ngo depth 2\\n",
                                       "    bestmove*) quitAt=$(ms); printf 'quit\\n' >&${T[1]};;\n");
    EXPECT_FALSE(run.timedOut);
    const std::string replies = after(run.out, "init...ok\r\n");
    const std::regex  dialogue(
         "id name Tarn [0-9.]+\n"
          "id author tarn developers\n"
          "(option name [A-Za-z ]+ type (spin default -?[0-9]+ min -[0-9]+ max [0-9]+|check default "
          "true)\n){11}"
          "uciok\n"
          "readyok\n"
          "info depth 2 score cp -?[0-9]+ time [0-9]+ nodes [0-9]+ nps [0-9]+ pv [a-h][1-8][a-h][1-8]\n"
          "bestmove [a-h][1-8][a-h][1-8]\n"
          "exit 0\n"
          "quit took [0-9]+ ms\n");
    EXPECT_TRUE(std::regex_match(replies, dialogue)) << replies;
    std::printf("%s", after(replies, "exit 0\n").c_str());
    EXPECT_EQ(run.err, "");
}

// isready is answered during an infinite search, stop ends it with a bestmove, quit ends the run.
TEST(uciSession, StopAndQuitDuringASearch) {
    const ProcessResult run =
        converse("uci\\nposition startpos\\ngo infinite\\n",
                 "    'info depth 3 '*) [ -z \"$asked\" ] && asked=1 && printf 'isready\\n' >&${T[1]};;\n"
                 "    readyok) stopAt=$(ms); printf 'stop\\n' >&${T[1]};;\n"
                 "    bestmove*) if [ -z \"$stopped\" ]; then stopped=1; echo \"stop took $(( $(ms) - stopAt "
                 ")) ms\";\n"
                 "      printf 'go infinite\\n' >&${T[1]}; sleep 0.2; quitAt=$(ms); printf 'quit\\n' "
                 ">&${T[1]}; fi;;\n");
    EXPECT_FALSE(run.timedOut);
    const std::string replies = after(run.out, "uciok\n");
    EXPECT_TRUE(
        std::regex_search(replies, std::regex("readyok\n(info [^\n]*\n)*bestmove [a-h1-8]{4}\nstop took")))
        << replies;
    EXPECT_NE(replies.find("exit 0\nquit took "), std::string::npos) << replies;
    std::smatch figures;
    if (std::regex_search(replies, figures, std::regex("stop took [0-9]+ ms")))
        std::printf("%s\n", figures.str().c_str());
    std::printf("%s", after(replies, "exit 0\n").c_str());
}

// The end of input during a search ends the run as quit does.
TEST(uciSession, EndOfInputDuringASearch) {
    const ProcessResult run = runProcess({TARN_BINARY}, "uci\nposition startpos\ngo infinite\n", RUN_LIMIT);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
