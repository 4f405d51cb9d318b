// The base of the game's non-visual objects: reference counted, with one initialisation hook.
#pragma once

#include "engine/core/Ref.h"

class QVCObject : public engine::Ref {
public:
    virtual bool init() { return true; }

protected:
    QVCObject() = default;
};
