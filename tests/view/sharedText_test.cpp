// The texts the debug view shows stay bounded however long the run: sizes after many lines and after
// one huge line, the cut at a line start, and what a reader receives.

#include "view/sharedText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string traceLine(int n) {
    return "\r\nINPUT:ping " + std::to_string(n);
}

TEST(tailStart, FirstLineStartAtOrPastTheOverflow) {
    struct Case {
        const char* text;
        size_t      limit;
        size_t      cut;
    };
    const Case cases[] = {
        {"ab\ncd", 5, 0},                         // fits
        {"a\nbc\nd", 4, 2},                       // a line starts right at the overflow: exactly the limit
        {"a\nbc\nd", 3, 5},                       // the next one
        {"abc\n", 2, 4},                          // the break ends the text: nothing stays
        {"abcdef", 3, std::string_view::npos},    // no line start within the limit
        {"ab\ncdef", 3, std::string_view::npos},  // the one line start lies before the overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tailStart(c.text, c.limit), c.cut);
    }
}

TEST(SharedText, AMillionLinesKeepTheNewestWithinTheBound) {
    SharedText trace;
    for (int n = 0; n < 1000000; ++n) trace.append(traceLine(n));
    const std::string text = trace.get();
    EXPECT_LE(text.size(), SHARED_TEXT_LIMIT);
    EXPECT_GT(text.size(), SHARED_TEXT_LIMIT - 32);  // no more than one line short of it
    EXPECT_LE(trace.capacity(), 2 * SHARED_TEXT_LIMIT);
    // Whole lines only, the last one written at the end.
    EXPECT_EQ(text.rfind("INPUT:ping ", 0), 0u) << text.substr(0, 40);
    const std::string last = traceLine(999999);
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(SharedText, AHugeLineCostsNoMoreThanTheBound) {
    SharedText trace;
    trace.append(traceLine(1));
    const std::string huge = "\r\nINPUT:" + std::string(1 << 20, 'x') + "y";
    trace.append(huge);
    EXPECT_EQ(trace.get(),
              huge.substr(huge.size() - SHARED_TEXT_LIMIT));  // its own tail, no line start in it
    EXPECT_LE(trace.capacity(), 2 * SHARED_TEXT_LIMIT);
    // The next line cannot keep a piece of the huge one and start at a line start: it stands alone.
    trace.append(traceLine(2));
    EXPECT_EQ(trace.get(), traceLine(2));

    SharedText status;
    status.set(huge);
    EXPECT_EQ(status.get().size(), SHARED_TEXT_LIMIT);
    EXPECT_LE(status.capacity(), 2 * SHARED_TEXT_LIMIT);
}

TEST(SharedText, AReaderGetsOnlyWhatItHasNotSeen) {
    SharedText       notes;
    SharedText::Mark seen;
    notes.append("\r\nply: 3");
    SharedText::Update update = notes.readSince(seen);
    EXPECT_TRUE(update.replace);  // a new reader takes the whole text
    EXPECT_EQ(update.text, "\r\nply: 3");

    notes.append("\r\nvalue: -20");
    notes.append("\r\nply: 4");
    update = notes.readSince(seen);
    EXPECT_FALSE(update.replace);
    EXPECT_EQ(update.text, "\r\nvalue: -20\r\nply: 4");

    update = notes.readSince(seen);
    EXPECT_FALSE(update.replace);
    EXPECT_EQ(update.text, "");

    notes.set("PATTA");
    update = notes.readSince(seen);
    EXPECT_TRUE(update.replace);
    EXPECT_EQ(update.text, "PATTA");
}

TEST(SharedText, AReaderBehindTheCutGetsTheWholeText) {
    SharedText       trace;
    SharedText::Mark seen;
    trace.append(traceLine(0));
    trace.readSince(seen);
    for (int n = 1; n < 20000; ++n) trace.append(traceLine(n));
    const SharedText::Update update = trace.readSince(seen);
    EXPECT_TRUE(update.replace);
    EXPECT_EQ(update.text, trace.get());
}

}  // namespace
