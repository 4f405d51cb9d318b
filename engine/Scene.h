// The root of what the director shows: a window-sized node with no parent.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    // Window-sized, anchored at its centre (ignored for the position), so a transition scales it
    // about the middle of the window.
    bool init() override;

protected:
    ~Scene() override;
};

}  // namespace engine
