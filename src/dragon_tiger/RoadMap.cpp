/*
 * Lays results out on a five-row grid and reduces card codes to a suit letter and a rank.
 * PlaceBigRoad walks the results once and keeps the taken cells in a set, while GetCardRank cleans
 * its code through NormalizeCardCode first.
 */
#include "dragon_tiger/RoadMap.h"

#include <set>
#include <utility>

std::vector<RoadCell> PlaceBigRoad(const std::vector<QString>& results) {
    std::vector<RoadCell> cells;
    cells.reserve(results.size());
    std::set<std::pair<int, int>> taken;
    const auto free = [&](int column, int row) { return !taken.contains({column, row}); };
    int column = 0, row = 0, streaks = 0;
    const QString* previous = nullptr;
    for (const QString& result : results) {
        if (!previous) {
            column = row = streaks = 0;
        } else if (result != *previous) {
            ++streaks;
            // Six D fill column 0 and then take (1,4); a T after them looks from column 1, finds
            // (1,0) free and starts above that tail.
            for (column = streaks; !free(column, 0);)
                ++column;
            row = 0;
        } else if (row + 1 < RoadRows && free(column, row + 1)) {
            ++row;
        } else {
            for (++column; !free(column, row);)
                ++column;
        }
        taken.insert({column, row});
        cells.push_back({column, row, result});
        previous = &result;
    }
    return cells;
}

QString NormalizeCardCode(const QString& code) {
    if (code.trimmed().isEmpty())
        return {};
    QString value = code.trimmed().toUpper();
    value.remove(u'_').remove(u'-').remove(u' ');
    // Prefixes go in this order, each at most once: "TIGERCARDDJ" loses TIGER, then CARD, and
    // leaves "DJ".
    for (const QLatin1StringView prefix :
         {QLatin1StringView("DRAGON"), QLatin1StringView("TIGER"), QLatin1StringView("CARD")}) {
        if (value.startsWith(prefix))
            value.remove(0, prefix.size());
    }
    return value;
}

QString GetCardRank(const QString& code) {
    const QString normalized = NormalizeCardCode(code);
    return normalized.size() < 2 ? QString() : normalized.mid(1);
}
