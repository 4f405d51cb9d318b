// A full-screen node: covers the window from the origin, scales and turns about its centre.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

    // Takes the director's window size as content size; the anchor is the centre, ignored for
    // the position.
    bool init() override;

protected:
    ~Layer() override;
};

}  // namespace engine
