// The gallery's grid, pages and taps.
#include "app/GalleryLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Array.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/core/Value.h"

namespace app {

namespace {

// Shows the loaded sprite frames as a grid of captioned pictures, one page at a time. Initialising
// copies the frame names, derives the grid from the layer's size and builds the first page; a tap
// then rebuilds the page through the same path. The grid is measured once, so the page count and
// the cell positions rest on the columns, rows and header height stored then. The sprite sheets
// must be loaded before the layer is created, since names that arrive later are not picked up.
constexpr const char* kFont = "Arial";
constexpr int kCellZ = 1;
constexpr float kCellPadding = 4.0f;
constexpr engine::Color3B kHeaderColor{255, 220, 120};
constexpr engine::Color3B kNameColor{220, 220, 220};

// Rounds to the nearest whole number, so 99.6 by 40.2 reads "100x40".
std::string sizeText(engine::Size size) {
    char text[48];
    std::snprintf(text, sizeof text, "%dx%d", static_cast<int>(std::lround(size.width)),
                  static_cast<int>(std::lround(size.height)));
    return text;
}

}  // namespace

engine::Scene* GalleryLayer::scene(int page) {
    engine::Scene* scene = engine::Scene::create();
    if (GalleryLayer* layer = create(page)) scene->addChild(layer);
    return scene;
}

GalleryLayer* GalleryLayer::create(int page) {
    return engine::createInitialised<GalleryLayer>([page](GalleryLayer& layer) { return layer.initWithPage(page); });
}

GalleryLayer::~GalleryLayer() = default;

// The order matters: the page count needs both the names and the grid, and showing a page needs
// the page count.
bool GalleryLayer::initWithPage(int page) {
    if (!Layer::init()) return false;
    engine::Array* names = engine::SpriteFrameCache::shared().frameNames();
    // The text is copied, so the names do not depend on the array afterwards.
    for (engine::Ref* name : *names) names_.push_back(static_cast<engine::String*>(name)->text());
    layoutGrid();
    showPage(page);
    return true;
}

void GalleryLayer::layoutGrid() {
    const engine::Size window = getContentSize();
    // A window of 1024x768 gives a font of 768 / 48 = 16 and a header of 40. The limits keep names
    // readable in small windows and modest in large ones.
    nameFontSize_ = std::clamp(std::floor(window.height / 48.0f), 9.0f, 28.0f);
    headerHeight_ = nameFontSize_ * 2.5f;
    // About 160 points a column, so a phone shows four and the largest tablet eight.
    columns_ = std::clamp(static_cast<int>(window.width / 160.0f) + 1, 3, 8);
    // For 1024x768 there are 7 columns of about 146, and 728 / 117 = 6.2 gives 6 rows, so a page
    // holds 42 cells. The height left over by rounding down is shared out in addCell.
    const float cellWidth = window.width / static_cast<float>(columns_);
    // Cells a little wider than high: pictures are, and captions take the rest.
    rows_ = std::max(1, static_cast<int>((window.height - headerHeight_) / (0.8f * cellWidth)));
}

int GalleryLayer::pageCount() const {
    const auto cells = static_cast<std::size_t>(cellsPerPage());
    // Division rounded up: 100 names in 42 cells give 141 / 42 = 3 pages. Without names it comes
    // to 0, raised to 1 so that the wrap in showPage never divides by zero.
    return std::max(1, static_cast<int>((names_.size() + cells - 1) / cells));
}

void GalleryLayer::showPage(int page) {
    const int pages = pageCount();
    // The remainder of a negative number is negative in C++, hence the added page count. With 3
    // pages, page 0 becomes 3 and page 4 becomes 1.
    page_ = ((page - 1) % pages + pages) % pages + 1;
    // Header and cells are built anew for each page, which also frees their tags for reuse.
    removeAllChildrenWithCleanup(true);

    const engine::Size window = getContentSize();
    const std::size_t first = static_cast<std::size_t>((page_ - 1) * cellsPerPage());
    // The last page may be partly filled; without names both bounds are 0 and no cell is added.
    const std::size_t last = std::min(names_.size(), first + static_cast<std::size_t>(cellsPerPage()));
    char heading[160];
    if (names_.empty()) {
        std::snprintf(heading, sizeof heading, "%s: no sprite frames loaded", sizeText(window).c_str());
    } else {
        std::snprintf(heading, sizeof heading, "%s: frames %zu-%zu of %zu, page %d of %d (tap right: next, left: back)",
                      sizeText(window).c_str(), first + 1, last, names_.size(), page_, pages);
    }
    engine::Label* header = engine::Label::create(heading, kFont, nameFontSize_ * 1.2f,
                                                  engine::Size(window.width - 2 * kCellPadding, headerHeight_),
                                                  engine::TextAlignment::Left);
    header->setColor(kHeaderColor);
    header->setAnchorPoint({0.0f, 1.0f});
    header->setPosition(kCellPadding, window.height - kCellPadding);
    addChild(header, kCellZ, kHeaderTag);

    for (std::size_t i = first; i < last; ++i) addCell(static_cast<int>(i - first), names_[i]);
}

void GalleryLayer::addCell(int index, const std::string& name) {
    const engine::Size window = getContentSize();
    const float cellWidth = window.width / static_cast<float>(columns_);
    // Uses the whole height below the header, so 6 rows in 728 are about 121 high, a little more
    // than the height used to choose the row count.
    const float cellHeight = (window.height - headerHeight_) / static_cast<float>(rows_);
    const int column = index % columns_;
    const int row = index / columns_;
    const float left = static_cast<float>(column) * cellWidth;
    const float top = window.height - headerHeight_ - static_cast<float>(row) * cellHeight;

    engine::Node* cell = engine::Node::create();
    cell->setContentSize({cellWidth, cellHeight});
    // Heights count upwards from the bottom of the window, so row 0 lies just under the header and
    // later rows have smaller positions.
    cell->setPosition(left, top - cellHeight);
    addChild(cell, kCellZ, kFirstCellTag + index);

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
    const engine::Size size = picture ? picture->getContentSize() : engine::Size();
    // Created with no fixed height, so that the wrapped text can be measured before it is limited.
    engine::Label* caption = engine::Label::create(name + " " + sizeText(size), kFont, nameFontSize_,
                                                   engine::Size(cellWidth - 2 * kCellPadding, 0.0f),
                                                   engine::TextAlignment::Center);
    // Two lines at most, so that a long name never reaches the next cell.
    const float captionHeight = std::min(caption->getContentSize().height, 2.0f * caption->getLineHeight());
    caption->setDimensions({cellWidth - 2 * kCellPadding, captionHeight});
    caption->setColor(kNameColor);
    caption->setAnchorPoint({0.5f, 0.0f});
    caption->setPosition(cellWidth / 2.0f, kCellPadding);
    cell->addChild(caption);

    // The caption stays even when there is no picture to show, and the divisions below never meet
    // a zero size.
    if (!picture || size.width <= 0.0f || size.height <= 0.0f) return;
    // Pictures show at their own size unless they are too big for the cell.
    const float areaWidth = cellWidth - 2 * kCellPadding;
    // Three paddings: under the caption, between caption and picture, and above the picture.
    const float areaHeight = cellHeight - captionHeight - 3 * kCellPadding;
    // The tighter side decides: a 200x146 picture in an area of 138x73 gets min(1, 0.69, 0.5) =
    // 0.5. The 1 keeps small pictures from being enlarged.
    const float scale = std::min({1.0f, areaWidth / size.width, areaHeight / size.height});
    // A tall caption in a low cell can leave no height at all; the floor keeps the scale above
    // zero.
    picture->setScale(std::max(scale, 0.01f));
    picture->setPosition(cellWidth / 2.0f, captionHeight + 2 * kCellPadding + areaHeight / 2.0f);
    cell->addChild(picture);
}

void GalleryLayer::onEnter() {
    Layer::onEnter();
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
}

void GalleryLayer::onExit() {
    // Undoes the registration made in onEnter, in the reverse order, so the dispatcher does not
    // keep a layer that has left the stage.
    engine::Director::shared().touchDispatcher().removeHandler(this);
    Layer::onExit();
}

bool GalleryLayer::onTouchBegan(engine::Touch*) { return true; }

void GalleryLayer::onTouchEnded(engine::Touch* touch) {
    // The place where the finger lifts decides, not where it came down; the exact middle counts as
    // forward. showPage wraps the result at both ends.
    const bool forward = touch->getLocation().x >= getContentSize().width / 2.0f;
    showPage(page_ + (forward ? 1 : -1));
}

}  // namespace app
