/*
 * Checks the typed JSON readers against small parsed documents. A reader returns whether the
 * member was there with a fitting type, and a failed read is expected to leave the caller's value
 * alone, so defaults can be set beforehand.
 */
#include "engine/JsonRead.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(JsonRead, MembersAreUsedOnlyWhenPresentAndOfTheRightType) {
    auto doc = ParseJson(R"({"F": 2.5, "I": 3, "Fi": 3.5, "B": true, "Bn": 1, "S": "text", "O": {}, "A": [1]})");
    float f = -1;
    EXPECT_TRUE(ReadFloat(doc, "F", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(ReadFloat(doc, "I", f));  // integers are numbers too
    EXPECT_EQ(f, 3.0f);
    EXPECT_FALSE(ReadFloat(doc, "S", f));
    EXPECT_FALSE(ReadFloat(doc, "Missing", f));
    // Still the 3 read from "I": neither the string nor the missing member touched it.
    EXPECT_EQ(f, 3.0f);

    int i = -1;
    EXPECT_FALSE(ReadInt(doc, "Fi", i));  // 3.5 is not an integer
    EXPECT_TRUE(ReadInt(doc, "I", i));
    EXPECT_EQ(i, 3);

    bool b = false;
    EXPECT_FALSE(ReadBool(doc, "Bn", b));  // 1 is not true
    EXPECT_FALSE(b);
    EXPECT_TRUE(ReadBool(doc, "B", b));
    EXPECT_TRUE(b);

    std::string s = "default";
    EXPECT_FALSE(ReadString(doc, "F", s));
    EXPECT_TRUE(ReadString(doc, "S", s));
    EXPECT_EQ(s, "text");

    EXPECT_NE(JsonObject(doc, "O"), nullptr);
    EXPECT_EQ(JsonObject(doc, "A"), nullptr);
    EXPECT_NE(JsonArray(doc, "A"), nullptr);
    // With an array as the root there are no members to look up, and the answer must be null.
    auto notObject = ParseJson("[1, 2]");
    EXPECT_EQ(JsonMember(notObject, "F"), nullptr);
}

TEST(JsonRead, FloatArraysNeedEnoughNumbers) {
    auto doc = ParseJson(R"({"Three": [1, 2.5, -3], "Short": [1, 2], "Mixed": [1, "x", 3], "Long": [4, 5, 6, 7]})");
    struct Case {
        const char* key;
        bool read;
        std::array<float, 3> expected;
    };
    const Case cases[] = {
        {"Three", true, {1, 2.5f, -3}},
        {"Short", false, {9, 9, 9}},
        {"Mixed", false, {9, 9, 9}},
        {"Long", true, {4, 5, 6}},
        {"Missing", false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        // The 9s show whether anything was written. "Mixed" fails at its second element and must
        // not leave the 1 behind; "Long" gives its first three numbers and ignores the 7.
        std::array<float, 3> out = {9, 9, 9};
        EXPECT_EQ(ReadFloats(doc, c.key, out), c.read) << c.key;
        EXPECT_EQ(out, c.expected) << c.key;
    }
}

}  // namespace
