#include "support/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.h"

namespace zapamix {
namespace {

using testing::keyScript;
constexpr auto& describe = testing::describeKeys;

TEST(KeyScript, TextTypesCodePage852AndBracesNameTheOtherKeys) {
    EXPECT_EQ(describe(keyScript("aż{enter}")), "C97 C190 C13 ");
    EXPECT_EQ(describe(keyScript("{pgdn}{f12}{^S}{^?}{^@}{break}{scan13}")), "E81 E134 C19 C127 C0 B0 E13 ");
    EXPECT_EQ(describe(keyScript("{left*3}x")), "E75 E75 E75 C120 ");
    EXPECT_EQ(describe(keyScript("{{}}")), "C123 C125 C125 ");
    EXPECT_EQ(describe(keyScript("")), "");
}

TEST(KeyScript, ClicksComeAsPressAndReleaseAndPastesAsTheirText) {
    EXPECT_EQ(describe(keyScript("{click:3,25}{rclick:80,1}{mclick:1,2}")),
              "M0.1@3,25 M1.1@3,25 M0.3@80,1 M1.3@80,1 M0.2@1,2 M1.2@1,2 ");
    EXPECT_EQ(describe(keyScript("{wheelup:10,4}{wheeldown:10,5}")), "M2.0@10,4 M3.0@10,5 ");
    EXPECT_EQ(describe(keyScript("a{paste:b\t€ *2:{{}c")), "C97 P[b\t€ *2:{{] C99 ");
}

// A slip in a script must fail the test that plays it, not play other keys.
TEST(KeyScript, RefusesWhatItDoesNotKnow) {
    for (const char* script : {"{pgdown}", "{enter", "{^s}", "{left*0}", "{scan256}", "\t", "€", "a\x07",
                               "{click:0,1}", "{click:3}", "{tap:1,1}", "{wheelup:1,x}"})
        EXPECT_THROW(keyScript(script), std::invalid_argument) << script;
}

}  // namespace
}  // namespace zapamix
