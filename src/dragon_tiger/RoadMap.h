#pragma once

#include <QString>

#include <vector>

// One result on the Big Road: column 0 is the leftmost, row 0 the top of five.
struct RoadCell {
    int column = 0;
    int row = 0;
    QString result;  // "D", "T" or "Tie"

    bool operator==(const RoadCell&) const = default;
};

inline constexpr int RoadRows = 5;

// Places results, oldest first, on the Big Road. A streak of equal results goes down its column and, where it
// cannot go further down, turns right along its row (its tail); each new streak starts in the first column
// from the streak count on whose top cell is free, so it may start left of a long tail's end. A Tie is a
// result of its own and ends the streak before it.
std::vector<RoadCell> PlaceBigRoad(const std::vector<QString>& results);

// A card code as the history sends it ("dragon_card-h10", "Tiger Card DJ") as a plain card name ("H10"); empty
// when blank.
QString NormalizeCardCode(const QString& code);
// The rank of a normalized code, without its suit letter: "H10" gives "10"; empty for codes under 2 characters.
QString GetCardRank(const QString& code);
