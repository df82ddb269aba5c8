/*
 * Parses the evaluation weights' texts into the engine. parseDecimal accepts only an optional sign
 * followed by digits, and lets std::from_chars reject values out of the target type's range.
 * parseInteger exposes it for 32- and 64-bit integers, and loadSettings applies it field by field
 * to eng's weights. leadingSpaceSkipped cuts a text at its first NUL character before trimming it.
 */
#include "engine/settings.h"

#include <charconv>

#include "engine/uchessEngine.h"

namespace {

// value is written only on success, so a rejected text leaves the caller's field unchanged.
// Example: "+12" passes the digit scan, loses its '+', and parses to 12. "" and "-" fail at once,
// having no digits. "2147483648" into int32_t fails in from_chars as out of range.
template <class Integer>
bool parseDecimal(std::string_view text, Integer& value) {
    const char* first  = text.data();
    const char* last   = text.data() + text.size();
    const char* digits = first != last && (*first == '+' || *first == '-') ? first + 1 : first;
    if (digits == last) return false;
    // Blanks, a second sign and any other non-digit are refused here, so from_chars only ever sees
    // digits after an optional '-'.
    for (const char* c = digits; c != last; ++c)
        if (*c < '0' || *c > '9') return false;
    if (*first == '+') ++first;  // from_chars takes '-' but not '+'
    Integer parsed          = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last) return false;  // out of range
    value = parsed;
    return true;
}

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

}  // namespace

bool parseInteger(std::string_view text, int32_t& value) {
    return parseDecimal(text, value);
}

bool parseInteger(std::string_view text, int64_t& value) {
    return parseDecimal(text, value);
}

std::string_view leadingSpaceSkipped(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.empty() || text.front() == ' ') return text;
    const auto first = text.find_first_not_of(WHITE_SPACE);
    // A text of nothing but whitespace yields an empty view.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

void loadSettings(const Settings& settings, eng& target) {
    // The command line stores only texts that pass parseInteger and nothing else writes a weight, so
    // every parse succeeds; a field would keep its previous value otherwise.
    parseInteger(settings.pesomateriale, target.weights.material);
    parseInteger(settings.pesomobilita, target.weights.mobility);
    parseInteger(settings.pesospazio, target.weights.space);
    parseInteger(settings.pesosviluppo, target.weights.development);
    parseInteger(settings.pesoarretrato, target.weights.backward);
    parseInteger(settings.pesopassato, target.weights.passed);
    parseInteger(settings.pesoking, target.weights.king);
    parseInteger(settings.pesodoppiato, target.weights.doubled);
    parseInteger(settings.pesoisolato, target.weights.isolated);
    parseInteger(settings.pesostrpedonale, target.weights.pawnStructure);
}
