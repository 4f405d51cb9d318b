// The option row: its picture, its three texts and its taps.
#include "screens/QVUIMenuToggleBtn.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"
#include "ui/FittedLabel.h"
#include "services/QVCGameUtils.h"
#include "table/WidgetPlacement.h"

namespace {

// The picture at rest. pressedPicture derives the other name from it and counts on a dot and a
// three-letter extension at the end.
constexpr const char* kRowPicture = "customize.png";

// Shares of the row's content size.
constexpr float kValueCentre = 0.39f;
// Around the centre at 0.39 this box runs from 0.265 to 0.515 of the row's width.
constexpr float kValueWidth = 0.25f;
// With a width of 0.4 the explanation runs from 0.6 to 1.0 of the row, clear of the value's box,
// which ends at 0.515.
constexpr float kTipCentre = 0.8f;
constexpr float kTipWidth = 0.4f;
constexpr float kValueHeight = 0.8f;
constexpr float kNameHeight = 0.8f;
// The explanation stands beside the row's panel, alone at its height: it may take all of it.
constexpr float kTipHeight = 1.0f;
// The name keeps this far from the row's left end and from the value's box.
constexpr float kNameMargin = 0.01f;

constexpr engine::Color3B kValueColour{0, 0, 0};

// "customize.png" -> "customize_glow.png".
std::string pressedPicture() {
    std::string name = kRowPicture;
    // The name has 13 characters, so the insertion point is 9, just before the dot.
    name.insert(name.size() - 4, "_glow");
    ENGINE_LOG("String is:%s", name.c_str());
    return name;
}

}  // namespace

QVUIMenuToggleBtn* QVUIMenuToggleBtn::create(OptionRowModel model, MenuToggleBtnProtocol* listener) {
    return engine::createInitialised<QVUIMenuToggleBtn>(
        [&](QVUIMenuToggleBtn& row) { return row.initWithModel(std::move(model), listener); });
}

QVUIMenuToggleBtn* QVUIMenuToggleBtn::createInInfoMode(OptionRowModel model) {
    return engine::createInitialised<QVUIMenuToggleBtn>(
        [&](QVUIMenuToggleBtn& row) { return row.initInInfoModeWithModel(std::move(model)); });
}

bool QVUIMenuToggleBtn::initWithModel(OptionRowModel model, MenuToggleBtnProtocol* listener) {
    if (!initRow(std::move(model), listener, false)) return false;
    // Registering comes last, so the first touch finds a row that is fully built. Rows in
    // information mode never reach this line.
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
    return true;
}

bool QVUIMenuToggleBtn::initInInfoModeWithModel(OptionRowModel model) {
    return initRow(std::move(model), nullptr, true);
}

// Shared by both kinds of row. The model and the mode are stored before buildChildren, which reads
// the texts through the one and picks the picture by the other.
bool QVUIMenuToggleBtn::initRow(OptionRowModel model, MenuToggleBtnProtocol* listener, bool infoMode) {
    if (!QVUIObject::init()) return false;
    model_ = std::move(model);
    listener_ = listener;
    infoMode_ = infoMode;
    buildChildren();
    return true;
}

void QVUIMenuToggleBtn::buildChildren() {
    // The order matters from here on: the picture gives the content size, and the scale, the font
    // size and the room of each text are worked out after it.
    updateBackgroundImage(infoMode_);
    if (const engine::Node* background = getChildByTag(kBackgroundTag)) setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    setScale(getFinalScaleFactor(false));
    fontSize_ = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeOptionText);

    // The name is centred at 0.15 of the row's drawn width; its room reaches no further than the
    // row's left end on one side and the value's box on the other.
    const float w = getContentSize().width;
    // If the row is drawn at its content width w, the name's centre is 0.15w and the value's box
    // begins at 0.265w. The smaller distance, 0.115w, less the margin of 0.01w gives 0.105w to
    // each side, so a room of 0.21w. A centre at or past the value's box gives a room of zero,
    // never a negative one.
    const float nameCentre = 0.15f * adjustedContentSize().width;
    const float valueLeft = (kValueCentre - kValueWidth / 2.0f) * w;
    const float nameHalfRoom = std::max(0.0f, std::min(nameCentre, valueLeft - nameCentre) - kNameMargin * w);
    putText(kNameTag, optionRowNameText(model_), nameCentre / w, {2.0f * nameHalfRoom / w, kNameHeight},
            engine::TextAlignment::Center, QVCGameUtils::getColorForTextWRTCurrentTheme());
    refreshOptionValue();
    refreshTipValue();
}

