/*
 * Feeds typed texts to reprint_number and expects a number only for whole numbers above zero,
 * blanks around them allowed.
 */
#include "station/reprints.h"

#include <gtest/gtest.h>

using namespace qb::station;

TEST(DirectPrints, ReprintNumberMustBeAWholeNumberAboveZero) {
    const std::pair<const char*, qint64> cases[] = {{"12", 12}, {" 7 ", 7}, {"", 0},    {"0", 0},
                                                    {"-3", 0},  {"abc", 0}, {"12a", 0}, {"1.5", 0}};
    for (const auto& [typed, expected] : cases) {
        const auto n = reprint_number(QString::fromLatin1(typed));
        // No result and a result of 0 both compare as 0 here.
        EXPECT_EQ(n.value_or(0), expected) << typed;
    }
}
