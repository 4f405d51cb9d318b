// The gallery on the offscreen backend with sheets of the smallest family made on the spot: it
// loads the family's sheets, lays every frame out with its name, pages on taps, and draws them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/GalleryApplication.h"
#include "app/GalleryLayer.h"
#include "engine/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ForgetArt.h"

namespace {

using namespace platformtest;

// A sheet of `count` frames of 16x16, side by side, each a shade of red by its number.
void writeSheet(const std::filesystem::path& folder, const std::string& name, int count) {
    // Column x belongs to frame x / 16, so red falls by one from frame to frame: x = 35 lies in
    // frame 2 and gets 253. Frame 0 keeps the full 255, which the drawing check below relies on.
    writePicture(folder, name + ".png", 16 * count, 16,
                 [](int x, int) { return platform::Rgba{static_cast<std::uint8_t>(255 - x / 16), 0, 0, 255}; });
    std::ofstream plist(folder / (name + ".plist"));
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (int i = 0; i < count; ++i) {
        char frame[128];
        // Frame i starts at x = 16 * i, matching the strip above. Two-digit numbers make name
        // order the same as number order. The longer sheet name used here gives lines of about 102
        // characters; snprintf cuts anything past the buffer, which would leave the plist
        // malformed.
        std::snprintf(frame, sizeof frame, "<key>%s_%02d.png</key><dict><key>frame</key><string>{{%d,0},{16,16}}</string></dict>\n",
                      name.c_str(), i, 16 * i);
        plist << frame;
    }
    plist << "</dict></dict></plist>\n";
}

// Fixture that swaps the game's art for two small sheets in a scratch folder and drives the
// gallery through the shared director.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director and the loaded art are shared by the whole process, so whatever an earlier
        // test left is dropped before new sheets are written.
        engine::Director::shared().end();
        testsupport::forgetTheArt();
        writeSheet(folder, "commonImages1_iphone", 20);
        writeSheet(folder, "cardDeck_base_iphone", 7);
        // With the scratch folder as the only search path, the gallery can find no more than these
        // 20 + 7 = 27 frames.
        engine::FileUtils::shared().setSearchPaths({folder.string()});
    }
    void TearDown() override {
        // The runner closes before the art is dropped, and the folder goes last, once no search
        // path names it.
        runner.shutdown();
        testsupport::forgetTheArt();
        engine::FileUtils::shared().setSearchPaths({});
        std::filesystem::remove_all(folder);
    }

    app::GalleryLayer* gallery() const {
        // Null when no scene runs, the scene is empty or its first child is something else, so
        // callers assert on the result before using it.
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<app::GalleryLayer*>(scene->getChildren()[0].get())
                                                      : nullptr;
    }
    void tap(float x, float y) {
        engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
        // Tests give world points, while the dispatcher is fed view points. Beginning and ending
        // at one point with the same touch id makes a tap without movement.
        const engine::Vec2 inView = engine::Director::shared().convertToUI({x, y});
        touches.touchBegan(0, inView);
        touches.touchEnded(0, inView);
    }

    std::filesystem::path folder = scratchFolder("gallery");
    platform::DesktopRunner runner{platform::DesktopOptions{{480, 320}, true, 0, "", "gallery", {}, 1.0, false}};
};

