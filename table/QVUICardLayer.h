// One card on the table: face up in the human's hand or on the discard pile, or face down in a
// computer's hand. The human drags a playable card of their own and drops it on the direction
// indicator to play it; the card can also be dimmed, flipped face up and recoloured.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/TouchHandler.h"
#include "table/CardSpriteProtocol.h"
#include "ui/QVUIObject.h"

class QVCCardInfo;

class QVUICardLayer : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr int kFaceTag = 10;
    static constexpr int kValueTag = 20;
    static constexpr int kOutlineTag = 30;
    static constexpr int kDropTargetTag = 29;  // the direction indicator, a sibling of the card
    static constexpr int kDroppedZOrder = 150;
    static constexpr std::uint8_t kDimmedOpacity = 200;
    static constexpr std::uint8_t kUndimmedOpacity = 250;
    static constexpr int kShakeActionTag = 7;
    static constexpr float kShakeSeconds = 0.3f;
    // A second tap on the same card within this time plays it, when a double tap plays.
    static constexpr float kDoubleTapSeconds = 0.4f;
    static constexpr int kSecondTapActionTag = 8;

    // Face up. With enableTouch the card is registered for touches (priority 0, swallowing).
    static QVUICardLayer* create(QVCCardInfo* card, bool enableTouch, CardSpriteProtocol* delegate);
    // Face down, never touchable.
    static QVUICardLayer* createFaceDown(QVCCardInfo* card, CardSpriteProtocol* delegate);

    // Face up; wild, draw four and twister show their black face. Size and registration stay.
    void flipCardViewToCardValue();
    // The face of the card's current colour, then one turn forward and one back over 2.0 s.
    void updateCardImage();
    void dimTheCard(bool dim);
    // The strong marking of the human's turn: a playable card outlined brightly, one that cannot
    // be played darkened; none takes either away. The table lowers one that cannot.
    enum class Marking { None, Playable, NotPlayable };
    void mark(Marking marking);
    Marking marking() const { return marking_; }
    void sendDelegateMsgToPlayCard();
    // A brief shake from side to side where the card lies, ending where it began: this card cannot
    // be played now. With backIntoHand the owner then puts it back among the hand's cards.
    void shake(bool backIntoHand);
    // True when the card's picture, turned as it lies, covers the point (in the parent's space).
    bool showsPoint(engine::Vec2 pointInParent) const;
    // A point, in world space, where a finger reaches this card: on its picture and under no
    // touchable card drawn over it (a fanned hand's cards overlap); its centre when it is
    // covered everywhere.
    engine::Vec2 reachablePoint() const;

    // How many drags of a card have begun since the process started (main thread only).
    static std::uint64_t dragsBegun() { return dragsBegun_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    QVCCardInfo* cardInfo = nullptr;          // not owned: the table's card model keeps it alive
    CardSpriteProtocol* delegate = nullptr;   // not owned
    bool isTouchEnabled = false;              // made touchable and still in a hand
    engine::Vec2 touchBeganPoint;             // where the current touch began, in the parent's space

protected:
    ~QVUICardLayer() override = default;
    bool initWithCardInfo(QVCCardInfo* card, bool enableTouch, CardSpriteProtocol* delegate);
    bool initWithCardInfoforOtherPlayers(QVCCardInfo* card, CardSpriteProtocol* delegate);

private:
    // The serial of the last touch a card answered (main thread only, as every touch).
    static inline std::uint64_t lastTouchAnswered_ = 0;
    static inline std::uint64_t dragsBegun_ = 0;
    // The serial of the last tap on any card of the hand (main thread only).
    static inline std::uint64_t lastTap_ = 0;
    Marking marking_ = Marking::None;
    bool strayed_ = false;        // the finger went beyond a tap's reach since it took the card
    std::uint64_t firstTap_ = 0;  // the tap that made this card the choice, while a second may follow
    // Logs "<what> refused: card <index>, <why>" at debug level; false, for the touch it refuses.
    bool refuse(const char* what, const char* why) const;
    // The finger is near where it began.
    bool isNearItsStart(const engine::Touch* touch) const;
    // A tap when a tap plays: the card is played, or refused with a shake; under a double tap a
    // first tap only raises it as the choice.
    void endTap(const engine::Touch* touch);
    // Under a double tap: this tap follows this card's first soon enough, with no tap between.
    bool isSecondTap(const engine::Touch* touch);
    // Onto the pile: out of touch, in the middle of the table, and the table told.
    void playFromTheHand();
    // True when a touchable card drawn over this one shows the point (in the parent's space).
    bool isCoveredAt(engine::Vec2 point) const;
    // The face (of the given frame) and the value picture, both centred on the face's frame.
    void addFaceAndValue(const std::string& faceFrame);
    void addFace(const std::string& frame);
};
