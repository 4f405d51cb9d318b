// The shared vocabulary: fixed numbers, keys, and text-based identity of player ids.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/AutoreleasePool.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCString.h"
#include "rules/QVNumber.h"

namespace {

// Pins down the string keys that option and message values map to, the answers for values outside
// their enumerations, and the comparison of strings by their characters. Keys are compared with
// literal text, so a changed spelling fails here. The string and number objects are made through
// create, and the shared autorelease pool is drained once they are no longer needed.
TEST(GameVocabulary, KeysOfEveryOptionValue) {
    struct Case {
        const char* label;
        const char* tip;
        const char* expectedLabel;
        const char* expectedTip;
    };
    const Case cases[] = {
        {optionLabelKey(kGameComplexityHard), optionTipKey(kGameComplexityHard), "kGameComplexityHard", "kGameTipComplexityHard"},
        {optionLabelKey(kGameDrawModeDrawAndPlay), optionTipKey(kGameDrawModeDrawAndPlay), "kGameDrawModeDrawAndPlay", "kGameTipDrawModeDrawAndPlay"},
        {optionLabelKey(kGameTwisterEnabled), optionTipKey(kGameTwisterEnabled), "kGameTwisterEnabled", "kGameTipTwisterEnabled"},
        {optionLabelKey(kGameWinConditionRounds), optionTipKey(kGameWinConditionRounds), "kGameWinConditionRounds", "kGameTipWinConditionRounds"},
        {optionLabelKey(kGameScore500), optionTipKey(kGameScore500), "kGameScore500", "kGameTipScore500"},
        {optionLabelKey(kGameRounds3), optionTipKey(kGameRounds3), "kGameRounds3", "kGameTipRounds3"},
        {optionLabelKey(kGameMode2Players), optionTipKey(kGameMode2Players), "kGameMode2Players", "kGameTipMode2Players"},
        {infoMessageKey(kInfoMessageDraw4), "", "Draw4", ""},
        // The expert is named though it is no value of the strength option.
        {optionLabelKey(kGameComplexityExpert), "", "kGameComplexityExpert", ""},
    };
    for (const Case& c : cases) {
        // ASSERT returns from the test, so a missing label ends the run here and the later rows
        // are not tried.
        ASSERT_NE(c.label, nullptr);
        EXPECT_STREQ(c.label, c.expectedLabel);
        // An empty expected tip marks a row without one, as for the message and the expert; its
        // tip is then not compared.
        if (*c.expectedTip) {
            EXPECT_STREQ(c.tip, c.expectedTip);
        }
    }
}

TEST(GameVocabulary, ValuesOutsideAnEnumerationHaveNoKey) {
    // The cast makes a value the enumeration does not name. The key functions answer it with null
    // instead of a substitute key, so a caller has to test the result.
    EXPECT_EQ(optionLabelKey(static_cast<GameComplexity>(0)), nullptr);
    EXPECT_STREQ(optionWord(kGameComplexityExpert), "expert");
    // One past the expert. Unlike the key functions, the word is never null here but a question
    // mark.
    EXPECT_STREQ(optionWord(static_cast<GameComplexity>(kGameComplexityExpert + 1)), "?");
    EXPECT_EQ(optionTipKey(static_cast<GameTypeDetails>(4)), nullptr);
    EXPECT_EQ(optionLabelKey(static_cast<GameSinglePlayerMode>(3)), nullptr);
    EXPECT_EQ(infoMessageKey(static_cast<InfoMessageType>(-1)), nullptr);
}

TEST(ValueObjects, PlayerIdsMatchByTextNotIdentity) {
    QVCString* a = QVCString::create("Player");
    QVCString* b = QVCString::create("Player");
    QVCString* c = QVCString::create("Player2");
    // Compares the pointers: two calls of create with equal text give two objects, so == on ids
    // would take one player for two.
    EXPECT_NE(a, b);
    EXPECT_TRUE(sameText(a, b));
    EXPECT_FALSE(sameText(a, c));
    EXPECT_FALSE(sameText(a, nullptr));
    // Two nulls are the same pointer and still do not match, so an absent id equals nobody's.
    EXPECT_FALSE(sameText(nullptr, nullptr));
    EXPECT_EQ(QVNumber::create(-5)->getValue(), -5);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
