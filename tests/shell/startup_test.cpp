// The built tarn as a front end sees it: banner, parameter errors, echo and "init...ok" byte for byte,
// then the end of the run.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/processRunner.h"

namespace {

using namespace std::chrono_literals;

// Generous: the sanitizer builds start slower, and a run lasts about 1.5 s.
constexpr auto RUN_LIMIT = 20s;

const std::string BANNER =
    "TARN Chess Engine\r\n"
    "V. " TARN_VERSION
    " tarn developers\r\n"
    "\r\n"
    "======================= Parameter (optionals) ===========================\r\n"
    "|                                                                       |\r\n"
    "| q<-> quescent OFF                |  -st <sec> iterative deep max time |\r\n"
    "| -loadfen file.fen                |  -depth <DEPTH> max DEPTH ply      |\r\n"
    "| m<n> weight material eval        |  o<n> weight mobility eval         |\r\n"
    "| s<n> weight space eval           |  d<n> weight develop eval          |\r\n"
    "| p<n> weight pawn eval            |  k<n> weight king safety eval      |\r\n"
    "| a<n> weight doubled pawn eval    |  b<n> weight backward pawn eval    |\r\n"
    "| c<n> weight isolated pawn eval   |  e<n> weight passed pawn eval      |\r\n"
    "|                                                                       |\r\n"
    "=================== Sample: tarn q- m2000 a-3 -st 30 ====================\r\n"
    "\r\n"
    "\r\n";

const std::string ERROR_LINE = "\r\nError in parameter, use default\r\n";

// The echo with every weight at its default except material and doubled pawn.
std::string echo(const std::string& firstLine, const std::string& material, const std::string& doubled) {
    return "========================== Actual Parameters ============================\r\n" + firstLine +
           "\r\n"
           " weight material eval: " +
           material +
           "          weight mobility eval: 100\r\n"
           " weight space eval: 1                weight develop eval: 200\r\n"
           " weight pawn eval: 40                weight king safety eval: 1\r\n"
           " weight doubled pawn eval: " +
           doubled +
           "        weight backward pawn eval: -3\r\n"
           " weight isolated pawn eval: -3       weight passed pawn eval: 5\r\n"
           "========================================================================\r\n"
           "init...ok\r\n";
}

const std::string ON_AUTO = " quiescent: ON                       iterative deep max time: auto";

struct StartCase {
    const char*              name;
    std::vector<std::string> args;
    std::string              console;  // everything after the banner
};

const StartCase START_CASES[] = {
    {"NoArguments", {}, echo(ON_AUTO, "1000", "-3")},
    {"UpperCaseLetterOption", {"M2000"}, echo(ON_AUTO, "2000", "-3")},
    {"DepthWithoutDashIsDevelopWeight", {"depth"}, ERROR_LINE + echo(ON_AUTO, "1000", "-3")},
    {"TimeThenDepth",
     {"-st", "30", "-depth", "5"},
     echo(" quiescent: ON                       iterative deep max time: 30", "1000", "-3")},
    {"TimeAsLastArgument",
     {"-st"},
     echo(" quiescent: ON                       iterative deep max time: AUTOEVALUATE", "1000", "-3")},
    {"UnknownArgumentsIgnored", {"x5", "-foo", "7"}, echo(ON_AUTO, "1000", "-3")},
    {"TimeLetterOption",
     {"l20"},
     echo(" quiescent: ON                       iterative deep max time: 20", "1000", "-3")},
    {"BannerSample",
     {"q-", "m2000", "a-3", "-st", "30"},
     echo(" quiescent: OFF                       iterative deep max time: 30", "2000", "-3")},
    {"BadValuesKeepDefaults",
     {"m", "a1.5", "debugx"},
     ERROR_LINE + ERROR_LINE + ERROR_LINE + echo(ON_AUTO, "1000", "-3")},
};

TEST(startEngine, ConsoleTextPerArgumentList) {
    for (const auto& c : START_CASES) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = runTarn(c.args, "quit\n", RUN_LIMIT);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.out, BANNER + c.console);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

// Input held open: only the command can end the run, half a second after "ok".
TEST(startEngine, QuitEndsTheRunWithExitCodeZero) {
    const ProcessResult r = runTarn({}, "quit\n", RUN_LIMIT, false);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + echo(ON_AUTO, "1000", "-3"));
    EXPECT_GE(r.elapsed, 1400ms);  // "ok" after about a second, the close about half a second later
}

TEST(startEngine, EndOfInputEndsTheRunLikeQuit) {
    const ProcessResult r = runTarn({}, "", RUN_LIMIT);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + echo(ON_AUTO, "1000", "-3"));
}

// Commands waiting in the pipe are answered at once, yet never before the start-up line is complete.
TEST(startEngine, RepliesFollowTheStartUpLine) {
    const ProcessResult r = runTarn({}, "ping 7\nquit\n", RUN_LIMIT, false);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + echo(ON_AUTO, "1000", "-3") + "pong 7\n");
}

// Front ends interrupt the engine all the time; the run must go on to its normal end. One interrupt
// comes before the start sequence, one while the protocol thread runs.
TEST(startEngine, InterruptSignalIsIgnored) {
    const std::string   script = "(sleep 0.3; kill -INT $$; sleep 1; kill -INT $$) & exec \"$0\" m2000";
    const ProcessResult r = runProcess({"/bin/sh", "-c", script, TARN_BINARY}, "quit\n", RUN_LIMIT, false);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + echo(ON_AUTO, "2000", "-3"));
}

// "--help" and "--version" answer before the start-up text and end the run on their own: the input
// stays open, so a run that went on to read commands would time out.
struct AnswerCase {
    const char*              name;
    std::vector<std::string> args;
    bool                     help;  // else the version
};

const AnswerCase ANSWER_CASES[] = {
    {"Help", {"--help"}, true},
    {"Version", {"--version"}, false},
    {"HelpAfterOtherOptions", {"m2000", "-st", "30", "--help"}, true},
    {"FirstRequestWins", {"--version", "--help"}, false},
};

// Every option the start-up text and the protocol understand, as the option table names it.
const char* const TABLED_OPTIONS[] = {"-st",  "-depth", "-loadfen", "q, q-", "debug, -debug", "l<seconds>",
                                      "m<n>", "o<n>",   "s<n>",     "d<n>",  "p<n>",          "k<n>",
                                      "a<n>", "b<n>",   "c<n>",     "e<n>",  "--help",        "--version"};

TEST(startEngine, HelpAndVersionAnswerAndEndAtOnce) {
    for (const auto& c : ANSWER_CASES) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = runTarn(c.args, "", RUN_LIMIT, false);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.find("TARN Chess Engine"), std::string::npos);
        EXPECT_EQ(r.out.find('\r'), std::string::npos);
        if (!c.help) {
            EXPECT_EQ(r.out, "Tarn " TARN_VERSION "\n");
            continue;
        }
        EXPECT_EQ(r.out.rfind("Usage: tarn [option ...]\n", 0), 0u);
        for (const char* option : TABLED_OPTIONS) EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// Only the exact words ask: other spellings are ignored arguments, and the engine starts as usual.
TEST(startEngine, NearMissesOfHelpStartTheEngine) {
    const ProcessResult r = runTarn({"--HELP", "-help", "--versions"}, "quit\n", RUN_LIMIT);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + echo(ON_AUTO, "1000", "-3"));
}

}  // namespace
