// The touch dispatcher of the running game, which every widget and screen registers with and
// leaves: one short name for the long way to it.
#pragma once

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

inline engine::TouchDispatcher& touches() { return engine::Director::shared().touchDispatcher(); }
