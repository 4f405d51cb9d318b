// The XML property-list reader: every value kind, the skipping rules and the failures that give
// an empty dictionary with one error line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/core/Value.h"

namespace {

using engine::Array;
using engine::AutoreleasePool;
using engine::Dictionary;
using engine::LogCapture;
using engine::String;
namespace plist = engine::plist;

// Feeds property lists to the reader from sample files and from buffers built in code, then looks
// at the resulting dictionary and at the captured log. Good input must give the expected values
// and no log line; bad input must give an empty dictionary, not null, and one line saying why. The
// results belong to the shared autorelease pool, so the fixture drains it after each test, and the
// loop over bad buffers drains it after each case. The text helpers return a marker for a missing
// value, so a failed lookup shows up as a readable mismatch.
std::string dataPath(const std::string& name) {
    const char* data = std::getenv("SPECTRA_TEST_DATA");
    return data ? std::string(data) + "/plist/" + name : std::string();
}

// The text of the String under the key, or a marker that shows up in the failure message.
std::string text(const Dictionary* dictionary, const char* key) {
    String* value = dictionary->stringForKey(key);
    return value ? value->text() : "<no string for " + std::string(key) + ">";
}

std::string text(const Array* array, std::size_t index) {
    // An element of another class gives null here and so the marker, which means that the kind is
    // checked along with the text.
    auto* value = dynamic_cast<String*>(array->objectAtIndex(index));
    return value ? value->text() : "<no string at " + std::to_string(index) + ">";
}

// A dictionary whose single entry "k" holds `levels` arrays nested in one another.
std::string nestedArrays(int levels) {
    std::string xml = "<plist><dict><key>k</key>";
    for (int i = 0; i < levels; ++i) xml += "<array>";
    for (int i = 0; i < levels; ++i) xml += "</array>";
    return xml + "</dict></plist>";
}

class PropertyListTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // variable being set.
    void SetUp() override { ASSERT_NE(std::getenv("SPECTRA_TEST_DATA"), nullptr); }
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(PropertyListTest, ReadsEveryValueKindFromANestedFile) {
    LogCapture capture;
    Dictionary* root = plist::readDictionaryFromFile(dataPath("every-kind.plist"));
    ASSERT_NE(root, nullptr);
    // The file also holds an unknown element and a key without a value. Both are skipped silently,
    // with no log line.
    EXPECT_TRUE(capture.messages().empty());

    EXPECT_EQ(text(root, "name"), "Spectra & <friends>");
    EXPECT_EQ(text(root, "padded"), "  two words  ");
    // Text made of blanks alone is kept as it is and not taken for an empty value.
    EXPECT_EQ(text(root, "blank"), "   ");
    EXPECT_EQ(text(root, "empty"), "");
    EXPECT_EQ(text(root, "cdata"), "a<not a tag>b");
    EXPECT_EQ(text(root, "accented"), "caf\xC3\xA9 \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(text(root, "entity"), "&outside;");  // declared entities are never expanded
    EXPECT_EQ(text(root, "count"), "108");
    // Numbers are stored as the text found in the file, and intValue converts it on request.
    EXPECT_EQ(root->stringForKey("count")->intValue(), 108);
    EXPECT_EQ(text(root, "delay"), "0.25");
    // The two booleans become the strings "1" and "0".
    EXPECT_EQ(text(root, "on"), "1");
    EXPECT_EQ(text(root, "off"), "0");
    EXPECT_EQ(text(root, "when"), "2024-05-01T12:00:00Z");
    EXPECT_EQ(text(root, "blob"), "AAECAwQF");
    // When a key appears twice the later value wins, and the pair counts as one entry.
    EXPECT_EQ(text(root, "twice"), "second");
    EXPECT_EQ(text(root, "past unknown"), "kept");
    // A key with no value after it leaves no entry at all, not an empty string.
    EXPECT_EQ(root->objectForKey("no value"), nullptr);

    Array* cards = root->arrayForKey("cards");
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 3u);
    auto* card = dynamic_cast<Dictionary*>(cards->objectAtIndex(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->count(), 2u);
    EXPECT_EQ(text(card, "index"), "0");
    EXPECT_EQ(text(card, "cardvalue"), "5");
    auto* inner = dynamic_cast<Array*>(cards->objectAtIndex(1));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->count(), 2u);
    EXPECT_EQ(text(inner, 0), "inner");
    EXPECT_EQ(text(inner, 1), "1");
    EXPECT_EQ(text(cards, 2), "last");

    Dictionary* deeper = root->dictionaryForKey("nested");
    ASSERT_NE(deeper, nullptr);
    deeper = deeper->dictionaryForKey("deeper");
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(text(deeper, "leaf"), "bottom");

    // Every key accounted for: nothing stray became an entry.
    EXPECT_EQ(root->count(), 17u);
}

TEST_F(PropertyListTest, NestingUpToTheLimitIsRead) {
    LogCapture capture;
    // The enclosing dictionary takes one level itself, so one array fewer than the limit lands
    // exactly on it. The "too deep" case below adds one more array and is refused.
    std::string xml = nestedArrays(plist::kMaxDepth - 1);
    Dictionary* root = plist::readDictionaryFromBuffer(xml.data(), xml.size());
    EXPECT_TRUE(capture.messages().empty());
    int levels = 0;
    // Walks inwards through the first element of each array until it meets the empty innermost
    // one. The step also runs after that last array, so three nested arrays would count as 3.
    for (Array* array = root->arrayForKey("k"); array; ++levels) {
        array = array->empty() ? nullptr : dynamic_cast<Array*>(array->objectAtIndex(0));
    }
    EXPECT_EQ(levels, plist::kMaxDepth - 1);
}

struct BadBuffer {
    const char* what;
    std::string bytes;
    std::string reason;  // the log line is "Property list <buffer>: " + reason (prefix when partial)
    // Set to false where the line goes on with wording or an offset that the test does not fix.
    // Then only the beginning is compared.
    bool exact = true;
};

// Bytes from a fixed linear congruential sequence, so each run sees the same junk. Unsigned
// arithmetic wraps around by definition, and the top byte is used because the low bits of such a
// sequence repeat quickly.
std::string junk() {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 300; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

TEST_F(PropertyListTest, BadBuffersGiveAnEmptyDictionaryAndOneLine) {
    // A hundred thousand levels must end in the same line as one level too many. The embedded NUL
    // needs its length, 29, spelled out, since building the string from the literal alone would
    // stop at the NUL after 13 characters.
    const std::vector<BadBuffer> cases = {
        {"empty buffer", "", "malformed XML (No document element found", false},
        {"whitespace only", " \n\t ", "malformed XML (No document element found", false},
        {"unclosed dict", "<plist><dict><key>a</key><string>x</string></plist>",
         "malformed XML (Start-end tags mismatch", false},
        {"text after the end", "<plist><dict/></plist><", "malformed XML", false},
        {"array root", "<plist><array><string>x</string></array></plist>",
         "expected <plist><dict> at the root, found <plist><array>"},
        {"string root", "<plist><string>x</string></plist>",
         "expected <plist><dict> at the root, found <plist><string>"},
        {"empty plist", "<plist>  </plist>", "expected <plist><dict> at the root, found <plist>"},
        {"dict without plist", "<dict><key>a</key><string>x</string></dict>",
         "expected <plist><dict> at the root, found <dict>"},
        {"too deep", nestedArrays(plist::kMaxDepth), "nesting deeper than 64 levels"},
        {"far too deep", nestedArrays(100000), "nesting deeper than 64 levels"},
        {"binary junk", junk(), "", false},
        {"embedded NUL", std::string("<plist><dict>\0</dict></plist>", 29), "", false},
    };
    for (const BadBuffer& bad : cases) {
        SCOPED_TRACE(bad.what);
        LogCapture capture;
        Dictionary* root = plist::readDictionaryFromBuffer(bad.bytes.data(), bad.bytes.size());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->count(), 0u);
        ASSERT_EQ(capture.messages().size(), 1u);
        const std::string& line = capture.messages()[0];
        std::string expected = "Property list <buffer>: " + bad.reason;
        if (bad.exact) {
            EXPECT_EQ(line, expected);
        } else {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test. An empty reason still checks the "Property list <buffer>: "
            // part.
            EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
        }
        // Frees this case's dictionary before the next one is read; root must not be used after
        // this.
        AutoreleasePool::shared().drain();
    }
}

TEST_F(PropertyListTest, NullBufferOfSizeZeroIsAnEmptyDocument) {
    LogCapture capture;
    // A null pointer is accepted together with size zero and treated like the empty buffer: an
    // empty dictionary and one log line.
    EXPECT_EQ(plist::readDictionaryFromBuffer(nullptr, 0)->count(), 0u);
    EXPECT_EQ(capture.messages().size(), 1u);
}

TEST_F(PropertyListTest, BadFilesGiveAnEmptyDictionaryAndOneLineNamingTheFile) {
    struct BadFile {
        std::string path;
        std::string reason;
    };
    // These reasons are compared as beginnings, so the last one can leave out the offset number. A
    // folder is reported in the same words as a missing file.
    const std::vector<BadFile> cases = {
        {dataPath("missing.plist"), "no such file"},
        {dataPath(""), "no such file"},  // the folder itself
        {dataPath("empty.plist"), "malformed XML (No document element found at offset 0)"},
        {dataPath("malformed.plist"), "malformed XML (Start-end tags mismatch at offset "},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.path);
        LogCapture capture;
        Dictionary* root = plist::readDictionaryFromFile(bad.path);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->count(), 0u);
        ASSERT_EQ(capture.messages().size(), 1u);
        std::string expected = "Property list " + bad.path + ": " + bad.reason;
        EXPECT_EQ(capture.messages()[0].rfind(expected, 0), 0u) << capture.messages()[0];
    }
}

