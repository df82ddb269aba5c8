// Fuzz target: arbitrary line sequences through the UCI door, read from a std::istream as standard
// input is; the first line switches the loop to the door. The door's search runs on its own thread
// while the lines go on being read; the end of each input stops it, and the harness's time budget
// stops searches that a fixed depth would let run long.

#include <string>
#include <vector>

#include "protocol/Uwinboard.h"
#include "tests/fuzz/fuzzHarness.h"

namespace {

// Hands the loop one line at a time, "uci" first.
class LineFeed : public std::streambuf {
public:
    explicit LineFeed(std::vector<std::string> lines) : lines_(std::move(lines)) {}

protected:
    int_type underflow() override {
        if (next_ > lines_.size() || fuzz::overBudget()) return traits_type::eof();
        current_ = (next_ == 0 ? std::string("uci") : lines_[next_ - 1]) + '\n';
        ++next_;
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    size_t                   next_ = 0;
    std::string              current_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = fuzz::window();
    fuzz::newGame(form);
    LineFeed feed(fuzz::linesOf(data, size));
    fuzz::runLoop(form, feed);
    return 0;
}
