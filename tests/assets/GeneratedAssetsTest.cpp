// The generated assets, read back with the engine's own readers: every sheet, frame, picture
// and sound the game names is there in every family, the sheets are well formed, the
// animations name frames that exist, and the frames are sized so that the screens' layouts fit
// each family's design size.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/core/PropertyList.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/core/Value.h"
#include "tools/assetgen/AssetNames.h"

namespace {

namespace names = assetgen::names;
using engine::Rect;
using engine::Size;

// The tests join this path and a file name to read plists and PNGs straight from disk; the fixture
// also makes it the engine's single search path, so sheets loaded by bare name come from the same
// folder.
const std::string kFolder = SPECTRA_GENERATED_ASSETS_DIR;

// Starts with one empty piece and opens another at each comma, so "1,2" gives "1" and "2", an
// empty text gives one empty piece and a trailing comma adds an empty last one. Nothing is
// trimmed: a space after a comma would end up in the frame name.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The listed frames and those that only an animation names, each once.
std::set<std::string> everyFrameName() {
    // A set, because animations may share frames with each other and with the list; a repeated
    // name would otherwise get two sizes per family in the proportions test.
    std::set<std::string> out(std::begin(names::kFrames), std::end(names::kFrames));
    // The name is prefix, piece and ".png" joined, the same rule the animation test applies to the
    // generated animation file.
    for (const names::Animation& a : names::kAnimations)
        for (const std::string& piece : split(a.frames)) out.insert(std::string(a.prefix) + piece + ".png");
    return out;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges 0
// to 10 and 10 to 20 are apart. Frames packed edge to edge in a sheet and buttons that just touch
// therefore pass.
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The limits are inclusive: a frame that fills its picture exactly, or a button flush with the
// screen's edge, counts as inside.
bool inside(const Rect& r, float width, float height) {
    return r.minX() >= 0.0f && r.minY() >= 0.0f && r.maxX() <= width && r.maxY() <= height;
}

// Layouts give a node's centre while Rect starts at its lowest corner, so half the size comes off:
// a 100 by 40 frame centred at (50, 20) starts at (0, 0).
Rect centred(float x, float y, Size s) { return {x - s.width / 2.0f, y - s.height / 2.0f, s.width, s.height}; }

// The scale of the board and the wheels on a screen of exactly the family's design size.
float boardScale(const names::Family& family) { return family.id == 0 || family.id == 2 ? 0.5f : 1.0f; }

// The file search paths, the frame cache and the texture cache are shared by the whole process, so
// the fixture swaps the paths in before each test and puts everything back afterwards.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before the next line replaces the paths, or TearDown would restore the
        // generated folder.
        saved = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({kFolder});
    }
    void TearDown() override {
        unload();
        engine::FileUtils::shared().setSearchPaths(saved);
        // No game loop runs in these tests to drain the pool, so what they left in it is let go
        // here rather than piling up from test to test.
        engine::AutoreleasePool::shared().drain();
    }
    // Empties both caches, the frames and then the textures.
    static void unload() {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
    }
    // Loads the family's sheets as the device profile does; false if one does not load.
    static bool load(const names::Family& family) {
        // The families use the same frame names, so a frame left from the previous family would
        // hide that this one lacks it, or would be measured in its place.
        unload();
        bool ok = true;
        // The call stands to the left of the && so that it runs even when ok is already false: the
        // remaining sheets are still tried after one has failed.
        for (const char* sheet : names::sheetsOf(family))
            ok = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string(sheet) + ".plist") && ok;
        return ok;
    }
    // Size of the named frame in the family loaded last. An unknown name gives a default Size
    // instead of failing, so a test that compares two sizes must also make sure that the frames
    // exist.
    static Size frameSize(const std::string& name) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
        return frame ? frame->originalSize() : Size();
    }

    // The search paths found by SetUp, held until TearDown.
    std::vector<std::string> saved;
};

