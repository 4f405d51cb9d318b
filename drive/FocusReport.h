// The debug line each key the focus answers leaves in the log: the key, where the focus is now
// and, at the table, what the human can do there. It lets a program that drives the game with
// real key events from outside (and a person reading the log) see what the next key will reach.
//
//   keys: H: focus on card 17; the table offers 2 cards, pass
//   keys: Tab (held): focus on button 15
//   keys: Enter: focus on nothing; the table offers nothing
#pragma once

#include <string>

#include "engine/Key.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The line's text for this key and focus (null when none is shown) on the scene.
std::string focusReport(engine::Key key, engine::KeyStroke stroke, const engine::Node* focused, engine::Scene* scene);
