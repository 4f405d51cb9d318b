// The keyboard's focus, pressed through the touch dispatcher.
#include "drive/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "drive/FocusReport.h"
#include "drive/FocusRing.h"
#include "drive/FocusTargets.h"
#include "drive/SelfPlayingSeat.h"
#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/ScreenLayers.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "ui/QVUIGameButton.h"

namespace {

using engine::Key;
using Table = QVUILSinglePlayerGameLayer;

// Over everything a screen shows, its overlays too.
constexpr int kRingZ = 1 << 20;
// Asked before every handler of the game (they all use 0), so that it sees each touch begin.
constexpr int kWatchPriority = std::numeric_limits<int>::min();
// An arrow prefers what lies straight ahead: a step aside counts this many steps forward.
constexpr float kAsideWeight = 2.0f;

// The position in the list, or -1 for a node that is not in it; null gives -1 too, as the target
// lists hold no null.
int indexOf(const std::vector<engine::Node*>& nodes, const engine::Node* node) {
    const auto at = std::find(nodes.begin(), nodes.end(), node);
    return at == nodes.end() ? -1 : static_cast<int>(at - nodes.begin());
}

// World y grows upwards, so Up is positive. Down is the default, so callers must pass arrows only.
engine::Vec2 directionOf(Key arrow) {
    switch (arrow) {
    case Key::Left: return {-1.0f, 0.0f};
    case Key::Right: return {1.0f, 0.0f};
    case Key::Up: return {0.0f, 1.0f};
    default: return {0.0f, -1.0f};
    }
}

// The keys a player holds to walk the focus on; the others act once however long they are held.
bool walksTheFocus(Key key) {
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: return true;
    default: return false;
    }
}

// Counts from zero to index the colours directly; -1 marks any other key.
int digitOf(Key key) {
    switch (key) {
    case Key::Digit1: return 0;
    case Key::Digit2: return 1;
    case Key::Digit3: return 2;
    case Key::Digit4: return 3;
    default: return -1;
    }
}

}  // namespace

KeyboardFocus::KeyboardFocus() = default;

KeyboardFocus::~KeyboardFocus() {
    engine::KeypadDispatcher& keys = engine::Director::shared().keypadDispatcher();
    // Another listener may have been installed since; only our own entry is cleared.
    if (keys.keyListener() == this) keys.setKeyListener(nullptr);
    if (ring_) ring_->removeFromParentAndCleanup(true);
}

void KeyboardFocus::install() {
    engine::Director& director = engine::Director::shared();
    director.keypadDispatcher().setKeyListener(this);
    director.touchDispatcher().addTargetedHandler(this, kWatchPriority, false);
}

// focused_ is kept while the ring is hidden or its node cannot be pressed, so it must not be
// handed out without these checks.
engine::Node* KeyboardFocus::focused() const {
    return shown_ && canBePressedNow(focused_.get()) ? focused_.get() : nullptr;
}

bool KeyboardFocus::onTouchBegan(engine::Touch*) {
    // The focus's own gestures come through the same dispatcher and arrive here as well; without
    // this flag each press by key would hide the ring. A real touch leaves focused_ alone, so the
    // next key can show the ring where it was.
    if (pressing_) return false;
    shown_ = false;
    if (ring_) ring_->setVisible(false);
    return false;
}

bool KeyboardFocus::onKey(Key key, engine::KeyStroke stroke) {
    const bool taken = answer(key, stroke);
    if (taken) {
        // Logged after the key has acted, so that the line shows the new focus; keys that are not
        // taken leave no line.
        ENGINE_LOG("%s", focusReport(key, stroke, focused(), engine::Director::shared().getRunningScene()).c_str());
    }
    return taken;
}

// The targets are collected afresh for every key, since the screen may have changed since the last
// one. The table has the first say, and what it does not take falls through to the keys common to
// all screens.
bool KeyboardFocus::answer(Key key, engine::KeyStroke stroke) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    const FocusTargets targets = focusTargetsOn(scene);
    // From here on there is at least one target, which showFocus() and moveInOrder() rely on: they
    // take the first element and divide by the count.
    if (targets.empty()) return false;
    // Taken, so that a held Enter is not read as anything else either.
    if (stroke == engine::KeyStroke::Repeat && !walksTheFocus(key)) return true;
    if (layerOf<Table>(scene) && tableKey(key, stroke, targets)) return true;
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
        if (showFocus(targets)) moveInOrder(targets, key == Key::Tab ? 1 : -1);
        return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
        if (showFocus(targets)) moveToward(targets, key);
        return true;
    case Key::Enter:
    case Key::Space:
        // As with the walking keys, the first Enter only shows the ring, so nothing is pressed
        // that the player has not seen framed.
        if (showFocus(targets)) press(focused_.get());
        return true;
    default:
        return false;
    }
}

