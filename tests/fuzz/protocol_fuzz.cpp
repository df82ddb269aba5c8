// Fuzz target: arbitrary line sequences through the command loop, read from a std::istream as standard
// input is. Before each line the harness keeps the search short (a fixed depth of at most two plies;
// a depth text that is no number stays, the search reads it as its default), and "load" reads only
// the files of a scratch folder, so that no input points the loader at a device that never ends.

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "protocol/Uwinboard.h"
#include "tests/fuzz/fuzzHarness.h"

namespace {

// The scratch folder of "load": a good, a short, a bad and a binary file, and a folder.
std::string scratchFolder() {
    static const std::string folder = [] {
        char              name[] = "/tmp/tarn-fuzz-XXXXXX";
        const std::string made   = mkdtemp(name) != nullptr ? name : "/tmp";
        std::ofstream(made + "/good.fen") << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\n";
        std::ofstream(made + "/short.fen") << "8/8/8/8/8\n";
        std::ofstream(made + "/bad.fen") << "8/8/8/8/8/8/8/K6x\n";
        std::ofstream binary(made + "/binary.fen", std::ios::binary);
        for (int c = 0; c < 256; ++c) binary.put(static_cast<char>(c));
        mkdir((made + "/dir.fen").c_str(), 0700);
        return made;
    }();
    return folder;
}

// The loop's trim: blanks and control characters from both ends.
std::string trimmed(const std::string& line) {
    const auto kept  = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    size_t     first = 0, last = line.size();
    while (first < last && !kept(line[first])) ++first;
    while (last > first && !kept(line[last - 1])) --last;
    return line.substr(first, last - first);
}

// "load NAME" reads NAME from the scratch folder: only letters, digits, '.', '_' and '-' stay.
std::string confinedLoad(const std::string& line) {
    const std::string command = trimmed(line);
    if (firstWord(command) != "load") return line;
    std::string name;
    for (const char c : argumentOf(command))
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') name += c;
    while (!name.empty() && name[0] == '.') name.erase(0, 1);
    return "load " + scratchFolder() + "/" + (name.empty() ? "missing" : name);
}

// Hands the loop one line at a time and keeps the search short before each one.
class LineFeed : public std::streambuf {
public:
    LineFeed(std::vector<std::string> lines, TForm1& form) : lines_(std::move(lines)), form_(form) {}

protected:
    int_type underflow() override {
        // An input whose searches have used up their time ends here, as if the front end had gone.
        if (next_ == lines_.size() || fuzz::overBudget()) return traits_type::eof();
        keepSearchShort();
        current_ = confinedLoad(lines_[next_++]) + '\n';
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    void keepSearchShort() {
        Settings& s      = form_.settings;
        s.ID             = false;
        s.deep           = true;
        char*      end   = nullptr;
        const long depth = std::strtol(s.maxProfondita.c_str(), &end, 10);
        if (end != s.maxProfondita.c_str() && *end == '\0' && depth > 2) s.maxProfondita = "2";
    }

    std::vector<std::string> lines_;
    size_t                   next_ = 0;
    std::string              current_;
    TForm1&                  form_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = fuzz::window();
    fuzz::newGame(form);
    LineFeed feed(fuzz::linesOf(data, size), form);
    fuzz::runLoop(form, feed);
    return 0;
}