// Presence is asked of the loaded cache, but the cache looks frames up by name and cannot show
// that two sheets carry the same one. The plists are therefore read a second time and their names
// counted.
TEST_F(GeneratedAssets, EveryFamilyLoadsItsSheetsAndHoldsEveryNamedFrameOnce) {
    for (const names::Family& family : names::kFamilies) {
        SCOPED_TRACE(family.tag);
        ASSERT_TRUE(load(family));
        for (const std::string& name : everyFrameName())
            EXPECT_TRUE(engine::SpriteFrameCache::shared().hasSpriteFrame(name)) << name;

        // Made anew for each family: the same name is expected once in every family, so a count
        // across families would be wrong.
        std::map<std::string, int> seen;
        for (const char* sheet : names::sheetsOf(family)) {
            engine::Dictionary* root = engine::plist::readDictionaryFromFile(kFolder + "/" + sheet + ".plist");
            ASSERT_NE(root->dictionaryForKey("frames"), nullptr) << sheet;
            // A name that occurs in two of the family's sheets reaches 2 here and is reported
            // below.
            for (const auto& entry : root->dictionaryForKey("frames")->entries()) ++seen[entry.first];
        }
        for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name << " is in more than one sheet";
    }
}

// Works on the files alone, without loading the caches: the PNG header gives the true picture
// size, and the plist's declared size and frame rectangles are measured against it.
TEST_F(GeneratedAssets, SheetFramesLieInsideTheirPictureWithoutOverlapping) {
    for (const names::Family& family : names::kFamilies) {
        for (const char* sheet : names::sheetsOf(family)) {
            SCOPED_TRACE(sheet);
            engine::Dictionary* root = engine::plist::readDictionaryFromFile(kFolder + "/" + sheet + ".plist");
            std::optional<engine::PixelSize> png = engine::readPngSizeFromFile(kFolder + "/" + sheet + ".png");
            ASSERT_TRUE(png);
            engine::Dictionary* metadata = root->dictionaryForKey("metadata");
            ASSERT_NE(metadata, nullptr);
            // The size is stored as text; the parser returns an empty optional for text it cannot
            // read, which the next assertion stops on before the value is used.
            std::optional<Size> declared = engine::sheet::parseSize(metadata->stringForKey("size")->text());
            ASSERT_TRUE(declared);
            // Exact comparison is fine here, as float holds whole numbers of this magnitude
            // without rounding.
            EXPECT_EQ(declared->width, static_cast<float>(png->width));
            EXPECT_EQ(declared->height, static_cast<float>(png->height));

            std::vector<std::pair<std::string, Rect>> rects;
            for (const auto& [name, value] : root->dictionaryForKey("frames")->entries()) {
                // The cast is unchecked and relies on the sheet format, in which each value under
                // "frames" is itself a dictionary.
                auto* entry = static_cast<engine::Dictionary*>(value.get());
                std::optional<Rect> r = engine::sheet::parseRect(entry->stringForKey("frame")->text());
                ASSERT_TRUE(r) << name;
                EXPECT_TRUE(inside(*r, static_cast<float>(png->width), static_cast<float>(png->height))) << name;
                // An empty rectangle could lie inside the picture and overlap nothing, so a
                // positive width and height are asked for separately.
                EXPECT_GT(r->size.width, 0.0f) << name;
                EXPECT_GT(r->size.height, 0.0f) << name;
                rects.emplace_back(name, *r);
            }
            // Starting j after i compares each pair once and no frame with itself; four frames
            // give six comparisons.
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(overlaps(rects[i].second, rects[j].second))
                        << rects[i].first << " overlaps " << rects[j].first;
        }
    }
}