TEST_F(GalleryTest, ShowsEveryFrameOfTheFamilysSheetsAPageAtATime) {
    ASSERT_TRUE(runner.open());
    app::GalleryApplication app;
    ASSERT_TRUE(runner.launch(app));
    app::GalleryLayer* layer = gallery();
    ASSERT_NE(layer, nullptr);
    // Four columns by three rows make 12 cells, so 27 frames fill pages of 12, 12 and 3.
    EXPECT_EQ(layer->frameNames().size(), 27u);
    EXPECT_EQ(layer->columns(), 4);
    EXPECT_EQ(layer->rows(), 3);
    EXPECT_EQ(layer->pageCount(), 3);

    // Cell i holds its picture and a caption with the frame's name and size.
    auto caption = [&](int cell) -> std::string {
        engine::Node* node = layer->getChildByTag(app::GalleryLayer::kFirstCellTag + cell);
        if (!node) return "";
        for (const auto& child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->getString();
        }
        return "";
    };
    // Frames come in name order, not the order the sheets were written: the seven cardDeck frames
    // take cells 0 to 6, so cell 11 shows commonImages1 frame 11 - 7 = 4.
    EXPECT_EQ(caption(0), "cardDeck_base_iphone_00.png 16x16");
    EXPECT_EQ(caption(11), "commonImages1_iphone_04.png 16x16");
    EXPECT_EQ(caption(12), "") << "twelve cells a page";

    // The capture has to be requested before the frame that it records.
    runner.captureNextFrame();
    runner.frame();
    // The first cell's picture: 16x16 in the middle of the cell's picture area.
    engine::Node* first = layer->getChildByTag(app::GalleryLayer::kFirstCellTag);
    engine::Node* picture = nullptr;
    for (const auto& child : first->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child.get())) picture = child.get();
    }
    ASSERT_NE(picture, nullptr);
    const engine::Vec2 centre = first->convertToWorldSpace(picture->getPosition());
    // World y counts up from the bottom and picture rows count down from the top, hence the flip:
    // y = 250 is row 69.
    const platform::Rgba drawn = runner.lastCapture().at(static_cast<int>(centre.x), 320 - 1 - static_cast<int>(centre.y));
    EXPECT_EQ(drawn, (platform::Rgba{255, 0, 0, 255}));

    // A tap at x = 400 pages forward and one at x = 50 pages back. Page 2 starts at frame 12,
    // which is commonImages1 frame 12 - 7 = 5.
    tap(400, 160);
    EXPECT_EQ(layer->page(), 2);
    EXPECT_EQ(caption(0), "commonImages1_iphone_05.png 16x16");
    tap(400, 160);
    EXPECT_EQ(layer->page(), 3);
    EXPECT_EQ(caption(2), "commonImages1_iphone_19.png 16x16");
    EXPECT_EQ(caption(3), "") << "the last page holds the rest";
    tap(400, 160);
    EXPECT_EQ(layer->page(), 1) << "past the last page comes the first";
    tap(50, 160);
    EXPECT_EQ(layer->page(), 3) << "before the first comes the last";
}

TEST_F(GalleryTest, FirstPageFromTheCommandLineWraps) {
    ASSERT_TRUE(runner.open());
    // Page 5 of 3 wraps round to (5 - 1) % 3 + 1 = 2.
    app::GalleryApplication app(5);
    ASSERT_TRUE(runner.launch(app));
    app::GalleryLayer* layer = gallery();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->page(), 2);
}

TEST_F(GalleryTest, CaptionsStayInsideTheirCell) {
    ASSERT_TRUE(runner.open());
    app::GalleryApplication app;
    ASSERT_TRUE(runner.launch(app));
    app::GalleryLayer* layer = gallery();
    ASSERT_NE(layer, nullptr);
    // The first page is full, so each of its cells must exist.
    for (int cell = 0; cell < layer->cellsPerPage(); ++cell) {
        engine::Node* node = layer->getChildByTag(app::GalleryLayer::kFirstCellTag + cell);
        ASSERT_NE(node, nullptr);
        for (const auto& child : node->getChildren()) {
            // A child's bounding box is in its parent's space, so the cell's own area runs from
            // zero to its content size.
            const engine::Rect box = child->boundingBox();
            EXPECT_GE(box.minX(), 0.0f);
            EXPECT_LE(box.maxX(), node->getContentSize().width);
            EXPECT_GE(box.minY(), 0.0f);
            EXPECT_LE(box.maxY(), node->getContentSize().height);
        }
    }
}

}  // namespace
