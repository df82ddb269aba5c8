// Fuzz target: the command-line parser. The input is the argument list, arguments separated by NUL
// bytes. The console text always runs from the banner to "init...", and every weight stays a whole
// number, which the engine's settings loader relies on.

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "shell/commandLine.h"
#include "view/uchess.h"

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{"tarn"};
    std::string              argument;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += static_cast<char>(data[i]);
        }
    }
    if (size > 0) arguments.push_back(argument);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    TForm1            form;
    const std::string console = commandLineText(form, static_cast<int>(arguments.size()), argv.data());
    if (!startsWith(console, "TARN Chess Engine\r\n") || !endsWith(console, "init...")) std::abort();

    const Settings& s = form.settings;
    for (const std::string* weight :
         {&s.pesomateriale, &s.pesomobilita, &s.pesospazio, &s.pesosviluppo, &s.pesostrpedonale, &s.pesoking,
          &s.pesodoppiato, &s.pesoisolato, &s.pesoarretrato, &s.pesopassato}) {
        int32_t value = 0;
        if (!parseInteger(*weight, value)) std::abort();
    }
    if (s.ID == s.deep) std::abort();  // exactly one search mode
    return 0;
}
