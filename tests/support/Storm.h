#pragma once

#include "base/Json.h"
#include "engine/Engine.h"
#include "ui/Button.h"

#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// Seeded storms of server events for the random-play tests: payloads shaped like the server's, with members
// missing, null or of the wrong kind, and now and then no object at all.
class Storm {
public:
    explicit Storm(unsigned seed) : random(seed) {}

    // How many seeds a run plays: a short run by default, a long one when ZORVIK_STORM_SEEDS asks for it.
    static int Seeds(int byDefault) {
        const char* asked = std::getenv("ZORVIK_STORM_SEEDS");
        const int seeds = asked ? std::atoi(asked) : 0;
        return seeds > 0 ? seeds : byDefault;
    }
    static unsigned FirstSeed() {
        const char* asked = std::getenv("ZORVIK_STORM_FIRST_SEED");
        return asked ? unsigned(std::strtoul(asked, nullptr, 10)) : 1u;
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::size_t(Below(int(from.size())))];
    }

    // A value of any kind, the troublesome ones included.
    Json::Value Junk() {
        switch (Below(14)) {
            case 0:
                return nullptr;
            case 1:
                return Chance(0.5);
            case 2:
                return -Between(0, 1e6);
            case 3:
                return 1e308;
            case 4:
                return "NaN";
            case 5:
                return "-Infinity";
            case 6:
                return "";
            case 7:
                return "   ";
            case 8:
                return Json::Value::array({1, "x", nullptr});
            case 9:
                return Json::Value::object({{"_id", "nested"}});
            case 10:
                return 9223372036854775807LL;
            case 11:
                return "1,2,3";
            case 12:
                return std::string("\xe2\x82\xb9 \x1e <b>x</b>");
            default:
                return Below(100000) - 50000;
        }
    }

    // `shape` with each member kept as it is, dropped, made null or replaced by junk; sometimes no object at all.
    Json::Value Spoil(const Json::Value& shape) {
        if (Chance(0.04))
            return Junk();
        Json::Value spoiled = Json::Value::object();
        for (const auto& [key, value] : shape.items()) {
            const int roll = Below(100);
            if (roll < 62)
                spoiled[key] = value;
            else if (roll < 77)
                continue;
            else if (roll < 82)
                spoiled[key] = nullptr;
            else
                spoiled[key] = Junk();
        }
        if (Chance(0.1))
            spoiled["unexpected"] = Junk();
        return spoiled;
    }

    std::mt19937 random;
};

// The buttons a storm may tap: every one showing but the ways out of the table, and but those whose centre a way
// out covers (an open menu's Lobby row lies over a bet section's button), since a press there is the way out's.
inline std::vector<Button*> StormButtons(const Engine& engine, std::initializer_list<const SceneObject*> waysOut) {
    const auto leadsOut = [&](const SceneObject* button) {
        for (const SceneObject* out : waysOut) {
            if (button == out ||
                (out && out->ActiveInHierarchy() && out->WindowRect().contains(button->WindowRect().center())))
                return true;
        }
        return false;
    };
    std::vector<Button*> found;
    for (SceneObject* root : engine.Roots())
        for (Button* button : root->FindAllInChildren<Button>(false))
            if (!leadsOut(button))
                found.push_back(button);
    return found;
}

// Lines in which the engine reports a handler, routine or delivery that threw: each is a step left half done.
inline QStringList HandlerFailures(const QStringList& log) {
    static const QRegularExpression failed(
        QStringLiteral(R"(^(\w+|A delivery|An API callback|Event handler|Routine) failed(: |$))"));
    QStringList found;
    for (const QString& line : log)
        if (failed.match(line).hasMatch())
            found << line;
    return found;
}

// A balance as a label shows it must read as a number that is neither negative nor NaN nor infinite.
inline bool SaneBalanceText(const QString& text) {
    if (text.isEmpty())
        return true;  // not loaded yet
    const QString lower = text.toLower();
    return !text.contains(u'-') && !lower.contains(QLatin1String("nan")) && !lower.contains(QLatin1String("inf")) &&
           text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}
