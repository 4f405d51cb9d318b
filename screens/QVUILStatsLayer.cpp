// The statistics screen: its pages, the chart and the reset.
#include "screens/QVUILStatsLayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/core/Log.h"
#include "screens/LeaveQuestion.h"
#include "screens/StatsFigures.h"
#include "screens/StatsLayout.h"
#include "services/MatchHistory.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/FittedLabel.h"
#include "ui/LayerScene.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

using engine::TextAlignment;

// The page and the heading are added at 1, so the buttons lie over them and the question over the
// buttons.
constexpr int kButtonZ = 10;
constexpr int kQuestionZ = 20;
// setButtonsTakeTouches walks this list, so a new button belongs here too, or it would stay
// visible and active under the question. Next and reset are missing when no match is recorded.
constexpr int kButtonTags[] = {QVUILStatsLayer::kBackButtonTag, QVUILStatsLayer::kNextPageTag,
                               QVUILStatsLayer::kResetTag};
// One frame serves the chart's ground, its bars and the half line; addBlock gives each its size,
// colour and opacity.
constexpr const char* kBarFrame = "chart_bar.png";
// A row is at most this many times its font size tall.
constexpr float kRowLines = 1.6f;
constexpr engine::Color3B kBarColour{255, 196, 64};
constexpr engine::Color3B kChartGround{20, 30, 70};
constexpr engine::Color3B kHalfLine{255, 255, 255};
// Of the chart's width, for the marks of its scale.
constexpr float kScaleStripShare = 0.2f;

// Abandoned leaves the switch for the last return, so a value outside the three cases also gets a
// key. With no default, a compiler can still warn when a new result is not handled.
const char* resultKey(MatchResult result) {
    switch (result) {
    case MatchResult::Won:
        return "StatsResultWon";
    case MatchResult::Lost:
        return "StatsResultLost";
    case MatchResult::Abandoned:
        break;
    }
    return "StatsResultAbandoned";
}

std::string text(const char* key) { return QVCLocalizabaleString::create()->getStringForKey(key); }

// A sprite of the bar frame stretched over the rectangle, tinted.
engine::Sprite* addBlock(engine::Node* parent, engine::Rect rect, engine::Color3B colour, std::uint8_t opacity) {
    // Without the frame nothing is drawn and null comes back; addChart ignores the result, so the
    // chart then shows only its marks.
    engine::Sprite* block = engine::Sprite::createWithSpriteFrameName(kBarFrame);
    if (!block) return nullptr;
    const engine::Size frame = block->getContentSize();
    // Anchored at its lower left corner, the block can take the rectangle's origin as its
    // position. The scale is the wanted size over the frame's: a frame 8 wide stretched over 40
    // gets a scale of 5.
    block->setAnchorPoint({0.0f, 0.0f});
    block->setPosition(rect.origin);
    block->setScaleX(rect.size.width / frame.width);
    block->setScaleY(rect.size.height / frame.height);
    block->setColor(colour);
    block->setOpacity(opacity);
    parent->addChild(block, 0);
    return block;
}

}  // namespace

engine::Scene* QVUILStatsLayer::scene() { return sceneWithLayer<QVUILStatsLayer>(); }

QVUILStatsLayer* QVUILStatsLayer::create() {
    return engine::createInitialised<QVUILStatsLayer>([](QVUILStatsLayer& layer) { return layer.init(); });
}

// The order matters: the statistics decide whether next and reset exist, and showPage comes last
// because it needs the buttons as children and rowFontSize_ already set.
bool QVUILStatsLayer::init() {
    if (!QVUILBaseLayer::init()) return false;
    setBackButtonTag(kBackButtonTag);
    const float W = windowSize_.width;
    const float H = windowSize_.height;
    // The records are read once. Each page is drawn from stats_, so turning pages does not read
    // them again, and only a successful reset replaces it.
    stats_ = statisticsOf(recordedMatches());

    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    background->setPosition(W / 2.0f, H / 2.0f);
    addChild(background, 0, kBackgroundTag);

    const QVCGameUtils* profile = QVCGameUtils::getInstance();
    const float buttonSize = profile->getAdjustedFontSize(kFontSizeButton);
    rowFontSize_ = profile->getAdjustedFontSize(kFontSizeSmall);
    QVUIGameButton* back =
        QVUIGameButton::create("btn_game_back.png", "btn_game_back_glow.png", "", true, this, buttonSize);
    addChild(back, kButtonZ, kBackButtonTag);
    // With no match played there is nothing to turn to or forget, so neither button is made, and
    // showPage copes with their absence.
    if (stats_.played > 0) {
        addPill(kNextPageTag, nextText_, "StatsNextPage");
        addPill(kResetTag, resetText_, "StatsReset");
    }
    showPage(0);
    return true;
}

