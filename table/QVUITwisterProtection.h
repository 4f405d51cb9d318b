// The twister-protection badge beside a protected player's seat: a looping animation. Its picture
// is centred on the node's bottom-left corner, not on its centre.
#pragma once

#include "engine/core/RefPtr.h"
#include "ui/QVUIObject.h"

namespace engine {
class Animation;
}

class QVUITwisterProtection : public QVUIObject {
public:
    // A new autoreleased, zero-filled badge, to be initialised.
    static QVUITwisterProtection* create();

    bool initTwisterMode();

protected:
    ~QVUITwisterProtection() override = default;

private:
    engine::RefPtr<engine::Animation> badgeAnimation_;  // null when the animation list lacks it
};