TEST_F(GeneratedAssets, FramesKeepTheirProportionsAcrossFamiliesAndGrowWithThem) {
    // One size per family under each name, in the order of kFamilies, so the index into the vector
    // is the family's place in that list.
    std::map<std::string, std::vector<Size>> sizes;
    for (const names::Family& family : names::kFamilies) {
        ASSERT_TRUE(load(family));
        // A missing frame still adds a default Size, which keeps the positions of the later
        // families right.
        for (const std::string& name : everyFrameName()) sizes[name].push_back(frameSize(name));
    }
    for (const auto& [name, perFamily] : sizes) {
        ASSERT_EQ(perFamily.size(), names::kFamilies.size());
        // The first family sets the proportions that the others are measured against.
        float aspect = perFamily[0].width / perFamily[0].height;
        for (std::size_t f = 1; f < perFamily.size(); ++f) {
            // The tolerance is 4 % of the aspect itself, so it is as strict for wide frames as for
            // narrow ones: an aspect of 1.5 may vary by 0.06. That leaves room for sizes rounded
            // to whole pixels.
            EXPECT_NEAR(perFamily[f].width / perFamily[f].height, aspect, aspect * 0.04f) << name << " family " << f;
            // Families must be listed from small to large. Equal widths pass, since the new width
            // only has to exceed the previous one less half a pixel.
            EXPECT_GT(perFamily[f].width, perFamily[f - 1].width - 0.5f) << name << " family " << f;
        }
        // The fourth family must be at least four times as wide as the first, less one pixel: a
        // frame 30 wide in the first needs 119 here. The index relies on kFamilies having four
        // entries or more.
        EXPECT_GE(perFamily[3].width, 4.0f * perFamily[0].width - 1.0f) << name;
    }
}

TEST_F(GeneratedAssets, EachGlowHasItsButtonsSize) {
    for (const names::Family& family : names::kFamilies) {
        SCOPED_TRACE(family.tag);
        ASSERT_TRUE(load(family));
        for (const names::GlowPair& pair : names::kGlowPairs) {
            Size button = frameSize(pair.button), glow = frameSize(pair.glow);
            // Without this check a pair with both frames missing would pass, because two default
            // sizes are equal.
            EXPECT_GT(button.width, 0.0f) << pair.button;
            EXPECT_EQ(button, glow) << pair.button << " / " << pair.glow;
        }
    }
}

TEST_F(GeneratedAssets, AnimationEntriesNameExistingFramesOfTheirPicturesSize) {
    // Read once, before the family loop: a single animation file serves all families, and load()
    // empties only the caches, so the list stays usable.
    engine::Dictionary* list = engine::plist::readDictionaryFromFile(kFolder + "/" + names::kAnimationFile);
    // Together with the lookup of each expected name below, the equal count shows that the file
    // holds no entry beyond those in kAnimations.
    ASSERT_EQ(list->count(), std::size(names::kAnimations));
    for (const names::Family& family : names::kFamilies) {
        SCOPED_TRACE(family.tag);
        ASSERT_TRUE(load(family));
        for (const names::Animation& expected : names::kAnimations) {
            engine::Dictionary* entry = list->dictionaryForKey(expected.name);
            ASSERT_NE(entry, nullptr) << expected.name;
            // These three assertions come first because the lines after them dereference the
            // strings directly.
            ASSERT_NE(entry->stringForKey("delay"), nullptr);
            ASSERT_NE(entry->stringForKey("animationFrames"), nullptr);
            ASSERT_NE(entry->stringForKey("filenamePrefix"), nullptr);
            double delay = entry->stringForKey("delay")->doubleValue();
            EXPECT_GT(delay, 0.0) << expected.name;
            // Pieces and prefix are taken from the file and not from kAnimations, so the names
            // tested are the ones that a reader of the file would build.
            std::vector<std::string> pieces = split(entry->stringForKey("animationFrames")->text());
            Size picture = frameSize(expected.picture);
            for (const std::string& piece : pieces) {
                std::string name = entry->stringForKey("filenamePrefix")->text() + piece + ".png";
                ASSERT_TRUE(engine::SpriteFrameCache::shared().hasSpriteFrame(name)) << expected.name << ": " << name;
                // The frames take the place of the picture one after another, so a frame of
                // another size would visibly change it.
                EXPECT_EQ(frameSize(name), picture) << name << " would make " << expected.picture << " jump";
            }
            // A seat starts a run of its highlight every second; a longer run would pile up.
            if (std::string(expected.name).ends_with("_play_animation")) {
                // Delay times number of frames is the length of a run in seconds: four frames of
                // 0.25 s just pass, five do not. The 1e-9 absorbs the rounding of a delay that has
                // no exact binary form.
                EXPECT_LE(delay * static_cast<double>(pieces.size()), 1.0 + 1e-9) << expected.name;
            }
        }
    }
}