// The label is a reference to one of the layer's own strings, because the button keeps a pointer
// into it. Passing a temporary or changing the string later would leave that pointer dangling.
QVUIGameButton* QVUILStatsLayer::addPill(int tag, std::string& label, const char* key) {
    label = text(key);
    QVUIGameButton* button =
        QVUIGameButton::create("main_btn.png", "main_btn_glow.png", label.c_str(), true, this,
                               QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton));
    addChild(button, kButtonZ, tag);
    return button;
}

// One page of figures plus the match pages, rounded up. If a page held 10 matches, 0 matches would
// give 1 page, 10 would give 2 and 11 would give 3. The result is at least 1, so it can serve as a
// divisor when the pages wrap round.
int QVUILStatsLayer::pageCount() const {
    const int matches = static_cast<int>(stats_.last.size());
    return 1 + (matches + kMatchesPerPage - 1) / kMatchesPerPage;
}

// The box is in the parent's coordinates, and the label goes to its centre. Callers therefore work
// out lower left corners, and the alignment only moves the text within the box.
engine::Label* QVUILStatsLayer::addText(engine::Node* parent, const std::string& line, float fontSize,
                                        engine::Rect box, TextAlignment alignment) {
    engine::Label* label = makeFittedLabel(line, fontSize, box.size, alignment);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    label->setPosition(box.midX(), box.midY());
    parent->addChild(label, 1);
    return label;
}

// Page 0 holds the figures, and the pages from 1 on hold the matches. The old page and heading are
// removed by tag first, so the method can be called again at any time to redraw. The buttons stay
// and are only placed anew.
void QVUILStatsLayer::showPage(int page) {
    page_ = page;
    removeChildByTag(kPageTag, true);
    removeChildByTag(kHeadingTag, true);
    // The back button is used below without a null test, so it must be a child before the first
    // call; init sees to that. Next and reset may be null.
    auto* back = dynamic_cast<QVUIGameButton*>(getChildByTag(kBackButtonTag));
    auto* next = dynamic_cast<QVUIGameButton*>(getChildByTag(kNextPageTag));
    // Without a next button the frame is worked out with an empty size for the pills.
    const engine::Size pill = next ? next->adjustedContentSize() : engine::Size{};
    const StatsFrame frame = statsFrame(windowSize_, back->adjustedContentSize(), pill);
    back->setPosition(frame.backButton);
    if (next) next->setPosition(frame.nextButton);
    if (QVUIGameButton* reset = dynamic_cast<QVUIGameButton*>(getChildByTag(kResetTag)))
        reset->setPosition(frame.resetButton);

    std::string heading = text(page == 0 ? "StatsHeading" : "StatsLastMatches");
    // An index into stats_.last counted from 0. It is negative on page 0, where nothing uses it.
    // With 10 matches a page and 14 in all, page 2 has first 10 and last 14, and matchRange gets
    // 11 and 14, counted from 1.
    const int first = (page - 1) * kMatchesPerPage;
    if (page > 0) {
        const int last = std::min(first + kMatchesPerPage, static_cast<int>(stats_.last.size()));
        heading.push_back(' ');
        heading.append(matchRange(first + 1, last));
    }
    // The frame gives the heading's centre, while addText wants a box from its lower left corner,
    // hence the half sizes taken off: a centre at 500 and a room 400 wide start the box at 300.
    engine::Label* title =
        addText(this, heading, QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeHeading),
                {frame.heading.x - frame.headingRoom.width / 2.0f, frame.heading.y - frame.headingRoom.height / 2.0f,
                 frame.headingRoom.width, frame.headingRoom.height},
                TextAlignment::Center);
    // The title is a child of the layer, not of the page node, so it needs its own tag to be
    // removed when the page changes.
    title->setTag(kHeadingTag);

    engine::Node* content = engine::Node::create();
    addChild(content, 1, kPageTag);
    // The size must be set before the show methods run, as they take their room from it. They lay
    // out from (0, 0), and the position moves the whole page into place.
    content->setContentSize(frame.page.size);
    content->setPosition(frame.page.origin);
    // Tested before the page number, so an empty record shows its message instead of a column of
    // zeros and a blank chart.
    if (stats_.played == 0)
        showEmpty(content);
    else if (page == 0)
        showFigures(content);
    else
        showMatches(content, first);
}

