// The text value: its integer and fractional readings.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Value.h"

namespace {

using engine::AutoreleasePool;
using engine::String;

TEST(StringValue, IntegerReadingOfText) {
    struct Case {
        const char* text;
        int value;
    };
    const std::vector<Case> cases = {
        {"42", 42},       {"  -7", -7},         {"+3x", 3},    {"", 0}, {"abc", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"0012", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String::create(c.text)->intValue(), c.value) << '"' << c.text << '"';
    }
    AutoreleasePool::shared().drain();
}

// The Java host sets the process locale from the environment, and a German or French one makes
// the C library read "0.5" as 0. Property lists write their numbers with a point, always.
TEST(StringValue, FractionsReadTheSameInAnyLocale) {
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    struct Case {
        const char* text;
        double value;
    };
    const std::vector<Case> cases = {{"0.5", 0.5}, {"  1.25", 1.25}, {"-0.75s", -0.75}, {"+2.5", 2.5}, {"3", 3.0},
                                     {"1e-2", 0.01}, {"", 0.0}, {"abc", 0.0}, {"+-1", 0.0}, {"0,5", 0.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(String::create(c.text)->doubleValue(), c.value) << '"' << c.text << "\" in " << comma;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    AutoreleasePool::shared().drain();
}

}  // namespace