TEST_F(GeneratedAssets, FilePicturesExistForEveryFamilyAndFitTheirScreens) {
    for (const names::Family& family : names::kFamilies) {
        SCOPED_TRACE(family.tag);
        const float w = static_cast<float>(family.designWidth), h = static_cast<float>(family.designHeight);
        // Keyed by the plain picture name, not the family's file name, so the checks below read
        // the same for every family.
        std::map<std::string, Size> size;
        for (const char* picture : names::kPictures) {
            std::string file = names::pictureFileFor(family, picture);
            std::optional<engine::PixelSize> png = engine::readPngSizeFromFile(kFolder + "/" + file);
            ASSERT_TRUE(png) << file;
            size[picture] = {static_cast<float>(png->width), static_cast<float>(png->height)};
        }
        // Backgrounds are drawn at the larger screen ratio, which is 1 at the design size.
        for (const char* background : names::kBackgrounds) {
            // A background has to be listed in kPictures too: operator[] would otherwise insert a
            // default size for it here.
            EXPECT_GE(size[background].width, w) << background;
            EXPECT_GE(size[background].height, h) << background;
        }
        // Board and wheel are drawn scaled, so their pixel sizes are multiplied before the
        // comparison: at 0.5 a picture 960 wide takes up 480.
        float s = boardScale(family);
        EXPECT_LE(size["scoreboard.png"].width * s, w);
        EXPECT_LE(size["scoreboard.png"].height * s, h);
        // Just the height is tested here; how far the wheel reaches sideways is checked against
        // the menu buttons in the layout test.
        EXPECT_LE(size["game_wheel.png"].height * s, h);
    }
}

TEST_F(GeneratedAssets, SoundsExist) {
#ifndef SPECTRA_ASSETGEN_HAS_SOUND
    // Skipped rather than passed, so the test report shows that the sounds were not looked at.
    GTEST_SKIP() << "the generator was built without its sound library";
#else
    for (const char* sound : names::kSounds) {
        std::filesystem::path path = kFolder + "/" + sound;
        // Must stop the test on failure, because file_size on the next line throws for a file that
        // is not there.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << sound;
        // Existence alone would accept a file that was opened but hardly written; the floor of
        // 1000 bytes rules that out.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << sound;
    }
#endif
}

