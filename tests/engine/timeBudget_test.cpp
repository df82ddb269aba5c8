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

}  // namespace
