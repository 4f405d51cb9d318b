// The art a run loaded, forgotten: every sprite frame and texture, and the device profile that
// chose the family, so that the next run (of another window size, maybe) loads its own.
#pragma once

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "services/QVCGameUtils.h"

namespace testsupport {

inline void forgetTheArt() {
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    QVCGameUtils::resetInstanceForTesting();
}

}  // namespace testsupport
