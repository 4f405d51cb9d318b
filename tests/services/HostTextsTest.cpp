// The host's texts read natively from the Java host's own bundles, by the rules of Java property
// files, for the web page where no JVM answers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "services/HostTexts.h"

namespace {

// Checks how HostTexts turns a language tag into a language, property text into key and value
// pairs, and a whole bundle into texts looked up by key. The first two tests work on literals. The
// last one parses the bundles under SPECTRA_HOST_TEXTS_DIR itself to compare their sizes, then has
// load() find them through the search paths of the shared FileUtils, which it borrows and puts
// back.
TEST(HostTextsTest, GermanLanguageTagsChooseGermanAndEveryOtherEnglish) {
    const std::pair<const char*, const char*> cases[] = {{"de", "de"},    {"de-DE", "de"}, {"de_AT", "de"},
                                                         {"DE-ch", "de"}, {" de", "de"},   {"en-US", "en"},
                                                         {"fr", "en"},    {"den", "en"},   {"", "en"}};
    for (const auto& [tag, language] : cases) EXPECT_EQ(HostTexts::chooseLanguage(tag), language) << tag;
}

TEST(HostTextsTest, PropertiesAreReadByJavasRules) {
    const auto pairs = HostTexts::parseProperties(
        "# a comment\n"
        "  ! another\n"
        "\n"
        "plain=Quick Play\n"
        "spaced  =  value with blanks  \n"
        "colon:one\n"
        "blank two words\n"
        "joined=first \\\n"
        "       second\r\n"
        "escaped\\=key=a\\tb\\nc\\\\d\n"
        "umlaut=Sch\\u00f6n\n"
        "utf8=Wähle\n"
        "pair=\\ud83c\\udccf\n"
        "empty=\n"
        "plain=again\n");
    const std::pair<const char*, const char*> expected[] = {
        {"plain", "again"},         {"spaced", "value with blanks  "}, {"colon", "one"},
        {"blank", "two words"},     {"joined", "first second"},        {"escaped=key", "a\tb\nc\\d"},
        {"umlaut", "Sch\xC3\xB6n"}, {"utf8", "Wähle"},                 {"pair", "\xF0\x9F\x83\x8F"},
        {"empty", ""}};
    // Fifteen lines leave ten entries: two comments and a blank line give none, the backslash
    // joins two lines, and the second plain replaces the first.
    EXPECT_EQ(pairs.size(), std::size(expected));
    for (const auto& [key, value] : expected) {
        const auto found = pairs.find(key);
        ASSERT_NE(found, pairs.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
}

std::string bundle(const char* language) {
    std::ifstream in(std::string(SPECTRA_HOST_TEXTS_DIR) + "/texts_" + language + ".properties");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostTextsTest, TheHostsOwnBundlesLoadWithGermanOverEnglish) {
    const auto english = HostTexts::parseProperties(bundle("en"));
    const auto german = HostTexts::parseProperties(bundle("de"));
    ASSERT_GT(english.size(), 50u);
    EXPECT_EQ(german.size(), english.size());
    const std::vector<std::string> saved = engine::FileUtils::shared().searchPaths();
    engine::FileUtils::shared().setSearchPaths({SPECTRA_HOST_TEXTS_DIR});
    const HostTexts de = HostTexts::load("de-DE");
    const HostTexts en = HostTexts::load("en-GB");
    // Both objects are loaded by now, so the lookups below need no search path.
    engine::FileUtils::shared().setSearchPaths(saved);
    EXPECT_EQ(de.language(), "de");
    EXPECT_EQ(de.text("MenuSinglePlayerQuickPlay"), "Schnelles Spiel");
    EXPECT_EQ(en.text("MenuSinglePlayerQuickPlay"), "Quick Play");
    EXPECT_EQ(en.text("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(en.text(nullptr), "");
}

}  // namespace
