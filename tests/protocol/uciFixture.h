#pragma once
// In-process conversations with the command loop after "uci": the search of the UCI door writes from
// a thread of its own, so the output is collected under a lock and a script may wait for a reply
// before its next line, as a client waits for bestmove.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tests/protocol/protocolFixture.h"

namespace protocolTest {

// What the loop writes, readable while it writes.
class SharedOutput : public std::streambuf {
public:
    std::string text() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }
    // Waits until `count` lines start with `prefix`; false after `limit` (a hung door, not a slow one).
    bool waitForLines(const std::string& prefix, size_t count,
                      std::chrono::seconds limit = std::chrono::seconds(120)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return written_.wait_for(lock, limit, [&] { return countLines(text_, prefix) >= count; });
    }
    static size_t countLines(const std::string& text, const std::string& prefix) {
        size_t count = 0;
        for (size_t at = 0; at < text.size();) {
            if (text.compare(at, prefix.size(), prefix) == 0) ++count;
            const size_t end = text.find('\n', at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return count;
    }

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        std::lock_guard<std::mutex> lock(mutex_);
        text_ += traits_type::to_char_type(c);
        written_.notify_all();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::lock_guard<std::mutex> lock(mutex_);
        text_.append(s, static_cast<size_t>(n));
        written_.notify_all();
        return n;
    }

private:
    mutable std::mutex      mutex_;
    std::condition_variable written_;
    std::string             text_;
};

// Hands the loop the lines that `next` gives, one at a time; `next` returning false ends the input.
class ScriptInput : public std::streambuf {
public:
    explicit ScriptInput(std::function<bool(std::string& line)> next) : next_(std::move(next)) {}

protected:
    int_type underflow() override {
        std::string line;
        if (!next_(line)) return traits_type::eof();
        current_ = line + '\n';
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::function<bool(std::string&)> next_;
    std::string                       current_;
};

class UciTest : public ProtocolTest {
protected:
    // Runs the loop over `script`. A line "<bestmove" is not sent: the script waits there for one more
    // bestmove than it has waited for before; "<info" waits for one more info line in the same way.
    std::string uciSession(const std::vector<std::string>& script) {
        SharedOutput output;
        size_t       next = 0, bestMoves = 0, infos = 0;
        bool         hung = false;
        ScriptInput  input([&](std::string& line) {
            while (next < script.size()) {
                const std::string& entry = script[next++];
                if (entry == "<bestmove")
                    hung = hung || !output.waitForLines("bestmove ", ++bestMoves);
                else if (entry == "<info")
                    hung = hung || !output.waitForLines("info depth ", ++infos);
                else {
                    line = entry;
                    return true;
                }
            }
            return false;
        });
        runLoop(input, output, hung);
        return output.text();
    }

    // The command loop reading `input` and writing `output`; `hung`: a wait of the script gave up.
    void runLoop(ScriptInput& input, SharedOutput& output, bool hung) {
        std::istream in(&input);
        std::ostream out(&output);
        loop = std::make_unique<Twinboard>(form.get(), in, out);
        loop->Execute();
        EXPECT_FALSE(hung) << output.text();
    }

    // The text with the clock's figures of the info lines (time, nps) replaced by '#'.
    static std::string withoutTimes(const std::string& text) {
        static const std::regex clockFigures(" (time|nps) [0-9]+");
        return std::regex_replace(text, clockFigures, " $1 #");
    }

    // The lines of `text` that start with `prefix`.
    static std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
        std::vector<std::string> lines;
        std::istringstream       stream(text);
        for (std::string line; std::getline(stream, line);)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
};

}  // namespace protocolTest
