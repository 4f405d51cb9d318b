// A game with no window: the shared director at a chosen window size, a fake clock that steps
// frames, touches injected at engine points, and look-up of nodes by a path of tags. Its
// destructor ends the director and drains the pool, so every test starts and ends clean.
#pragma once

#include <initializer_list>

#include "engine/Director.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testsupport {

class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit HeadlessGame(engine::Size window = {480.0f, 320.0f});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Director& director() { return engine::Director::shared(); }

    // Runs a new empty scene (or the given one) as the first scene and returns it.
    engine::Scene* runScene(engine::Scene* scene = nullptr);
    engine::Scene* runningScene() const;

    // The fake clock: frames of dt seconds through the director's whole frame.
    void step(int frames = 1, float dt = kFrame);
    // Frames of 1/60 s until at least `seconds` have passed; returns the frames stepped.
    int stepSeconds(float seconds);
    double elapsed() const { return elapsed_; }

    // Touches at engine points (origin bottom left); they reach the dispatcher in view
    // coordinates, as the backend sends them.
    void touchBegan(engine::Vec2 point, int id = 0);
    void touchMoved(engine::Vec2 point, int id = 0);
    void touchEnded(engine::Vec2 point, int id = 0);
    void touchCancelled(engine::Vec2 point, int id = 0);
    // Began and ended at the same point, without a frame between.
    void tap(engine::Vec2 point, int id = 0);

    // Follows the tags child by child from the root (the running scene by default); null when a
    // tag is missing on the way.
    engine::Node* find(std::initializer_list<int> tagPath, engine::Node* root = nullptr) const;

private:
    engine::Vec2 toView(engine::Vec2 point) const;
    double elapsed_ = 0.0;
};

}  // namespace testsupport