TEST_F(PropertyListTest, ResultsAreAutoreleasedAndOwnTheirValues) {
    AutoreleasePool& pool = AutoreleasePool::shared();
    // Starts from an empty pool, so that the pending count further down reflects this test alone.
    pool.drain();
    Dictionary* root = plist::readDictionaryFromFile(dataPath("every-kind.plist"));
    Dictionary* failed = plist::readDictionaryFromFile(dataPath("missing.plist"));
    EXPECT_TRUE(pool.contains(root));
    EXPECT_TRUE(pool.contains(failed));
    // The single reference is the one the pool will release; the caller gets no reference of its
    // own.
    EXPECT_EQ(root->retainCount(), 1u);

    // Kept past the drain, the dictionary still holds its nested values: they belong to it.
    root->retain();
    // Drops the pool's references. root lives on through the retain above, while failed had no
    // other owner and must not be touched again.
    pool.drain();
    EXPECT_EQ(pool.pendingCount(), 0u);
    Array* cards = root->arrayForKey("cards");
    ASSERT_NE(cards, nullptr);
    // A count of one means that the dictionary is the array's sole owner and that the reader kept
    // no reference.
    EXPECT_EQ(cards->retainCount(), 1u);
    EXPECT_EQ(text(root->dictionaryForKey("nested")->dictionaryForKey("deeper"), "leaf"), "bottom");
    root->release();  // LeakSanitizer reports anything the reader kept beyond this
}

}  // namespace
