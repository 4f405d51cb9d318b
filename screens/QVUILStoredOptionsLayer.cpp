// A screen of stored options.
#include "screens/QVUILStoredOptionsLayer.h"

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "screens/OptionsColumnLayout.h"
#include "screens/OptionsHeading.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "services/QVCGameManager.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// The row's name is looked up under the option's own key with "Name" added, so an option whose key
// is "x" needs a text under "xName".
OptionRowModel rowModel(const StoredOption& option) {
    return storedOptionRowModel(option, std::string(option.key) + "Name");
}

int rowCount(const StoredOptionsScreen& screen) { return static_cast<int>(screen.options.size()); }

}  // namespace

engine::Scene* QVUILStoredOptionsLayer::sceneOf(const StoredOptionsScreen& screen) {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made the scene is still returned, only without it.
    if (QVUILStoredOptionsLayer* layer = create(screen)) scene->addChild(layer);
    return scene;
}

QVUILStoredOptionsLayer* QVUILStoredOptionsLayer::create(const StoredOptionsScreen& screen) {
    return engine::createInitialised<QVUILStoredOptionsLayer>(
        [&screen](QVUILStoredOptionsLayer& layer) { return layer.initWithScreen(screen); });
}

bool QVUILStoredOptionsLayer::initWithScreen(const StoredOptionsScreen& screen) {
    if (!QVUILBaseLayer::init()) return false;
    // Only the address is kept. stopReacting counts the rows through it when the player leaves,
    // long after this call has returned.
    screen_ = &screen;
    setBackButtonTag(kBackTag);
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    // The layer takes the background's size, and everything placed below is a share of it, so w
    // and h are read only after this.
    setContentSize(background->getContentSize());
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    background->setPosition(0.5f * w, 0.5f * h);
    addChild(background, 0);

    // The column is asked for as many rows as the loop walks: rowY is indexed by row without a
    // check.
    const OptionsColumnLayout column = optionsColumnLayout(h, rowCount(screen));
    for (int row = 0; row < rowCount(screen); ++row) {
        const auto at = static_cast<std::size_t>(row);
        // No listener: each row stores and redraws its own value, and no row here shows something
        // that depends on another.
        QVUIMenuToggleBtn* toggle = QVUIMenuToggleBtn::create(rowModel(*screen.options[at]), nullptr);
        toggle->setPosition(0.5f * w, column.rowY[at]);
        // Row 3 gets tag 13. With the back button at 30, tags 10 to 29 leave room for twenty rows
        // before the two would clash and stopReacting would miss one.
        addChild(toggle, kChildZ, rowTag(row));
    }

    // Where the options screen has its own back button.
    QVUIGameButton* back = QVUIGameButton::create("btn_game_back.png", "btn_game_back_glow.png", "", true, this);
    const engine::Size size = back->adjustedContentSize();
    back->setPosition(0.55f * size.width, 0.55f * size.height);
    addChild(back, kChildZ, kBackTag);

    addChild(makeOptionsHeading(screen.headingKey, w, column), kChildZ);
    return true;
}

// The children are found again by tag, and one that is missing or takes no touches is passed over.
// The rows leave dispatch by themselves on exit, but doing it here closes the time between the
// click and the change of scene, when a tap could still store a value.
void QVUILStoredOptionsLayer::stopReacting() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    auto stop = [&](int tag) {
        if (auto* handler = dynamic_cast<engine::TouchHandler*>(getChildByTag(tag))) dispatcher.removeHandler(handler);
    };
    for (int row = 0; row < rowCount(*screen_); ++row) stop(rowTag(row));
    stop(kBackTag);
}

void QVUILStoredOptionsLayer::onGameButtonClick(QVUIGameButton* button) {
    if (button->getTag() != kBackTag) return;
    // Must come before the switch, since the rows would otherwise go on taking taps until the
    // scene is gone.
    stopReacting();
    QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
}
