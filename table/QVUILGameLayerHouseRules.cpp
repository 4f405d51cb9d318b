// What the house rules add to the table: the stacked total beside the discard pile, the buttons
// that answer a draw owed to the human, the lit drop target while a card may be played out of
// turn, the seats offered when a seven takes a hand, and the hands flown to their new owners.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ActionInstant.h"
#include "engine/CompositeActions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextMeasurer.h"
#include "engine/TransformActions.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "table/HouseRuleLayout.h"
#include "table/QVUICardLayer.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerDetails.h"
#include "table/SeatChoice.h"
#include "ui/QVUIGameButton.h"
#include "ui/Touches.h"

namespace {

constexpr int kAnswerZOrder = 10;
// The most of an answer button's height and width its words may take.
constexpr float kAnswerWordShare = 0.7f;
constexpr float kAnswerWordWidthShare = 0.85f;
constexpr int kStackedTotalZOrder = 250;
constexpr engine::Color3B kStackedTotalColour{255, 221, 64};
constexpr engine::Color3B kLitTarget{255, 221, 64};
constexpr float kTargetPulseSeconds = 0.5f;
constexpr float kTargetPulseScale = 1.15f;

std::string withCount(std::string text, int count) {
    constexpr std::string_view token = "{count}";
    if (const std::size_t at = text.find(token); at != std::string::npos)
        text.replace(at, token.size(), std::to_string(count));
    return text;
}

std::string tableFont() {
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    return font;
}

}  // namespace

// --- the stacked total -----------------------------------------------------------------------------

void QVUILGameLayer::showStackedTotal() {
    const int owed = gameInfo ? gameInfo->stackedDraw : 0;
    auto* shown = dynamic_cast<engine::Label*>(getChildByTag(kStackedTotalTag));
    std::string text(1, '+');  // appended, not concatenated: GCC 12 warns wrongly of an overlap otherwise
    text += std::to_string(owed);
    if (owed <= 0) {
        if (shown) removeChild(shown, true);
        return;
    }
    if (shown && shown->getString() == text) return;
    if (shown) removeChild(shown, true);
    const QVUICardLayer* top = topDiscardSprite();
    const engine::Size card = top ? top->adjustedContentSize() : engine::Size{};
    engine::Label* total =
        engine::Label::create(text, tableFont(), QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeHeading));
    total->setColor(kStackedTotalColour);
    total->setPosition(stackedTotalPosition(windowSize_, card));
    addChild(total, kStackedTotalZOrder, kStackedTotalTag);
}

// --- the answer to an owed draw ---------------------------------------------------------------------

void QVUILGameLayer::offerDrawAnswer(int owed, bool challengeable) {
    withdrawDrawAnswer();
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    const std::pair<int, std::string> answers[] = {
        {kTakeDrawTag, withCount(texts->getStringForKey("HouseTakeDraw"), owed)},
        {kChallengeTag, texts->getStringForKey("HouseChallenge")}};
    const int count = challengeable ? 2 : 1;
    float handRight = spaceGeometry(kSpaceBottom).box.maxX();
    if (QVCString* local = localPlayerId())
        for (const engine::Ref* item : *cardLayerDisplayedForPlayer(local))
            handRight = std::max(handRight, static_cast<const QVUICardLayer*>(item)->adjustedBoundingBox().maxX());
    const std::string font = tableFont();
    const float buttonFont = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton);
    for (int i = 0; i < count; ++i) {
        QVUIGameButton* button = QVUIGameButton::create("main_btn.png", "main_btn_glow.png", nullptr, true, this);
        if (!button) continue;
        // Made smaller to fit the corner beside the hand, the button keeps its words at the
        // buttons' usual size where they fit, centred on it.
        const DrawAnswerLayout places = drawAnswerLayout(windowSize_, handRight, button->adjustedContentSize(), count);
        button->setScale(button->getScale() * places.scale);
        button->setPosition(places.centres[static_cast<std::size_t>(i)]);
        const engine::Size shown = button->adjustedContentSize();
        const std::string& word = answers[i].second;
        float size = std::min(buttonFont, kAnswerWordShare * shown.height);
        const float wide = engine::TextMeasurer::shared().lineWidth(word, font, size);
        if (wide > kAnswerWordWidthShare * shown.width) size *= kAnswerWordWidthShare * shown.width / wide;
        engine::Label* label = engine::Label::create(word, font, size / button->getScale());
        label->setColor({0, 0, 0});
        label->setPosition(button->getContentSize().width / 2.0f, button->getContentSize().height / 2.0f);
        button->addChild(label, 11, QVUIGameButton::kLabelTag);
        addChild(button, kAnswerZOrder, answers[i].first);
    }
    // Nothing but an answer goes now: the pile waits until the draw is taken.
    updateCardPileStatus(false);
    highlightValidCards();
}

void QVUILGameLayer::withdrawDrawAnswer() {
    for (int tag : {kTakeDrawTag, kChallengeTag}) {
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) {
            touches().removeHandler(button);
            // A button's own release may be what withdraws it: it lives until that call returns.
            engine::RefPtr<QVUIGameButton> keep(button);
            button->removeFromParentAndCleanup(true);
        }
    }
}

// --- the drop target's light --------------------------------------------------------------------------

