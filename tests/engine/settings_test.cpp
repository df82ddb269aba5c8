// loadSettings: each weight text reaches its own field of the engine. parseInteger: the one reading of
// a number text, 32 or 64 bits wide.

#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/uchessEngine.h"

namespace {

// Every weight gets a different value, so a text sent to the wrong field shows up as a mismatch;
// the three negative weights also check that a leading minus survives the load.
TEST(loadSettings, EachWeightReachesItsField) {
    Settings s        = defaultSettings();
    s.pesomateriale   = "11";
    s.pesomobilita    = "12";
    s.pesospazio      = "13";
    s.pesosviluppo    = "14";
    s.pesostrpedonale = "15";
    s.pesoking        = "16";
    s.pesodoppiato    = "-17";
    s.pesoisolato     = "-18";
    s.pesoarretrato   = "-19";
    s.pesopassato     = "20";
    // A fresh engine is the target rather than the shared one, so only this loadSettings call can
    // have set its weights.
    auto target       = std::make_unique<eng>();
    loadSettings(s, *target);
    EXPECT_EQ(target->weights.material, 11);
    EXPECT_EQ(target->weights.mobility, 12);
    EXPECT_EQ(target->weights.space, 13);
    EXPECT_EQ(target->weights.development, 14);
    EXPECT_EQ(target->weights.pawnStructure, 15);
    EXPECT_EQ(target->weights.king, 16);
    EXPECT_EQ(target->weights.doubled, -17);
    EXPECT_EQ(target->weights.isolated, -18);
    EXPECT_EQ(target->weights.backward, -19);
    EXPECT_EQ(target->weights.passed, 20);
}

// Each text is read into both a 32-bit and a 64-bit target; for example "2147483648" is one past
// INT32_MAX, so only the 64-bit read accepts it.
TEST(parseInteger, SignedDigitsThatFit) {
    struct Case {
        std::string text;
        bool        fits32;
        bool        fits64;
        int64_t     value;
    };
    // A text fails both widths when it has any blank, a sign without digits, two signs, a
    // fraction, letters, an embedded NUL or a value past 64 bits.
    const Case cases[] = {
        {"45", true, true, 45},
        {"-5", true, true, -5},
        {"+7", true, true, 7},
        {"-2147483648", true, true, INT32_MIN},
        {"2147483648", false, true, 2147483648},
        {"-9223372036854775808", false, true, INT64_MIN},
        {"99999999999999999999", false, false, 0},
        {"", false, false, 0},
        {"+", false, false, 0},
        {"-", false, false, 0},
        {"+-5", false, false, 0},
        {" 45", false, false, 0},
        {"\t45", false, false, 0},
        {"45 ", false, false, 0},
        {"4 5", false, false, 0},
        {"2.5", false, false, 0},
        {"abc", false, false, 0},
        {std::string("5\0", 2), false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both targets start at -1 so that a failed read is shown to leave its target untouched
        // rather than writing zero.
        int32_t narrow = -1;
        int64_t wide   = -1;
        EXPECT_EQ(parseInteger(c.text, narrow), c.fits32);
        EXPECT_EQ(narrow, c.fits32 ? c.value : -1);
        EXPECT_EQ(parseInteger(c.text, wide), c.fits64);
        EXPECT_EQ(wide, c.fits64 ? c.value : -1);
    }
}

// The depth and time-per-move texts: white space before the number goes, unless the text starts with
// a blank; a NUL ends the text.
TEST(leadingSpaceSkipped, AsTheDepthAndTimeTextsAreRead) {
    struct Case {
        std::string text;
        std::string read;
    };
    // "\t 45" loses both the tab and the space because it starts with a non-blank white space
    // character, while " 45" is kept whole; "5\0x" reads as "5".
    const Case cases[] = {
        {"45", "45"},     {"\t45", "45"},  {"\n\v\f\r 45", "45"},
        {" 45", " 45"},   {"\t 45", "45"}, {"\t", ""},
        {"", ""},         {"45 ", "45 "},  {std::string("5\0x", 3), "5"},
        {"\t-45", "-45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the front of the text changes: a trailing blank, as in "45 ", comes back as given.
        EXPECT_EQ(leadingSpaceSkipped(c.text), c.read);
    }
}

}  // namespace
