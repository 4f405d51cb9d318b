// The renderer interface's out-of-line destructor.
#include "engine/Renderer.h"

namespace engine {

Renderer::~Renderer() = default;

}  // namespace engine
