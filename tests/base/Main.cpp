#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    // Local times are checked at UTC+05:30, where the players are, whatever the machine's own zone.
    setenv("TZ", "IST-5:30", 1);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
