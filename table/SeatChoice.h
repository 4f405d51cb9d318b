// One seat offered as a choice (whose hand a seven takes): a light over the seat's badge that
// pulses, the badge's name lit, and a tap on it picks the seat once. It takes touches from the
// moment it is made until it is picked or leaves the scene, so the keyboard's focus finds it as
// it finds a button.
#pragma once

#include <functional>

#include "engine/TouchHandler.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "table/QVUIPlayerDetails.h"
#include "ui/QVUIObject.h"

class SeatChoice : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr float kPulseSeconds = 0.6f;
    static constexpr float kPulseScale = 1.12f;

    using Picked = std::function<void(PlayerSequence seat)>;

    // Over the badge, as large as it; the badge's name lit until the choice goes.
    static SeatChoice* create(QVUIPlayerDetails* badge, PlayerSequence seat, Picked picked);

    PlayerSequence seat() const { return seat_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

protected:
    ~SeatChoice() override = default;
    bool initOver(QVUIPlayerDetails* badge, PlayerSequence seat, Picked picked);

private:
    void lightName(bool lit);

    engine::RefPtr<QVUIPlayerDetails> badge_;  // a sibling: kept, for its name is put back at the end
    PlayerSequence seat_ = kPlayerSequenceFirst;
    Picked picked_;
};
