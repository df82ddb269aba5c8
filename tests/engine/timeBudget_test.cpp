#include "engine/timeBudget.h"

#include <gtest/gtest.h>

namespace {

struct BudgetCase {
    const char* idtime;
    int32_t     timeLeft;
    int64_t     spentMs;
    int32_t     hours, minutes, seconds;
    bool        estimated;
    long        estimatedSeconds;
    int64_t     stopAtMs;  // the limit less the larger of 5 % and 100 ms, less the time already spent
};
const BudgetCase BUDGET_CASES[] = {
    {"auto", 30, 0, 0, 0, 1, true, 1, 900},  // 30 div 60 = 0, raised to 1
    {"auto", 600, 0, 0, 0, 10, true, 10, 9500},
    {"auto", 7260, 250, 0, 2, 1, true, 121, 114700},
    {"soon", 120, 0, 0, 0, 2, true, 2, 1900},
    {"", 0, 0, 0, 0, 1, true, 1, 900},
    {"12a", 59, 0, 0, 0, 1, true, 1, 900},
    {"3700", 0, 0, 1, 1, 40, false, 0, 3515000},
    {"3600", 0, 0, 0, 60, 0, false, 0, 3420000},  // only above an hour do hours split off
    {"3601", 0, 0, 1, 0, 1, false, 0, 3420950},
    {"61", 0, 0, 0, 1, 1, false, 0, 57950},
    {"60", 0, 0, 0, 0, 60, false, 0, 57000},  // only above a minute do minutes split off
    {"2", 999999, 1500, 0, 0, 2, false, 0, 400},
    {"1", 0, 2000, 0, 0, 1, false, 0, -1100},  // already late: the first iteration is the last
    {"0", 0, 0, 0, 0, 1, false, 0, 900},       // a limit is a second at least
    {"-5", 0, 0, 0, 0, 1, false, 0, 900},
    // The largest limit whose milliseconds fit 32 bits; the clock's estimate shows unclamped.
    {"99999999999", 0, 0, 596, 31, 23, false, 0, 2040108850},
    {"auto", 2147483647, 0, 596, 31, 23, true, 35791394, 2040108850},
};

TEST(timeBudget, LimitSplitAndStop) {
    for (const auto& c : BUDGET_CASES) {
        SCOPED_TRACE(testing::Message() << '"' << c.idtime << "\" " << c.timeLeft << ' ' << c.spentMs);
        const TimeBudget b = timeBudget(c.idtime, c.timeLeft, c.spentMs);
        EXPECT_EQ(b.hours, c.hours);
        EXPECT_EQ(b.minutes, c.minutes);
        EXPECT_EQ(b.seconds, c.seconds);
        EXPECT_EQ(b.estimated, c.estimated);
        EXPECT_EQ(b.estimatedSeconds, c.estimatedSeconds);  // 0 unless estimated
        EXPECT_EQ(b.stopAtMs, c.stopAtMs);
    }
}

// A front end's time per move replaces idtime; a known clock caps the estimate, never a set time.
TEST(timeBudget, MoveTimeAndClockCap) {
    struct Case {
        const char* idtime;
        int32_t     timeLeft;
        int64_t     spentMs, moveTimeMs, clockMs;
        int32_t     hours, minutes, seconds;
        bool        estimated;
        int64_t     stopAtMs;
    };
    const Case cases[] = {
        {"auto", 600, 0, 0, 600000, 0, 0, 10, true, 9500},  // room on the clock: as without it
        {"auto", 30, 0, 0, 30000, 0, 0, 1, true, 900},      // (30000 - 1000) / 30 = 966 is no cap yet
        {"auto", 20, 0, 0, 20990, 0, 0, 1, true, 666},      // 19990 / 30: the centiseconds count
        {"auto", 20, 200, 0, 20500, 0, 0, 1, true, 450},    // 19500 / 30 = 650, less the 200 spent
        {"auto", 0, 0, 0, 900, 0, 0, 1, true, 0},           // within the reserve: stop at once
        {"auto", 0, 0, 0, -300, 0, 0, 1, true, 0},          // already past the flag
        {"30", 0, 0, 0, 1000, 0, 0, 30, false, 28500},      // a set time per move stands
        {"auto", 600, 0, 2500, UNKNOWN_CLOCK, 0, 0, 2, false, 2490},
        {"auto", 20, 150, 1000, 20000, 0, 0, 1, false, 840},
        {"7", 0, 0, 5, UNKNOWN_CLOCK, 0, 0, 1, false, -5},
        {"auto", 0, 0, int64_t{1} << 60, UNKNOWN_CLOCK, 596, 31, 23, false, (int64_t{1} << 50) - 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.idtime << "\" " << c.timeLeft << ' ' << c.spentMs << ' '
                                        << c.moveTimeMs << ' ' << c.clockMs);
        const TimeBudget b = timeBudget(c.idtime, c.timeLeft, c.spentMs, c.moveTimeMs, c.clockMs);
        EXPECT_EQ(b.hours, c.hours);
        EXPECT_EQ(b.minutes, c.minutes);
        EXPECT_EQ(b.seconds, c.seconds);
        EXPECT_EQ(b.estimated, c.estimated);
        EXPECT_EQ(b.stopAtMs, c.stopAtMs);
    }
}

TEST(timeBudget, ClockBudget) {
    struct Case {
        int64_t clockMs, incrementMs;
        int32_t movesToGo;
        int64_t budgetMs;
    };
    const Case cases[] = {
        {60000, 0, 0, 1000},  // the sixtieth
        {30000, 0, 0, 500},
        {10000, 100, 0, 266},  // and the increment
        {1500, 100, 0, 116},   // capped: 500 / 30 + 100
        {800, 100, 0, 100},    // within the reserve only the increment
        {150, 100, 0, 75},     // never more than half the clock
        {0, 0, 0, 0},
        {-500, -20, 0, 0},
        {300000, 0, 40, 7500},  // moves to go share the clock
        {20000, 0, 5, 3166},    // capped: 19000 / 6
        {20000, 0, 1, 9500},    // the last before the control: half of what is above the reserve
        {30000, 0, 2147483647, 500},
        {INT64_MAX, INT64_MAX, 0, int64_t{1} << 49},  // absurd clocks overflow nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clockMs << ' ' << c.incrementMs << ' ' << c.movesToGo);
        EXPECT_EQ(clockBudgetMs(c.clockMs, c.incrementMs, c.movesToGo), c.budgetMs);
    }
}

// Games played move by move on the budget, each move costing a fixed overrun beyond it (the front end,
// the pipes, the search's last clock check): the clock never runs out.
TEST(timeBudget, ClockLastsTheGame) {
    struct Case {
        int64_t clockMs, incrementMs;
        int32_t movesToGo;  // a control every so many moves, refilling the base time
        int64_t overrunMs;
        int     moves;
    };
    const Case cases[] = {
        {30000, 0, 0, 10, 150},  {60000, 0, 0, 20, 200}, {10000, 100, 0, 20, 500},
        {60000, 0, 40, 30, 200}, {1000, 0, 0, 5, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clockMs << ' ' << c.incrementMs << ' ' << c.movesToGo);
        int64_t clock = c.clockMs;
        for (int move = 0; move < c.moves; ++move) {
            const int32_t toGo = c.movesToGo > 0 ? c.movesToGo - move % c.movesToGo : 0;
            clock += c.incrementMs - clockBudgetMs(clock, c.incrementMs, toGo) - c.overrunMs;
            ASSERT_GT(clock, 0) << "move " << move;
            if (toGo == 1) clock += c.clockMs;
        }
    }
}

TEST(timeBudget, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool        whole;
        long        value;
    };
    const Case cases[] = {{"45", true, 45},  {"-5", true, -5},
                          {"+7", true, 7},   {"", false, 0},
                          {" 45", false, 0}, {"45 ", false, 0},
                          {"4 5", false, 0}, {"2.5", false, 0},
                          {"abc", false, 0}, {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        long value = -1;
        EXPECT_EQ(wholeNumber(c.text, value), c.whole);
        EXPECT_EQ(value, c.whole ? c.value : -1);
    }
}

}  // namespace