void QVUILGameLayer::lightDropTarget(bool lit) {
    engine::Node* target = getChildByTag(QVUICardLayer::kDropTargetTag);
    if (!lit || !target) {
        removeChildByTag(kDropTargetLightTag, true);
        return;
    }
    if (isDropTargetLit()) return;
    engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("game_direction.png");
    if (!light) return;
    light->setColor(kLitTarget);
    light->setScale(target->getScale());
    light->setPosition(target->getPosition());
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kTargetPulseSeconds, kTargetPulseScale * target->getScale()),
                                  engine::ScaleTo::create(kTargetPulseSeconds, target->getScale())})));
    // Under the indicator: its arrow keeps turning over the glow.
    addChild(light, target->getZOrder() - 1, kDropTargetLightTag);
}

// --- the seat choice ------------------------------------------------------------------------------------

void QVUILGameLayer::offerSeatChoice() {
    withdrawSeatChoice();
    for (const engine::Ref* item : *gameInfo->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        if (player->seqNo == gameInfo->localPlayerSeq) continue;
        auto* badge = dynamic_cast<QVUIPlayerDetails*>(getChildByTag(kBadgeTagBase + player->seqNo));
        if (!badge) continue;
        SeatChoice* choice = SeatChoice::create(badge, player->seqNo, [this](PlayerSequence seat) {
            withdrawSeatChoice();
            seatChosen(seat);
        });
        if (choice) addChild(choice, kSeatChoiceZOrder, kSeatChoiceTagBase + player->seqNo);
    }
}

bool QVUILGameLayer::isChoosingSeat() const {
    for (int seat = kPlayerSequenceFirst; seat <= kPlayerSequenceFourth; ++seat)
        if (getChildByTag(kSeatChoiceTagBase + seat)) return true;
    return false;
}

void QVUILGameLayer::withdrawSeatChoice() {
    for (int seat = kPlayerSequenceFirst; seat <= kPlayerSequenceFourth; ++seat) {
        if (engine::Node* choice = getChildByTag(kSeatChoiceTagBase + seat)) {
            engine::RefPtr<engine::Node> keep(choice);  // its own release may be what withdraws it
            choice->removeFromParentAndCleanup(true);
        }
    }
}

// --- hands that change owners ---------------------------------------------------------------------------

void QVUILGameLayer::relayHandsAnimated() {
    // Each card is made anew, face up in the human's hand and face down elsewhere, where its old
    // picture lay; then every hand flies to its seat.
    engine::RefPtr<engine::Array> old(handCardSprites_->copy());
    handCardSprites_->removeAllObjects();
    for (engine::Ref* item : *old) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        QVCCardInfo* card = sprite->cardInfo;
        const bool human = isLocalPlayer(card->playerId.get());
        QVUICardLayer* fresh =
            human ? QVUICardLayer::create(card, true, this) : QVUICardLayer::createFaceDown(card, this);
        fresh->setPosition(sprite->getPosition());
        fresh->setRotation(sprite->getRotation());
        touches().removeHandler(sprite);
        sprite->isTouchEnabled = false;
        sprite->removeFromParentAndCleanup(true);
        handCardSprites_->addObject(fresh);
        addChild(fresh, 0);
    }
    for (const engine::Ref* item : *gameInfo->players) {
        QVCString* owner = static_cast<const QVCPlayerInfo*>(item)->playerId.get();
        const engine::Array* sprites = cardSpritesDisplayedForPlayer(owner);
        std::vector<engine::Vec2> from;
        std::vector<float> turnedFrom;
        for (const engine::Ref* sprite : *sprites) {
            from.push_back(static_cast<const QVUICardLayer*>(sprite)->getPosition());
            turnedFrom.push_back(static_cast<const QVUICardLayer*>(sprite)->getRotation());
        }
        // Laid out where they belong, then sent back to fly there.
        if (isLocalPlayer(owner) && isHumansTurn()) {
            spreadTheCardsForLocalPlayer();
        } else {
            rearrangeCardsForPlayer(owner);
        }
        for (std::size_t i = 0; i < sprites->count(); ++i) {
            auto* sprite = sprites->objectAtIndexAs<QVUICardLayer>(i);
            const engine::Vec2 to = sprite->getPosition();
            const float turn = sprite->getRotation() - turnedFrom[i];
            sprite->setPosition(from[i]);
            sprite->setRotation(turnedFrom[i]);
            const float seconds = kHandsFlightSeconds / gameSpeed();
            engine::FiniteTimeAction* flight =
                engine::Spawn::create({engine::MoveTo::create(seconds, to), engine::RotateBy::create(seconds, turn)});
            if (i == 0) {
                // Landed, the hand is laid out as the turn then stands: it may have moved on meanwhile.
                engine::RefPtr<QVCString> held(owner);
                flight = engine::Sequence::create({flight, engine::CallFunc::create([this, held] {
                                                       if (isLocalPlayer(held.get()) && isHumansTurn()) {
                                                           spreadTheCardsForLocalPlayer();
                                                       } else {
                                                           rearrangeCardsForPlayer(held.get());
                                                       }
                                                   })});
            }
            sprite->runAction(flight)->setTag(kHandsFlightActionTag);
        }
    }
    if (isHumansTurn()) highlightValidCards();
}