// False hands the key on to the general handling in answer(): Down without a pile to draw from, or
// Left without cards, then walks the focus as on any other screen.
bool KeyboardFocus::tableKey(Key key, engine::KeyStroke stroke, const FocusTargets& targets) {
    Table* table = layerOf<Table>(engine::Director::shared().getRunningScene());
    const TableMoves moves = movesOn(table);
    if (const int digit = digitOf(key); digit >= 0) {
        // A digit is taken even when the chooser is closed; the list is then empty and nothing
        // happens.
        if (digit < static_cast<int>(targets.colours.size())) tapIfThere(targets.colours[static_cast<std::size_t>(digit)]);
        return true;
    }
    switch (key) {
    // A draw owed is taken as the pile is drawn from.
    case Key::D: tapIfThere(moves.take ? moves.take : static_cast<engine::Node*>(moves.pile)); return true;
    case Key::P: tapIfThere(moves.pass); return true;
    // Held, Down only walks: one draw per press.
    case Key::Down:
        // For a repeat the tap is never reached, and with nothing to draw tapIfThere() gives
        // false; either way Down goes on to walk.
        return stroke == engine::KeyStroke::Press && tapIfThere(moves.take ? moves.take : static_cast<engine::Node*>(moves.pile));
    case Key::H: {
        // Later choices overrule earlier ones: pile, then pass button, then a draw owed, and last
        // the computer's card if it is among the cards that take touches.
        engine::Node* hint = moves.pass ? static_cast<engine::Node*>(moves.pass) : moves.pile;
        if (moves.take) hint = moves.take;
        if (const QVCCardInfo* card = table->isHumanToMove() ? table->hardComputersCard() : nullptr) {
            for (engine::Node* node : targets.cards)
                if (static_cast<QVUICardLayer*>(node)->cardInfo == card) hint = node;
        }
        // The moves and the targets are gathered separately, so the hint must also be a target
        // before the focus may rest on it.
        if (hint && indexOf(targets.inOrder(), hint) >= 0) {
            // The result is ignored on purpose: H goes to the hint even when the ring was hidden.
            showFocus(targets);
            focusOn(hint, targets);
        }
        return true;
    }
    case Key::Left:
    case Key::Right: {
        const std::vector<engine::Node*>& hand = targets.cards;
        if (hand.empty()) return false;
        if (!showFocus(targets)) return true;
        const int at = indexOf(hand, focused_.get());
        const int last = static_cast<int>(hand.size()) - 1;
        // Coming from outside the hand, Right enters at the first card and Left at the last.
        // Inside it the ends hold: in a hand of five, Right on index 4 stays on 4, unlike Tab,
        // which wraps.
        int next = key == Key::Right ? 0 : last;
        if (at >= 0) next = std::clamp(at + (key == Key::Right ? 1 : -1), 0, last);
        focusOn(hand[static_cast<std::size_t>(next)], targets);
        return true;
    }
    default:
        return false;
    }
}

// Returns whether the focus was already showing on a valid target, which is the callers' leave to
// move or press. Needs a running scene and at least one target.
bool KeyboardFocus::showFocus(const FocusTargets& targets) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!ring_) ring_ = FocusRing::create();
    // After a change of scene the ring still hangs on the old one, or on none; ring_ holds a
    // reference, so it survives being moved over.
    if (ring_ && ring_->getParent() != scene) {
        ring_->removeFromParentAndCleanup(true);
        scene->addChild(ring_.get(), kRingZ);
    }
    if (ring_) ring_->setVisible(true);

    const std::vector<engine::Node*> all = targets.inOrder();
    const bool showing = shown_ && indexOf(all, focused_.get()) >= 0;
    shown_ = true;
    if (!showing) {
        engine::Node* next = all.front();
        if (indexOf(all, focused_.get()) >= 0) {
            next = focused_.get();  // hidden by a touch, and still there
        } else if (handIndex_ >= 0 && !targets.cards.empty()) {
            // With the card at index 2 of five played, the focus goes to index 2 of the remaining
            // four, the card that closed the gap; after index 4 it goes to 3, the new last one.
            next = targets.cards[std::min(static_cast<std::size_t>(handIndex_), targets.cards.size() - 1)];
        }
        focusOn(next, targets);
    }
    return showing;
}

// The one place that sets the focus, so node, hand index and ring stay in step. For a node outside
// the hand the index becomes -1, and losing that node later does not send the focus into the hand.
void KeyboardFocus::focusOn(engine::Node* node, const FocusTargets& targets) {
    focused_ = node;
    handIndex_ = indexOf(targets.cards, node);
    if (ring_) ring_->follow(node);
}

void KeyboardFocus::moveInOrder(const FocusTargets& targets, int step) {
    const std::vector<engine::Node*> all = targets.inOrder();
    const int count = static_cast<int>(all.size());
    const int at = std::max(indexOf(all, focused_.get()), 0);
    // Adding the count keeps the remainder from going negative: of five nodes, a step back from 0
    // gives (0 - 1 + 5) % 5 = 4.
    focusOn(all[static_cast<std::size_t>((at + step + count) % count)], targets);
}

void KeyboardFocus::moveToward(const FocusTargets& targets, Key arrow) {
    const engine::Vec2 direction = directionOf(arrow);
    const engine::Vec2 from = focused_->worldCentre();
    engine::Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Node* node : targets.inOrder()) {
        const engine::Vec2 offset = node->worldCentre() - from;
        // The dot product is the distance along the arrow, the cross product the distance off its
        // line. With the weight of 2, a node 100 ahead and 10 aside scores 120 and beats one 60
        // ahead and 40 aside, which scores 140.
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        const float aside = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // Nodes beside or behind are no candidates; if none is left the focus stays where it is,
        // without wrapping.
        if (node == focused_.get() || ahead < 1.0f) continue;
        const float score = ahead + kAsideWeight * aside;
        if (score < bestScore) {
            bestScore = score;
            best = node;
        }
    }
    if (best) focusOn(best, targets);
}

// The gesture may change the screen, so the plain pointers in the targets must not be used after
// it; the callers return straight away.
void KeyboardFocus::press(engine::Node* node) {
    Table* table = layerOf<Table>(engine::Director::shared().getRunningScene());
    const auto* card = dynamic_cast<const QVUICardLayer*>(node);
    const Gesture gesture = card && table ? SelfPlayingSeat::drag(table, card) : Gesture::tap(Gesture::Move::None, node, 0.0f);
    pressing_ = true;
    gesture.playNow();
    pressing_ = false;
}

// The result tells tableKey() whether Down was used for a draw or is still free to walk.
bool KeyboardFocus::tapIfThere(engine::Node* node) {
    if (!node) return false;
    press(node);
    return true;
}
