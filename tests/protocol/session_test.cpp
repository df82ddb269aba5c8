// The built tarn driven through standard input: what a front end reads after "init...ok", byte for
// byte, how the run ends, and what it leaves on disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/processRunner.h"
#include "tests/protocol/replyShape.h"

namespace {

using namespace std::chrono_literals;

constexpr auto RUN_LIMIT = 30s;  // sanitizer builds start slower; a run lasts about 1.5 s

// Everything after the start-up text.
std::string replies(const std::string& out) {
    const std::string ok    = "init...ok\r\n";
    const auto        start = out.find(ok);
    return start == std::string::npos ? "(no start-up text) " + out : out.substr(start + ok.size());
}

struct SessionCase {
    const char* name;
    std::string script;
    std::string expected;  // a shape: each # is one coordinate character
};

const SessionCase SESSION_CASES[] = {
    {"XboardNewMoveQuit", "xboard\nnew\nsd 2\ne2e4\nquit\n", "\nmove ####\n"},
    {"Replies", "xboard\nping 7\ndraw\nprotover 2\nundo\nquit\n",
     "\npong 7\noffer draw\nError (unknown command): protover 2\nError (unknown command): undo\n"},
    {"NewWhiteGo", "new\nsd 2\nwhite\ngo\nquit\n", "move ####\n"},
    // Without "quit" the end of the input ends the run.
    {"EndOfInputEndsTheRun", "ping 1\n", "pong 1\n"},
};

TEST(tarnSession, RepliesAfterStartUp) {
    for (const auto& c : SESSION_CASES) {
        SCOPED_TRACE(c.name);
        const ProcessResult run = runTarn({}, c.script, RUN_LIMIT);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 0);
        const std::string got = replies(run.out);
        EXPECT_TRUE(hasShape(got, c.expected)) << got;
    }
}

TEST(tarnSession, LoadFenAtStartUp) {
    const std::string path = ::testing::TempDir() + "tarn_session_" + std::to_string(getpid()) + ".fen";
    std::ofstream(path) << "1k6/8/1K6/8/8/8/8/7R w - - 0 1\n";  // Rh8 mates
    const ProcessResult run = runTarn({"-loadfen", path}, "sd 3\nwhite\ngo\nquit\n", RUN_LIMIT);
    std::remove(path.c_str());
    EXPECT_EQ(replies(run.out), "move h1h8\n1-0 {white mates}\n");
    EXPECT_EQ(run.err, "");
}

TEST(tarnSession, BadFenFileIsReportedOnStandardError) {
    const std::string path = ::testing::TempDir() + "tarn_session_bad_" + std::to_string(getpid()) + ".fen";
    std::ofstream(path) << "8/8/8/x";
    const ProcessResult run = runTarn({"-loadfen", path}, "ping 1\nquit\n", RUN_LIMIT);
    std::remove(path.c_str());
    EXPECT_EQ(replies(run.out), "pong 1\n");
    EXPECT_EQ(run.err, "bad .fen format\n");
}

TEST(tarnSession, NoGameLogWithoutDebug) {
    const std::string log = std::string(TARN_BINARY) + ".log";
    std::remove(log.c_str());
    runTarn({}, "new\nsd 2\ne2e4\nquit\n", RUN_LIMIT);
    EXPECT_FALSE(std::ifstream(log).is_open());
}

// Front ends interrupt the engine before nearly every command: SIGINT during start-up and during
// play leaves it running.
TEST(tarnSession, InterruptsAreIgnored) {
    const std::string script =
        "exec 3<&0; \"$0\" <&3 & pid=$!; sleep 0.3; kill -INT $pid; sleep 1.5; kill -INT $pid; sleep 0.3; "
        "kill -0 $pid && echo alive; kill -TERM $pid";
    const ProcessResult run =
        runProcess({"/bin/sh", "-c", script, TARN_BINARY}, "ping 1\n", RUN_LIMIT, false);
    EXPECT_EQ(replies(run.out), "pong 1\nalive\n");
}

}  // namespace