// Reads the whole file in binary mode, so the bytes arrive unconverted. The string gets its full
// length first and read() fills it in place.
std::string contents(const std::filesystem::path& path) {
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Runs the generator into a folder of its own, with no shell between.
int runGenerator(const std::string& folder) {
    // A local copy, because argv wants writable char pointers and data() of a non-const string
    // supplies one.
    std::string program = SPECTRA_ASSETGEN;
    // The program's own name comes first by convention, the target folder is its one argument, and
    // the null pointer ends the list as posix_spawn requires.
    std::vector<char*> argv = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, so anything but 0 means that
    // no child was started and there is nothing to wait for.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Blocks until the generator has finished, so its files are complete when the caller compares
    // them, and collects the child so that no zombie stays behind.
    if (waitpid(pid, &status, 0) != pid) return -1;
    // An exit status exists only after a normal exit; a generator ended by a signal gives -1 and
    // so cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A plain TEST without the fixture, since it compares files on disk and touches neither the caches
// nor the search paths.
TEST(GeneratedAssetsAgain, SecondRunWritesTheSameBytes) {
    std::filesystem::path again =
        std::filesystem::temp_directory_path() / ("spectra-assets-" + std::to_string(getpid()));
    // Process ids are reused, so a folder of this name may remain from an earlier run; its stale
    // files could stand in for ones that this run fails to write.
    std::filesystem::remove_all(again);
    ASSERT_EQ(runGenerator(again.string()), 0);
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFolder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
        // The path relative to kFolder is kept, so a file in a subfolder is compared with the one
        // in the same subfolder of the second run.
        std::filesystem::path twin = again / std::filesystem::relative(entry.path(), kFolder);
        ASSERT_TRUE(std::filesystem::exists(twin)) << twin;
        // EXPECT_TRUE on the comparison instead of EXPECT_EQ, which would print both files' bytes
        // on a difference.
        EXPECT_TRUE(contents(entry.path()) == contents(twin)) << entry.path().filename() << " differs between runs";
        ++compared;
    }
    // Guards against an empty or nearly empty folder, for which the loop would compare little or
    // nothing and still succeed.
    EXPECT_GT(compared, std::size(names::kPictures));
    std::filesystem::remove_all(again);
}

// The screens' layout rules applied to the frame sizes on a screen of the design size, where
// every node's scale is 1: nothing that must stay apart overlaps, and nothing leaves the screen.
TEST_F(GeneratedAssets, ScreenLayoutsFitEveryFamily) {
    for (const names::Family& family : names::kFamilies) {
        SCOPED_TRACE(family.tag);
        ASSERT_TRUE(load(family));
        const float w = static_cast<float>(family.designWidth), h = static_cast<float>(family.designHeight);

        // the game table
        Size user = frameSize("game_player_user_1.png"), other = frameSize("game_player_others_1.png");
        Size pileSize = frameSize("qv_pile_cards_1.png"), badgeSize = frameSize("player_detail_4.png");
        // The left player's seat, flush with the left edge and centred vertically; y grows upwards
        // from the bottom of the screen.
        Rect leftSeat{0.0f, h / 2 - other.height / 2, other.width, other.height};
        // The pile touches the seat's right edge and their tops are level. With a seat 40 by 100
        // on a screen 320 high, the seat spans y 110 to 210, and a pile 30 by 44 is centred at
        // (55, 188).
        Rect pile = centred(leftSeat.maxX() + pileSize.width / 2, leftSeat.maxY() - pileSize.height / 2, pileSize);
        Rect question = centred(0.2f * w, 0.8f * h, frameSize("question.png"));
        Rect arrows = centred(w / 2, h / 2, frameSize("game_direction.png"));
        // Centred on the upper edge of the human's frame, so half of the badge rises above it
        // towards the arrows.
        Rect bottomBadge = centred(w / 2, user.height, badgeSize);
        // The badge's lower edge lies other.width below the top of the screen: the top seat takes
        // up the side frame's width as its depth. With h 320 and a width of 40, the edge is at
        // 280.
        Rect topBadge = centred(w / 2, h - other.width + badgeSize.height / 2, badgeSize);
        Size pauseSize = frameSize("btn_pause.png"), passSize = frameSize("btn_pass.png");
        // A centre 0.7 of the size from the corner leaves a gap of 0.2 of the size to both edges.
        Rect pause = centred(0.7f * pauseSize.width, 0.7f * pauseSize.height, pauseSize);
        // Half the size is taken off or added so that the right edge falls on 0.9 w and the lower
        // edge on 0.05 h, whatever the size of the frame.
        Rect pass = centred(0.9f * w - passSize.width / 2, 0.05f * h + passSize.height / 2, passSize);
        EXPECT_FALSE(overlaps(pile, question)) << "the draw pile covers the question button";
        EXPECT_FALSE(overlaps(pile, arrows)) << "the draw pile covers the direction arrows";
        EXPECT_FALSE(overlaps(bottomBadge, arrows)) << "the human's badge covers the direction arrows";
        EXPECT_FALSE(overlaps(topBadge, arrows)) << "the top badge covers the direction arrows";
        EXPECT_FALSE(overlaps(pause, pass));
        for (const Rect& r : {pile, question, pause, pass, topBadge}) EXPECT_TRUE(inside(r, w, h));
        EXPECT_LE(user.width, w);
        EXPECT_LE(other.height, h);

        // the colour chooser's two-by-two block fits its panel
        Size panel = frameSize("btn_background.png"), colour = frameSize("btn_red.png");
        EXPECT_LE(2 * colour.width, panel.width);
        EXPECT_LE(2 * colour.height, panel.height);

        // the single-player menu and the in-game menu, with the wheel turning on the left edge
        Size main = frameSize("main_btn.png"), option = frameSize("button_option.png"), sound = frameSize("soundon.png");
        // The wheel is a picture file of its own and not a sheet frame, so its size comes from the
        // PNG header and not from frameSize.
        std::optional<engine::PixelSize> wheel =
            engine::readPngSizeFromFile(kFolder + "/" + names::pictureFileFor(family, "game_wheel.png"));
        ASSERT_TRUE(wheel);
        // The wheel's centre is on the left edge, so half its drawn width is how far it reaches
        // into the screen: 400 pixels at a scale of 0.5 reach to x = 100.
        float wheelRadius = static_cast<float>(wheel->width) * boardScale(family) / 2;
        // Row heights as fractions of the screen, two rows for one menu and three for the other.
        for (const std::vector<float>& rows : {std::vector<float>{0.6f, 0.4f}, std::vector<float>{0.7f, 0.5f, 0.3f}}) {
            // Comparing neighbours is enough, as the rows are listed from top to bottom and the
            // buttons are equally tall.
            for (std::size_t i = 0; i + 1 < rows.size(); ++i)
                EXPECT_FALSE(overlaps(centred(w / 2, rows[i] * h, main), centred(w / 2, rows[i + 1] * h, main)));
            for (float row : rows) {
                Rect button = centred(w / 2, row * h, main), round = centred(0.95f * w, row * h, option);
                EXPECT_TRUE(inside(button, w, h));
                EXPECT_TRUE(inside(round, w, h)) << "option button off the right edge";
                EXPECT_FALSE(overlaps(button, round));
                EXPECT_LE(wheelRadius, button.minX()) << "the wheel runs under the menu buttons";
            }
        }
        EXPECT_TRUE(inside(centred(0.95f * w, 0.1f * h, sound), w, h));
        EXPECT_TRUE(inside(centred(0.95f * w, 0.3f * h, sound), w, h));

        // the options screen: six rows a whole step apart, the corner buttons clear of them
        Size row = frameSize("customize.png");
        // Whole-number arithmetic on purpose of the layout being tested: with h 320, c is 270 and
        // step 38, top is 249, the first row is centred at 230 and the sixth at 40. Working in
        // floats would move the rows by fractions.
        int c = static_cast<int>(h - 50.0f), step = c / 7;
        int top = static_cast<int>(c - 0.55 * step);
        float y0 = static_cast<float>(top) - 0.5f * static_cast<float>(step);
        float lastRow = y0 - 5.0f * static_cast<float>(step);
        // Strictly less, so that a gap remains between rows; a row as tall as the step would touch
        // its neighbour.
        EXPECT_LT(row.height, static_cast<float>(step)) << "option rows overlap";
        Size cont = frameSize("customise_btn.png"), back = frameSize("btn_game_back.png");
        // 0.55 of the size from the corner leaves a margin of a twentieth of the button to both
        // edges; the back button mirrors it on the left.
        Rect continueButton = centred(w - 0.55f * cont.width, 0.55f * cont.height, cont);
        Rect backButton = centred(0.55f * back.width, 0.55f * back.height, back);
        Rect bottomRow = centred(w / 2, lastRow, row);
        EXPECT_FALSE(overlaps(continueButton, bottomRow));
        EXPECT_FALSE(overlaps(backButton, bottomRow));
        EXPECT_TRUE(inside(centred(w / 2, y0, row), w, h));

        // the tips page's three buttons along the bottom
        Size tipBack = frameSize("back.png"), left = frameSize("left.png"), right = frameSize("right.png");
        Rect tipBackButton = centred(0.06f * w, 0.06f * h, tipBack);
        // The two arrows are centred a tenth of the width apart, 48 on a screen 480 wide, so half
        // of each width together must not exceed that.
        Rect prev = centred(0.75f * w, 0.06f * h, left), next = centred(0.85f * w, 0.06f * h, right);
        for (const Rect& r : {tipBackButton, prev, next}) EXPECT_TRUE(inside(r, w, h));
        EXPECT_FALSE(overlaps(prev, next));
    }
}

}  // namespace
