#pragma once
// timeBudget: the time per move of a search by time, from the idtime text and the engine's clock alone.
// A pure function, so the driver only reads the clock and writes the engine's fields.

#include <cstdint>
#include <string>

struct TimeBudget {
    int32_t hours;             // the limit split for the debug status line: hours only above an hour,
    int32_t minutes;           // minutes only above a minute,
    int32_t seconds;           // the rest
    bool    estimated;         // idtime is "auto" or no number: the limit comes from the clock
    long    estimatedSeconds;  // clock seconds div 60, at least 1, as the notes show it
    int64_t stopAtMs;          // the search stops once this many ms of it have gone by
};

// `idtime` trimmed of blanks; `timeLeft` the engine's clock in seconds; `spentMs` the time the move has
// already cost before the search (0 when unknown). The limit is 1 second at least.
TimeBudget timeBudget(const std::string& idtime, int32_t timeLeft, int64_t spentMs);
