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
    static QVUITwisterProtection* create();

protected:
    ~QVUITwisterProtection() override = default;
    bool initTwisterMode();

private:
    engine::RefPtr<engine::Animation> badgeAnimation_;  // null when the animation list lacks it
};
