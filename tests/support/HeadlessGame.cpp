// The headless game fixture.
#include "tests/support/HeadlessGame.h"

#include <cmath>

#include "engine/core/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace testsupport {

using engine::Director;
using engine::Vec2;

// The director is shared by the whole process, so whatever an earlier user left running is ended
// before the new window size is set.
HeadlessGame::HeadlessGame(engine::Size window) {
    Director& d = Director::shared();
    d.end();
    d.setWinSize(window);
    d.setAnimationInterval(1.0 / 60.0);
}

HeadlessGame::~HeadlessGame() {
    // The director ends before the caches are emptied, and the pool is drained last so that it
    // also releases what the earlier steps put into it.
    Director::shared().end();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
}

bool HeadlessGame::loadSheets(std::initializer_list<const char*> plistNames) {
    bool all = true;
    // The call stands left of the && so that a sheet that fails doesn't keep the later ones from
    // loading.
    for (const char* name : plistNames) all = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(name) && all;
    return all;
}

engine::Scene* HeadlessGame::runScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    Director::shared().runWithScene(scene);
    return scene;
}

engine::Scene* HeadlessGame::runningScene() const { return Director::shared().getRunningScene(); }

void HeadlessGame::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        Director::shared().mainLoop(dt);
        elapsed_ += dt;
    }
}

int HeadlessGame::stepSeconds(float seconds) {
    // Rounds up to whole frames: 0.5 s gives 30 and 0.51 s gives 31. The small subtraction keeps a
    // quotient that float error pushed just above a whole number from costing an extra frame.
    int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / kFrame - 1e-6));
    step(frames);
    return frames;
}

Vec2 HeadlessGame::toView(Vec2 point) const { return Director::shared().convertToUI(point); }

void HeadlessGame::touchBegan(Vec2 point, int id) { Director::shared().touchDispatcher().touchBegan(id, toView(point)); }
void HeadlessGame::touchMoved(Vec2 point, int id) { Director::shared().touchDispatcher().touchMoved(id, toView(point)); }
void HeadlessGame::touchEnded(Vec2 point, int id) { Director::shared().touchDispatcher().touchEnded(id, toView(point)); }
void HeadlessGame::touchCancelled(Vec2 point, int id) {
    Director::shared().touchDispatcher().touchCancelled(id, toView(point));
}

void HeadlessGame::tap(Vec2 point, int id) {
    touchBegan(point, id);
    touchEnded(point, id);
}

// An empty path gives back the root itself. The null check runs before each descent, so a missing
// tag, or no running scene, ends the walk, while a missing last tag comes back as the null from
// the look-up.
engine::Node* HeadlessGame::find(std::initializer_list<int> tagPath, engine::Node* root) const {
    engine::Node* node = root ? root : runningScene();
    for (int tag : tagPath) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

}  // namespace testsupport
