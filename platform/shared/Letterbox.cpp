// Fitting the game's picture into the window.
#include "platform/shared/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox fitLetterbox(engine::Size game, engine::Size window) {
    if (game.width <= 0.0f || game.height <= 0.0f || window.width <= 0.0f || window.height <= 0.0f) return {};
    const float scale = std::min(window.width / game.width, window.height / game.height);
    // Never left of or above the window, where rounding could push a picture that fills it.
    const auto margin = [](float room, float used) { return std::max(0.0f, std::floor((room - used) / 2.0f)); };
    const engine::Vec2 origin(margin(window.width, game.width * scale), margin(window.height, game.height * scale));
    return Letterbox{scale, origin};
}

}  // namespace platform
