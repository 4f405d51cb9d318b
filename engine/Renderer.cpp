// The renderer interface's out-of-line destructors.
#include "engine/Renderer.h"

#include "engine/RendererData.h"

namespace engine {

Renderer::~Renderer() = default;
RendererData::~RendererData() = default;

}  // namespace engine
