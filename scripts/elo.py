#!/usr/bin/env python3
"""Turns match scores into Elo estimates, as a Markdown table.

Usage: scripts/elo.py FILE...   (python3 -m doctest scripts/elo.py checks the calculation)
Each line of each FILE is one match, tab-separated, as scripts/xboard-games.sh -r writes it:
opponent, games, Tarn's wins, draws, losses, time control. An opponent named "... UCI_Elo N" has a
known rating N, and Tarn's rating is estimated from it too. Lines of the same opponent and time
control are one match played in parts: their games add up into one row.

The score is p = (W + D/2) / N and the Elo difference -400 log10(1/p - 1). The 95 % interval is
p +- 1.96 standard errors of the per-game score (the sample variance over N), mapped through the same
formula. A score of 0 or 1 has no finite difference: there the bound from p = 0.5/N (or 1 - 0.5/N)
is given.
"""
import math
import re
import sys


def elo_difference(score):
    """The Elo difference of a score strictly between 0 and 1."""
    return -400.0 * math.log10(1.0 / score - 1.0)


def estimate(wins, draws, losses):
    """(difference, low, high, bound): the difference and its 95 % interval, None where infinite;
    bound is "below" or "above" for a score of 0 or 1 (the difference then a bound), else None.

    Three points in four is 400 log10(3) above; 25 wins and 25 losses: 1.96 standard errors of
    sqrt(0.25 / 49) = 0.14 around 0.5, 400 log10(0.64 / 0.36) either side; no point in eight games is
    below the difference of a score of 1/16.
    >>> ["%.1f" % value for value in estimate(3, 0, 1)[:1]]
    ['190.8']
    >>> ["%.1f" % (value + 0.0) for value in estimate(25, 0, 25)[:3]]
    ['0.0', '-100.0', '100.0']
    >>> estimate(0, 0, 8)[3], "%.1f" % estimate(0, 0, 8)[0]
    ('below', '-470.4')
    >>> estimate(4, 0, 0)[1:]
    (None, None, 'above')
    """
    games = wins + draws + losses
    if games == 0:
        raise ValueError("no games")
    score = (wins + draws / 2.0) / games
    if score == 0.0:
        return elo_difference(0.5 / games), None, None, "below"
    if score == 1.0:
        return elo_difference(1.0 - 0.5 / games), None, None, "above"
    results = [1.0] * wins + [0.5] * draws + [0.0] * losses
    variance = sum((result - score) ** 2 for result in results) / (games - 1)
    margin = 1.96 * math.sqrt(variance / games)
    low, high = score - margin, score + margin
    return (elo_difference(score), elo_difference(low) if low > 0.0 else None,
            elo_difference(high) if high < 1.0 else None, None)


def signed(value):
    return "%+.0f" % (round(value) + 0.0) if value is not None else "?"


def row(opponent, wins, draws, losses):
    """The table's cells after the opponent: games, result, score, difference, Tarn's rating."""
    games = wins + draws + losses
    score = (wins + draws / 2.0) / games
    difference, low, high, bound = estimate(wins, draws, losses)
    rated = re.search(r"UCI_Elo (\d+)", opponent)
    if bound:
        text = "%s %s" % (bound, signed(difference))
        rating = "%s %.0f" % (bound, int(rated.group(1)) + difference) if rated else ""
    else:
        text = "%s (%s to %s)" % (signed(difference), "-inf" if low is None else signed(low),
                                  "+inf" if high is None else signed(high))
        rating = ""
        if rated:
            base = int(rated.group(1))
            rating = "%.0f (%s to %s)" % (base + difference, "-inf" if low is None else "%.0f" % (base + low),
                                          "+inf" if high is None else "%.0f" % (base + high))
    return [str(games), "+%d =%d -%d" % (wins, draws, losses), "%.1f / %d (%.0f %%)" % (
        wins + draws / 2.0, games, 100 * score), text, rating]


def main(paths):
    if not paths:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    print("| Opponent | Games | Tarn +W =D -L | Score | Elo difference (95 %) | Tarn on the UCI_Elo scale | Time |")
    print("|---|---|---|---|---|---|---|")
    matches = {}
    for path in paths:
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                if not line.strip():
                    continue
                opponent, _, wins, draws, losses, time = line.rstrip("\n").split("\t")
                total = matches.setdefault((opponent, time), [0, 0, 0])
                for index, count in enumerate((wins, draws, losses)):
                    total[index] += int(count)
    for (opponent, time), (wins, draws, losses) in matches.items():
        print("| %s | %s | %s |" % (opponent, " | ".join(row(opponent, wins, draws, losses)), time))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
