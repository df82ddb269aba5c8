/*
 * Builds the console text printed once at start-up and writes the command line's options into the
 * main window's settings. commandLineText starts from the banner and runs applyArguments, which
 * lower-cases each argument and dispatches it to a mode switch, a file name or a letter weight. It
 * then runs echoSettings, so the echo shows the settings that result. Any parameter error goes
 * between the banner and the echo. consoleAnswer is separate and exact-case: it is checked before
 * any of this and ends the run when it answers.
 */
#include "shell/commandLine.h"

#include <cstdint>

#include "engine/settings.h"
#include "view/uchess.h"

namespace {

// The banner has CRLF line ends, and TARN_VERSION is joined into the literal at compile time.
const char* const BANNER =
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

// "--help" and "--version": plain text with LF line ends, as console programs print them.
const char* const HELP_REQUEST    = "--help";
const char* const VERSION_REQUEST = "--version";
const char* const VERSION_TEXT    = "Tarn " TARN_VERSION "\n";
const char* const HELP_TEXT =
    "Usage: tarn [option ...]\n"
    "Tarn, a chess engine for graphical chess front ends: it speaks the xboard protocol on\n"
    "standard input and output, and UCI from the line \"uci\" on.\n"
    "\n"
    "Options are not case-sensitive; a letter option takes its number directly (m2000).\n"
    "  option           default  range            effect\n"
    "  -st <seconds>    auto     1 to 2147483     time per move, by iterative deepening;\n"
    "                                             auto: a sixtieth of the clock\n"
    "  -depth <plies>   3        1 to 20          a fixed search depth instead\n"
    "  l<seconds>       auto     1 to 2147483     time per move, keeping the search mode\n"
    "  -loadfen <file>  none     a FEN file       start from its piece placement\n"
    "  q, q-            on                        quiescence search off\n"
    "  debug, -debug    off                       debug window and game log <program>.log\n"
    "  m<n>             1000     32-bit integer   weight of material (a pawn counts m)\n"
    "  o<n>             100      32-bit integer   weight of mobility\n"
    "  s<n>             1        32-bit integer   weight of space\n"
    "  d<n>             200      32-bit integer   weight of development\n"
    "  p<n>             40       32-bit integer   weight of pawn formations\n"
    "  k<n>             1        32-bit integer   weight of king safety\n"
    "  a<n>             -3       32-bit integer   weight of a doubled pawn\n"
    "  b<n>             -3       32-bit integer   weight of a backward pawn\n"
    "  c<n>             -3       32-bit integer   weight of an isolated pawn\n"
    "  e<n>             5        32-bit integer   weight of a passed pawn\n"
    "  --help                                     this text\n"
    "  --version                                  the version\n"
    "\n"
    "See tarn(6) for the protocol commands.\n";

// This is appended once for each letter option whose number fails. That setting keeps whatever it
// held before, the default or an earlier option's value.
const char* const PARAMETER_ERROR = "\r\nError in parameter, use default\r\n";
const char* const ECHO_HEADER =
    "========================== Actual Parameters ============================\r\n";
// The "x" sentinel cannot clash with an accepted value, because parseInteger never accepts "x";
// applyArguments compares against it to skip the write.
const char* const NOT_AN_INTEGER  = "x";
const char* const CRLF            = "\r\n";
const char* const QUIESCENCE_ON   = " quiescent: ON";
const char* const QUIESCENCE_OFF  = " quiescent: OFF";
const char* const TIME_LABEL      = "iterative deep max time: ";
// "-st" given as the last argument leaves idtime empty, so the echo shows this word instead of a
// number.
const char* const TIME_FROM_CLOCK = "AUTOEVALUATE";  // shown for an empty idtime
const char* const INIT            = "init...";
constexpr int     TIME_GAP        = 23;  // blanks before TIME_LABEL
constexpr int     ECHO_WIDTH      = 72;  // the closing line of '='

// The weight lines of the echo: " weight <left> eval: " and its value, blanks, then "weight <right>
// eval: " and its value.
const char* const WEIGHT = "weight ";
const char* const EVAL   = " eval: ";
// Pointers to members let one loop print all ten weights, two per line. The gap is a fixed count
// of blanks, so the right column starts further along when the left value is longer.
struct EchoRow {
    const char* left;
    std::string Settings::*leftValue;
    int                    gap;
    const char*            right;
    std::string Settings::*rightValue;
};
// clang-format off
const EchoRow ECHO_ROWS[] = {
    {"material",      &Settings::pesomateriale,   10, "mobility",      &Settings::pesomobilita},
    {"space",         &Settings::pesospazio,      16, "develop",       &Settings::pesosviluppo},
    {"pawn",          &Settings::pesostrpedonale, 16, "king safety",   &Settings::pesoking},
    {"doubled pawn",  &Settings::pesodoppiato,    8,  "backward pawn", &Settings::pesoarretrato},
    {"isolated pawn", &Settings::pesoisolato,     7,  "passed pawn",   &Settings::pesopassato},
};
// clang-format on

std::string lowerCase(std::string text) {
    // This covers ASCII letters only; other bytes pass through unchanged. The argument is a copy,
    // so argv is never altered.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A missing argument reads as the empty text.
std::string argumentAt(int index, int argc, char** argv) {
    // Callers pass ++i, so a missing value also moves i to argc and ends the argument loop. For
    // example, "tarn -depth" yields "" and stops.
    return index < argc ? argv[index] : "";
}

// The setting a letter option writes, or null for a letter that names none.
std::string* letterSetting(char letter, Settings& s) {
    // Only the first character is looked at, so "mobility" selects the material weight and then
    // fails as a number ("obility"). 'q' never gets here, because applyArguments tests it first.
    switch (letter) {
        case 'm':
            return &s.pesomateriale;
        case 'l':
            return &s.idtime;  // the time per move, without selecting the time mode
        case 'a':
            return &s.pesodoppiato;
        case 'b':
            return &s.pesoarretrato;
        case 'c':
            return &s.pesoisolato;
        case 'e':
            return &s.pesopassato;
        case 'o':
            return &s.pesomobilita;
        case 's':
            return &s.pesospazio;
        case 'd':
            return &s.pesosviluppo;
        case 'k':
            return &s.pesoking;
        case 'p':
            return &s.pesostrpedonale;
        default:
            return nullptr;
    }
}

// Later arguments overwrite earlier ones: "-depth 5 -st 10" ends in time mode with depth "5" left
// unused. Unknown arguments and letters that name no setting are skipped silently. Values are
// stored as text and are checked only for letter options.
void applyArguments(TForm1& form, int argc, char** argv, std::string& console) {
    Settings& s = form.settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = lowerCase(argv[i]);
        if (argument == "debug" || argument == "-debug") {
            form.debugMode = true;
        } else if (argument == "-st") {
            s.ID     = true;
            s.deep   = false;
            // The value is lower-cased, so "AUTO" is stored as "auto". Neither this value nor the
            // depth below is checked here.
            s.idtime = lowerCase(argumentAt(++i, argc, argv));
        } else if (argument == "-loadfen") {
            form.fenFileName = argumentAt(++i, argc, argv);  // a file name keeps its case
        } else if (argument == "-depth") {
            s.deep          = true;
            s.ID            = false;
            s.maxProfondita = lowerCase(argumentAt(++i, argc, argv));
        } else if (argument.empty()) {
            continue;
        } else if (argument[0] == 'q') {
            s.fquiescenza = false;
        } else if (std::string* setting = letterSetting(argument[0], s)) {
            // "a-3" yields "-3" and is stored. "m" alone yields "", which fails, adds the error
            // line and leaves the weight as it was.
            const std::string value = optionValue(argument, console);
            if (value != NOT_AN_INTEGER) *setting = value;
        }
    }
}

void echoSettings(const Settings& s, std::string& console) {
    console += ECHO_HEADER;
    console += s.fquiescenza ? QUIESCENCE_ON : QUIESCENCE_OFF;
    // The time label is preceded by TIME_GAP blanks, padding it after the quiescence text on the
    // same line.
    console += std::string(TIME_GAP, ' ') + TIME_LABEL + (s.idtime.empty() ? TIME_FROM_CLOCK : s.idtime);
    console += CRLF;
    for (const EchoRow& row : ECHO_ROWS) {
        console += std::string(" ") + WEIGHT + row.left + EVAL + s.*row.leftValue + std::string(row.gap, ' ');
        console += WEIGHT + std::string(row.right) + EVAL + s.*row.rightValue + CRLF;
    }
    // The closing rule of '=' ends the echo.
    console += std::string(ECHO_WIDTH, '=') + CRLF;
}

}  // namespace

// The parsed number is thrown away; only the test matters. The text is returned as typed, so "k+5"
// stores "+5" with its sign. This function is outside the anonymous namespace so the header can
// offer it.
std::string optionValue(const std::string& argument, std::string& console) {
    const std::string value = argument.size() > 1 ? argument.substr(1) : "";
    int32_t           parsed;
    if (parseInteger(value, parsed)) return value;
    console += PARAMETER_ERROR;
    return NOT_AN_INTEGER;
}

// Only exact, case-sensitive matches count, unlike the lower-cased engine options. The first of
// the two wins: "tarn --version --help" prints the version.
std::string consoleAnswer(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == HELP_REQUEST) return HELP_TEXT;
        if (argument == VERSION_REQUEST) return VERSION_TEXT;
    }
    return {};
}

// The text ends at "init..." with no line end. startEngine later writes "ok\r\n" to finish that
// line.
std::string commandLineText(TForm1& form, int argc, char** argv) {
    std::string console = BANNER;
    applyArguments(form, argc, argv, console);
    echoSettings(form.settings, console);
    console += INIT;
    return console;
}