void QVUILStatsLayer::showEmpty(engine::Node* page) {
    const engine::Size room = page->getContentSize();
    // The box runs from 0.3 to 0.7 of the height, which centres the message on the page.
    addText(page, text("StatsNoMatches"), QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeHeading),
            {0.0f, 0.3f * room.height, room.width, 0.4f * room.height}, TextAlignment::Center);
}

// Left: the figures, and the chart under them; right: the matches of each kind.
void QVUILStatsLayer::showFigures(engine::Node* page) {
    const engine::Size room = page->getContentSize();
    const float gap = 0.04f * room.width;
    constexpr std::array<float, 2> halves = {0.46f, 0.54f};
    const std::vector<StatsColumn> sides = statsColumns(0.0f, room.width, halves, gap);
    // A ceiling shared by both halves, so a short table does not spread its rows over the whole
    // height.
    const float tallest = kRowLines * rowFontSize_;

    struct Figure {
        const char* key;
        std::string value;
    };
    const Figure figures[] = {
        {"StatsPlayed", std::to_string(stats_.played)},
        {"StatsWon", wonWithRate(stats_.won, stats_.played)},
        {"StatsCurrentStreak", std::to_string(stats_.currentStreak)},
        {"StatsBestStreak", std::to_string(stats_.bestStreak)},
        {"StatsPointsPerRound", pointsText(stats_.pointsPerRoundWon)},
    };
    // Counted from the array, so a figure added above also moves the trend's title and the chart
    // down.
    constexpr int kFigureRows = static_cast<int>(std::size(figures));
    // The figures take half the height at most; the chart's title and the chart the rest.
    const float rowHeight = statsRowHeight(0.5f * room.height, kFigureRows + 1, tallest);
    constexpr std::array<float, 2> labelAndValue = {0.66f, 0.34f};
    const std::vector<StatsColumn> pair = statsColumns(sides[0].left, sides[0].width, labelAndValue, 0.02f * room.width);
    for (int row = 0; row < kFigureRows; ++row) {
        // statsRowCentreY gives the middle of a row; half a row less is the lower edge that
        // addText's box starts from.
        const float y = statsRowCentreY(room.height, rowHeight, row) - rowHeight / 2.0f;
        addText(page, text(figures[row].key), rowFontSize_, {pair[0].left, y, pair[0].width, rowHeight},
                TextAlignment::Left);
        addText(page, figures[row].value, rowFontSize_, {pair[1].left, y, pair[1].width, rowHeight},
                TextAlignment::Right);
    }
    // Heights count upwards from the page's foot. In a room 400 high with rows of 30, the five
    // figures end at 250, the trend's title fills 220 to 250, and the chart reaches from 0 up to
    // 212.
    const float trendTop = room.height - rowHeight * static_cast<float>(kFigureRows);
    addText(page, text("StatsTrend"), rowFontSize_, {sides[0].left, trendTop - rowHeight, sides[0].width, rowHeight},
            TextAlignment::Left);
    const float chartTop = trendTop - rowHeight - 0.02f * room.height;
    // In a very low room the rest could fall below zero; the chart then gets a height of 0 instead
    // of a negative one.
    addChart(page, {sides[0].left, 0.0f, sides[0].width, std::max(0.0f, chartTop)});

    constexpr std::array<float, 4> kindShares = {0.26f, 0.2f, 0.3f, 0.24f};
    const std::vector<StatsColumn> cells = statsColumns(sides[1].left, sides[1].width, kindShares, 0.015f * room.width);
    // One row more than the kinds, for the headings. The kinds have no paging: they all share this
    // one page's height.
    const int rows = static_cast<int>(stats_.kinds.size()) + 1;
    const float kindHeight = statsRowHeight(room.height, rows, tallest);
    const char* headings[] = {"kGameOptionComplexity", "kGameOptionNoOfPlayers", "kGameOptionWinCondition", "StatsKindWon"};
    for (int row = 0; row < rows; ++row) {
        std::array<std::string, 4> line;
        if (row == 0) {
            for (std::size_t k = 0; k < line.size(); ++k) line[k] = text(headings[k]);
        } else {
            // Row 0 holds the headings, so row 1 shows kind 0.
            const MatchStatistics::Kind& kind = stats_.kinds[static_cast<std::size_t>(row - 1)];
            line = {QVCGameUtils::getOptionTextForComplexity(kind.complexity), std::to_string(kind.players),
                    QVCGameUtils::getOptionTextGameWinConditionType(kind.winCondition),
                    wonOfPlayed(kind.won, kind.played)};
        }
        const float y = statsRowCentreY(room.height, kindHeight, row) - kindHeight / 2.0f;
        for (std::size_t k = 0; k < line.size(); ++k)
            addText(page, line[k], rowFontSize_, {cells[k].left, y, cells[k].width, kindHeight},
                    k == 0 ? TextAlignment::Left : TextAlignment::Center);
    }
}