void QVUIMenuToggleBtn::putText(int tag, const std::string& text, float centreX, engine::Size roomShare,
                                engine::TextAlignment alignment, engine::Color3B colour) {
    // The old label goes first, so however often a text is refreshed there is one label under each
    // tag.
    removeChildByTag(tag, true);
    const engine::Size size = getContentSize();
    const engine::Size room{roomShare.width * size.width, roomShare.height * size.height};
    engine::Label* label = makeFittedLabel(text, fontSize_, room, alignment);
    // The row's picture draws the value's plate where a line hanging in the host's box falls.
    hangInHostBox(label, room);
    label->setColor(colour);
    label->setPosition(centreX * size.width, 0.5f * size.height);
    addChild(label, kTextZ, tag);
}

void QVUIMenuToggleBtn::refreshOptionValue() {
    putText(kValueTag, optionRowValueText(model_), kValueCentre, {kValueWidth, kValueHeight},
            engine::TextAlignment::Center,
            kValueColour);
}

void QVUIMenuToggleBtn::refreshTipValue() {
    putText(kTipTag, optionRowTipText(model_), kTipCentre, {kTipWidth, kTipHeight}, engine::TextAlignment::Left,
            QVCGameUtils::getColorForTextWRTCurrentTheme());
}

// The step starts from the value in the store, not from the text on show, and the new value is
// stored before the listener hears of it, so the listener can read it. The row's own texts are not
// redrawn here: onTouchEnded does that, and another caller has to refresh them too.
void QVUIMenuToggleBtn::findNextValueAndSet() {
    model_.set(model_.next(model_.get()));
    if (listener_) listener_->menuToggled(this);
}

// The picture is replaced rather than changed. It is added after the texts on a press, yet stays
// under them because its z is 0 and theirs is kTextZ.
void QVUIMenuToggleBtn::updateBackgroundImage(bool pressed) {
    removeChildByTag(kBackgroundTag, true);
    const std::string name = pressed ? pressedPicture() : std::string(kRowPicture);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(name);
    if (!background) {
        // Without its picture the row keeps its texts and goes on working.
        ENGINE_LOG_WARNING("option row %s: picture %s is missing", model_.nameKey.c_str(), name.c_str());
        return;
    }
    placeAtHalfItsSize(background);
    addChild(background, 0, kBackgroundTag);
}

void QVUIMenuToggleBtn::onExit() {
    // Registration happens once, in initWithModel, so a row that is taken out of the scene and put
    // back stays deaf.
    engine::Director::shared().touchDispatcher().removeHandler(this);
    QVUIObject::onExit();
}

bool QVUIMenuToggleBtn::onTouchBegan(engine::Touch* touch) {
    if (infoMode_) return false;
    // The bounding box is in the parent's coordinates, so the touch has to be brought into the
    // same space before the two are compared.
    if (!boundingBox().containsPoint(pointInParentOf(this, touch->getLocation()))) return false;
    updateBackgroundImage(true);
    return true;
}

// The value is stored before the two texts are read again; the other way round they would show the
// value before the tap. The name does not depend on the value and is left alone.
void QVUIMenuToggleBtn::onTouchEnded(engine::Touch*) {
    updateBackgroundImage(false);
    findNextValueAndSet();
    refreshOptionValue();
    refreshTipValue();
}

// A cancelled press only puts the resting picture back; the stored value does not move.
void QVUIMenuToggleBtn::onTouchCancelled(engine::Touch*) { updateBackgroundImage(false); }
