// One finger on the screen, from its beginning to its end or cancellation. Locations are in the
// engine's points (origin bottom left); the view's own coordinates (origin top left) are kept too.
#pragma once

#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    // Unique to this touch among all touches of the process, in the order they began: lets
    // handlers that see one beginning one after another tell whether one of them took it.
    std::uint64_t getSerial() const { return serial_; }

private:
    friend class TouchDispatcher;
    Touch(int id, std::uint64_t serial, Vec2 inView, Vec2 location)
        : id_(id), serial_(serial), locationInView_(inView), previousInView_(inView),
          location_(location), previous_(location), start_(location) {}
    void moveTo(Vec2 inView, Vec2 location) {
        previousInView_ = locationInView_;
        previous_ = location_;
        locationInView_ = inView;
        location_ = location;
    }

    int id_;
    std::uint64_t serial_;
    Vec2 locationInView_;
    Vec2 previousInView_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
