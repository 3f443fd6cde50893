#include "Probes.h"
#include "support/QuickTest.h"

#include <functional>

// Which values a co_await expression may make, on the compiler that builds the client. GCC 12 destroys twice an
// object that the awaited expression makes by aggregate initialisation (a braced or parenthesised aggregate, a
// lambda's copied captures) or chooses with a conditional; every other temporary, a call's result included, lives
// and dies once. tools/check/co-await.mjs keeps src/ clear of these forms.
namespace {

bool flag = true;

struct Holder {  // an aggregate
    Lifetime life;
};

Lifetime Made() { return Lifetime(); }

Routine Take(Lifetime) { co_await NextFrame(); }
Routine TakeRef(const Lifetime&) { co_await NextFrame(); }
Routine TakeHolder(Holder) { co_await NextFrame(); }
Routine Call(std::function<void()> work) {
    co_await NextFrame();
    work();
}
template <class Work>
Routine CallLambda(Work work) {
    co_await NextFrame();
    work();
}
Routine Frames(int count) {
    for (int i = 0; i < count; ++i)
        co_await NextFrame();
}

class CoAwaitTest : public QuickTest {
protected:
    CoAwaitTest() {
        qmlRegisterType<Runner>("Probes", 1, 0, "Runner");
        AddScene("Runs", "import Zorvik.Engine\nimport Probes\nSceneObject { Runner {} }");
        runner = Load("Runs")->GetComponent<Runner>();
    }

    // Runs the routine to its end and tells how many Lifetimes outlived it: below 0, some died twice.
    int Outliving(Routine routine) {
        Lifetime::alive = 0;
        runner->handle.Start(runner, std::move(routine));
        Step(1.0 / 60, 4);
        EXPECT_FALSE(runner->handle.Running());
        return Lifetime::alive;
    }

    Runner* runner = nullptr;
};

TEST_F(CoAwaitTest, TemporariesOfAnAwaitedCallLiveAndDieOnce) {
    const std::function<Routine()> forms[] = {
        []() -> Routine { co_await Take(Lifetime()); },
        []() -> Routine { co_await Take(Made()); },
        []() -> Routine { co_await TakeRef(Lifetime()); },
        []() -> Routine {
            const Lifetime named;
            co_await Take(named);
        },
        []() -> Routine {
            Lifetime named;
            co_await CallLambda([&named] { (void)named; });
        },
        []() -> Routine {
            const Lifetime named;
            const auto work = [named] { (void)named; };
            co_await Call(work);
        },
        []() -> Routine {
            const Holder named{Lifetime()};
            co_await TakeHolder(named);
        },
        []() -> Routine {
            const Lifetime one, other;
            co_await TakeRef(flag ? one : other);
        },
        []() -> Routine { co_await Frames(flag ? 1 : 2); },
    };
    int form = 0;
    for (const auto& routine : forms)
        EXPECT_EQ(Outliving(routine()), 0) << "form " << form++;
}

// The faults themselves, for as long as this compiler has them. They only count here: a Lifetime holds no memory.
TEST_F(CoAwaitTest, GccTwelveDestroysAggregatesAndConditionalsOfTheExpressionTwice) {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
    const struct {
        const char* form;
        std::function<Routine()> routine;
    } faults[] = {
        {"a braced aggregate", []() -> Routine { co_await TakeHolder(Holder{Lifetime()}); }},
        {"a parenthesised aggregate", []() -> Routine { co_await TakeHolder(Holder(Lifetime())); }},
        {"a lambda's copied capture",
         []() -> Routine {
             const Lifetime named;
             co_await CallLambda([named] { (void)named; });
         }},
        {"a conditional's object", []() -> Routine { co_await Take(flag ? Lifetime() : Made()); }},
    };
    for (const auto& fault : faults)
        EXPECT_EQ(Outliving(fault.routine()), -1) << fault.form << " is destroyed once: the check may allow it";
#else
    GTEST_SKIP() << "shown on GCC 12, the compiler that the rule is for";
#endif
}

}  // namespace
