// The whole game from the keyboard: Tab, Shift+Tab and the arrows move a focus over what a finger
// could press on the screen now (FocusTargets), Enter or Space presses it. A press is exactly what
// a finger does, through the real touch dispatcher: a tap at the node's centre, and for one of the
// human's cards a drag onto the direction indicator, so a card that cannot be played is refused
// as a drop is.
//
// At the table Left and Right move over the hand, D (or Down) draws while the pile is offered
// (or takes a draw owed to the human),
// P passes while the pass button shows, 1 to 4 pick the chooser's colours in its order, and H
// moves the focus to the card the hard computer would play (to the pass button or the pile when
// it would play none).
//
// The focus shows as a ring (FocusRing) from the first key, which only shows it when it is not
// showing yet, and hides at the next touch of a finger or the mouse. A focused node that can no
// longer be pressed gives way: a played card to its neighbour in the hand, anything else to the
// first node of the screen.
#pragma once

#include "engine/Key.h"
#include "engine/TouchHandler.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Node;
}
class FocusRing;
struct FocusTargets;

class KeyboardFocus : public engine::KeyListener, public engine::TouchHandler {
public:
    KeyboardFocus();
    // Takes itself out of the director's dispatchers and its ring out of the scene.
    ~KeyboardFocus() override;
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // Becomes the director's key listener and watches the touches (asked before every other
    // handler, claiming none). The director must have its window size.
    void install();

    // A held key's repeats walk the focus on (Tab, Shift+Tab, the arrows) and do nothing else: a
    // held Enter presses once, a held Down draws once. Each key taken leaves a debug line in the
    // log (FocusReport).
    bool onKey(engine::Key key, engine::KeyStroke stroke) override;
    // A finger's touch hides the ring; the focus's own presses do not.
    bool onTouchBegan(engine::Touch* touch) override;

    // The node the ring frames, null while it is hidden or the node cannot be pressed.
    engine::Node* focused() const;
    // The ring, null without the sheets' bar; it is on the running scene while it shows.
    const FocusRing* ring() const { return ring_.get(); }

private:
    bool answer(engine::Key key, engine::KeyStroke stroke);
    // The focus shown, on a node that can be pressed now: false when the key only showed it.
    bool showFocus(const FocusTargets& targets);
    void focusOn(engine::Node* node, const FocusTargets& targets);
    void moveInOrder(const FocusTargets& targets, int step);
    void moveToward(const FocusTargets& targets, engine::Key arrow);
    void press(engine::Node* node);
    // A tap on a node that may be missing (the pile not offered); false when it is.
    bool tapIfThere(engine::Node* node);
    bool tableKey(engine::Key key, engine::KeyStroke stroke, const FocusTargets& targets);

    engine::RefPtr<engine::Node> focused_;
    int handIndex_ = -1;  // where the focused card lay in the hand, or -1
    bool shown_ = false;
    bool pressing_ = false;  // the focus's own gesture is in the dispatcher
    engine::RefPtr<FocusRing> ring_;
};
