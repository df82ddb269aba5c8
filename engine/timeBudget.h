#pragma once
// timeBudget: the time per move of a search by time, from the idtime text and the engine's clock alone.
// A pure function, so the driver only reads the clock and writes the engine's fields.

#include <cstdint>
#include <string>

struct TimeBudget {
    int32_t hours;             // the limit split as the time check reads it: hours only above an hour,
    int32_t minutes;           // minutes only above a minute,
    int32_t seconds;           // the rest
    bool    estimated;         // idtime is "auto" or no number: the limit comes from the clock
    long    estimatedSeconds;  // clock seconds div 60, at least 1, as the notes show it
    int64_t stopAtMs;          // the search stops once this many ms of it have gone by
};

// A clock the front end never gave.
inline constexpr int64_t UNKNOWN_CLOCK = INT64_MIN;

// `idtime` trimmed of blanks; `timeLeft` the engine's clock in seconds; `spentMs` the time the move has
// already cost before the search (0 when unknown). The limit is 1 second at least. A positive
// `moveTimeMs` is the time the move may take in place of idtime's. `clockMs`, when known, caps the
// estimate from the clock by clockCapMs, so that a short clock is never run out.
TimeBudget timeBudget(const std::string& idtime, int32_t timeLeft, int64_t spentMs, int64_t moveTimeMs = 0,
                      int64_t clockMs = UNKNOWN_CLOCK);

// The time per move from a running clock: its sixtieth (or its share of the moves to go; movesToGo 0 is
// sudden death) plus the increment, but never above clockCapMs.
int64_t clockBudgetMs(int64_t clockMs, int64_t incrementMs, int32_t movesToGo);

// The most a move may take and still leave the clock room for every later one: a reserve that no move
// plans into (it pays what a move costs beyond its budget, and the front end's delays), a share of the
// rest, and the increment, at most half the clock; 0 when the clock is at or below the reserve and no
// increment comes.
int64_t clockCapMs(int64_t clockMs, int64_t incrementMs, int32_t movesToGo);

// A whole decimal number, or false for anything else (empty, blanks inside, junk, out of range).
bool wholeNumber(const std::string& text, long& value);
