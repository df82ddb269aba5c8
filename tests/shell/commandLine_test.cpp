/*
 * Tests the command-line parser on a bare TForm1 without starting the engine. parseInto prepends
 * the program name, builds a char* argv over its own copy of the strings and calls
 * commandLineText. Each test then reads the fields the parser wrote into the form and its
 * settings. Table-driven cases cover search mode, quiescence words and how optionValue turns text
 * into an integer or an error marker; the last test carries a parsed weight through loadSettings
 * into an engine's weights.
 */
#include "shell/commandLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/uchessEngine.h"
#include "view/uchess.h"

namespace {

// Runs the command line on `form` alone: nothing is started. Returns the console text.
std::string parseInto(TForm1& form, std::vector<std::string> args) {
    // The parser treats argv[0] as the program name, so the arguments proper must start at index
    // 1, as in a real run.
    args.insert(args.begin(), "tarn");
    std::vector<char*> argv;
    // The pointers point into args' own buffers; args is not changed after this loop, so they stay
    // valid through the call.
    for (auto& a : args) argv.push_back(a.data());
    return commandLineText(form, static_cast<int>(argv.size()), argv.data());
}

// The console text is dropped; callers inspect only the fields the parser set on the form.
std::unique_ptr<TForm1> parsed(const std::vector<std::string>& args) {
    auto form = std::make_unique<TForm1>();
    parseInto(*form, args);
    return form;
}

TEST(parseCommandLine, LoadfenValueKeepsItsCase) {
    const auto form = parsed({"-LOADFEN", "My.FEN"});
    EXPECT_EQ(form->fenFileName, "My.FEN");
    EXPECT_FALSE(form->debugMode);
}

TEST(parseCommandLine, DebugInAnyCase) {
    for (const char* word : {"debug", "-DEBUG", "Debug"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(parsed({word})->debugMode);
    }
}

struct ModeCase {
    const char*              name;
    std::vector<std::string> args;
    bool                     startDeep;  // the radio before parsing
    bool                     deep;
    std::string              idtime;
    std::string              maxProfondita;
};

// Example: "-st 30 -depth 5" sets time, then depth, so depth wins (deep true) while both texts
// keep their values; the reversed order ends in time mode. Values are lower-cased with no number
// check, "l20" sets the time text without touching the radio, and a lone "-depth" leaves its text
// empty; "auto" and "3" are the texts rows keep when they don't set them.
const ModeCase MODE_CASES[] = {
    {"LastOfTimeAndDepthDecidesDepth", {"-st", "30", "-depth", "5"}, false, true, "30", "5"},
    {"LastOfTimeAndDepthDecidesTime", {"-depth", "5", "-st", "30"}, false, false, "30", "5"},
    {"ValuesLowerCasedUnchecked", {"-ST", "ABC", "-Depth", "X7"}, false, true, "abc", "x7"},
    {"TimeLetterLeavesTheRadio", {"l20"}, true, true, "20", "3"},
    {"TimeOptionSelectsTime", {"-st", "9"}, true, false, "9", "3"},
    {"MissingValueIsEmpty", {"-depth"}, false, true, "auto", ""},
};

TEST(parseCommandLine, SearchModeAndTexts) {
    for (const auto& c : MODE_CASES) {
        SCOPED_TRACE(c.name);
        auto form           = std::make_unique<TForm1>();
        // deep and ID are set as opposites before parsing, and the checks below require them to
        // still be opposites afterwards.
        form->settings.deep = c.startDeep;
        form->settings.ID   = !c.startDeep;
        parseInto(*form, c.args);
        EXPECT_EQ(form->settings.deep, c.deep);
        EXPECT_EQ(form->settings.ID, !c.deep);
        EXPECT_EQ(form->settings.idtime, c.idtime);
        EXPECT_EQ(form->settings.maxProfondita, c.maxProfondita);
    }
}

TEST(parseCommandLine, QuiescenceOffByAnyQWord) {
    for (const char* word : {"q", "q-", "Quiet"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(parsed({word})->settings.fquiescenza);
    }
    // A leading dash keeps quiescence on, so only words that begin with the letter q, in either
    // case, turn it off.
    EXPECT_TRUE(parsed({"-q"})->settings.fquiescenza);
}

struct ValueCase {
    const char* argument;
    const char* value;
    bool        error;
};

// The accepted range is that of a 32-bit int: both ends pass, one past the top fails. A sign must
// be followed by digits only; a space, a decimal point, a trailing letter, a second sign or no
// number at all gives "x". "depth" is the d weight followed by non-numeric text.
const ValueCase VALUE_CASES[] = {
    {"m2000", "2000", false},
    {"a-3", "-3", false},
    {"e+5", "+5", false},
    {"k2147483647", "2147483647", false},
    {"b-2147483648", "-2147483648", false},
    {"m", "x", true},
    {"depth", "x", true},
    {"m2147483648", "x", true},
    {"m12a", "x", true},
    {"m-", "x", true},
    {"m+-5", "x", true},
    {"m 5", "x", true},
    {"m1.5", "x", true},
};

TEST(optionValue, IntegerTextOrMarker) {
    for (const auto& c : VALUE_CASES) {
        SCOPED_TRACE(c.argument);
        std::string console = "before";
        EXPECT_EQ(optionValue(c.argument, console), c.value);
        // On error the message is appended, so console text written earlier is kept.
        EXPECT_EQ(console, c.error ? "before\r\nError in parameter, use default\r\n" : "before");
    }
}

TEST(loadSettings, CommandLineWeightIsUsedAsNumber) {
    const auto form   = parsed({"m-50"});
    auto       target = std::make_unique<eng>();
    // The parsed weight is stored as text; loadSettings turns it into the engine's integer, and
    // weights not given keep their defaults, such as passed at 5.
    EXPECT_EQ(form->settings.pesomateriale, "-50");
    loadSettings(form->settings, *target);
    EXPECT_EQ(target->weights.material, -50);
    EXPECT_EQ(target->weights.passed, 5);
}

}  // namespace
