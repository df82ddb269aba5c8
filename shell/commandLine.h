#pragma once
// The command line: the banner with the option table, the arguments written into the settings, and
// the echo of the settings that result. Runs once, while the main window is created.

#include <string>

class TForm1;

// The whole console text of the command line, from the banner to "init..." without a line end.
// Writes debugMode, fenFileName and the settings of `form` from argv[1..argc - 1].
std::string commandLineText(TForm1& form, int argc, char** argv);

// The answer to "--help" or "--version" among the arguments, the first of them that comes: the option
// table or the version, as console programs give them before anything else. Empty for every other
// argument list, which starts the engine.
std::string consoleAnswer(int argc, char** argv);

// The argument after its first character when that is an integer; otherwise appends the parameter
// error to `console` and returns "x".
std::string optionValue(const std::string& argument, std::string& console);