// A bar for each point of the trend on a dark ground, with a faint line at half, and the scale's
// three marks in a strip on the left.
void QVUILStatsLayer::addChart(engine::Node* page, engine::Rect area) {
    // The chart has its own node, so everything below is measured from the chart's lower left
    // corner, not the page's.
    engine::Node* chart = engine::Node::create();
    chart->setContentSize(area.size);
    chart->setPosition(area.origin);
    page->addChild(chart, 0, kChartTag);
    // An area 300 wide keeps 60 for the marks and leaves 240 for the ground.
    const float strip = kScaleStripShare * area.size.width;
    const engine::Rect ground{strip, 0.0f, area.size.width - strip, area.size.height};
    addBlock(chart, ground, kChartGround, 150);
    // Taken from the height and used on both axes, so the bars keep the same distance from all
    // four edges of the ground.
    const float margin = 0.04f * area.size.height;
    const engine::Rect bars{ground.minX() + margin, margin, ground.size.width - 2.0f * margin,
                            area.size.height - 2.0f * margin};
    for (const engine::Rect& bar : winRateBars(bars, stats_.winRateTrend)) addBlock(chart, bar, kBarColour, 255);
    // At least one unit thick, so the line does not thin away on a small chart. It is added after
    // the bars and is mostly transparent, so they show through.
    addBlock(chart, {bars.minX(), bars.midY(), bars.size.width, std::max(1.0f, 0.01f * bars.size.height)}, kHalfLine,
             90);
    const float markSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeSmallest);
    // A third of the bars' height at most keeps the three marks apart. In a chart 100 high the
    // margin is 4 and the bars take 92, so a mark is at most about 30.7 high and the centres fall
    // near 15.3, 50 and 84.7. The cap also keeps the clamp's lower bound from passing its upper
    // one, even at a height of 0.
    const float markHeight = std::min(kRowLines * markSize, bars.size.height / 3.0f);
    const std::pair<std::string, float> marks[] = {
        {percent(100), bars.maxY()}, {percent(50), bars.midY()}, {percent(0), bars.minY()}};
    for (const auto& [mark, y] : marks) {
        // The marks at the ends stay inside the chart's box.
        const float centre = std::clamp(y, markHeight / 2.0f, area.size.height - markHeight / 2.0f);
        // The box stops at 0.92 of the strip, so the right-aligned marks do not touch the ground.
        addText(chart, mark, markSize, {0.0f, centre - markHeight / 2.0f, 0.92f * strip, markHeight},
                TextAlignment::Right);
    }
}

