// The comfort screen.
#include "screens/QVUILComfortLayer.h"

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "screens/OptionsColumnLayout.h"
#include "screens/OptionsHeading.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// A setting's row is named by the key "<setting's key>Name".
OptionRowModel comfortRowModel(const StoredOption& setting) {
    return storedOptionRowModel(setting, std::string(setting.key) + "Name");
}

}  // namespace

engine::Scene* QVUILComfortLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made, the caller still gets a scene, only an empty one.
    if (QVUILComfortLayer* layer = create()) scene->addChild(layer);
    return scene;
}

QVUILComfortLayer* QVUILComfortLayer::create() {
    return engine::createInitialised<QVUILComfortLayer>([](QVUILComfortLayer& layer) { return layer.init(); });
}

bool QVUILComfortLayer::init() {
    if (!QVUILBaseLayer::init()) return false;
    setBackButtonTag(kBackTag);
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    // The layer takes the background's size, and every position below is worked out from it, so
    // this comes before w and h are read.
    setContentSize(background->getContentSize());
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    background->setPosition(0.5f * w, 0.5f * h);
    addChild(background, 0);

    const OptionsColumnLayout column = optionsColumnLayout(h, kComfortOptionCount);
    for (int setting = 0; setting < kComfortOptionCount; ++setting) {
        // No delegate: the row stores its value through its own model, and this screen has nothing
        // to update after a tap.
        QVUIMenuToggleBtn* row = QVUIMenuToggleBtn::create(comfortRowModel(*kComfortOptions[setting]), nullptr);
        row->setPosition(0.5f * w, column.rowY[static_cast<std::size_t>(setting)]);
        addChild(row, kChildZ, rowTag(setting));
    }

    // Where the options screen has its own back button.
    QVUIGameButton* back = QVUIGameButton::create("btn_game_back.png", "btn_game_back_glow.png", "", true, this);
    const engine::Size size = back->adjustedContentSize();
    // With the centre at 0.55 of its size, a button 200 wide sits at x = 110 and leaves a margin
    // of 10 to the edge.
    back->setPosition(0.55f * size.width, 0.55f * size.height);
    addChild(back, kChildZ, kBackTag);

    addChild(makeOptionsHeading("ComfortHeading", w, column), kChildZ);
    return true;
}

void QVUILComfortLayer::stopReacting() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    auto stop = [&](int tag) {
        // A tag without a child, or with a child that takes no touches, gives null here and is
        // passed over.
        if (auto* handler = dynamic_cast<engine::TouchHandler*>(getChildByTag(tag))) dispatcher.removeHandler(handler);
    };
    // Row tags count up from 10 and the back button has 30, so the tags stay distinct for up to 20
    // settings.
    for (int setting = 0; setting < kComfortOptionCount; ++setting) stop(rowTag(setting));
    stop(kBackTag);
}

void QVUILComfortLayer::onGameButtonClick(QVUIGameButton* button) {
    if (button->getTag() != kBackTag) return;
    // Touches end before the next scene is asked for, so that a further tap cannot store a value
    // or leave a second time.
    stopReacting();
    QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
}