void QVUILStatsLayer::showMatches(engine::Node* page, int first) {
    const engine::Size room = page->getContentSize();
    constexpr std::array<float, 4> shares = {0.19f, 0.17f, 0.40f, 0.24f};
    const std::vector<StatsColumn> cells = statsColumns(0.0f, room.width, shares, 0.015f * room.width);
    // Sized for a full page plus the headings, even when the last page holds fewer matches, so the
    // rows keep their height and place from page to page.
    const float rowHeight = statsRowHeight(room.height, kMatchesPerPage + 1, kRowLines * rowFontSize_);
    const char* headings[] = {"StatsDate", "StatsResult", "StatsOpponents", "StatsScore"};
    const int last = std::min(first + kMatchesPerPage, static_cast<int>(stats_.last.size()));
    // The headings add a row, hence the <=. With first 10 and last 14, rows 1 to 4 show the
    // matches at 10 to 13.
    for (int row = 0; row <= last - first; ++row) {
        std::array<std::string, 4> line;
        if (row == 0) {
            for (std::size_t k = 0; k < line.size(); ++k) line[k] = text(headings[k]);
        } else {
            const MatchRecord& match = stats_.last[static_cast<std::size_t>(first + row - 1)];
            line = {matchDay(match.endedAt), text(resultKey(match.result)), namesLine(match.opponents),
                    scoreLine(match.scores)};
        }
        const float y = statsRowCentreY(room.height, rowHeight, row) - rowHeight / 2.0f;
        for (std::size_t k = 0; k < line.size(); ++k)
            addText(page, line[k], rowFontSize_, {cells[k].left, y, cells[k].width, rowHeight}, TextAlignment::Left);
    }
}

// Hiding a button and unregistering it go together, so an unseen button takes no touches. Calling
// with true is meant to undo an earlier call with false, since it registers each button again.
void QVUILStatsLayer::setButtonsTakeTouches(bool take) {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    for (int tag : kButtonTags) {
        auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag));
        if (!button) continue;
        button->setVisible(take);
        if (take)
            dispatcher.addTargetedHandler(button, 0, true);
        else
            dispatcher.removeHandler(button);
    }
}

void QVUILStatsLayer::askToForget() {
    LeaveQuestion* question = LeaveQuestion::create("StatsResetQuestion", "StatsResetYes", "StatsResetNo",
                                                    [this](bool yes) { answerForget(yes); });
    // Checked before the buttons are hidden: if no question could be made, the screen stays as it
    // was and still answers.
    if (!question) return;
    setButtonsTakeTouches(false);
    addChild(question, kQuestionZ, kQuestionTag);
}

// The buttons come back before the answer is looked at, so a no and a failed reset both leave a
// working screen.
void QVUILStatsLayer::answerForget(bool yes) {
    setButtonsTakeTouches(true);
    if (!yes) return;
    // On failure stats_ is left alone, so the pages go on showing the records that still exist.
    if (!forgetRecordedMatches()) {
        ENGINE_LOG_WARNING("stats: the records could not be forgotten; the screen shows them still");
        return;
    }
    // Worked out from an empty list rather than read again. Next and reset must go before
    // showPage, which would otherwise find them and place them on the empty screen.
    stats_ = statisticsOf({});
    removeChildByTag(kNextPageTag, true);
    removeChildByTag(kResetTag, true);
    showPage(0);
}

void QVUILStatsLayer::onGameButtonClick(QVUIGameButton* button) {
    switch (button->getTag()) {
    case kBackButtonTag:
        // The buttons are switched off before the scene change is asked for, so a second tap
        // cannot ask for it again.
        setButtonsTakeTouches(false);
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
        break;
    case kNextPageTag:
        // Wraps from the last page to the figures: with three pages the order is 0, 1, 2, 0.
        showPage((page_ + 1) % pageCount());
        break;
    case kResetTag:
        askToForget();
        break;
    default:
        break;
    }
}
