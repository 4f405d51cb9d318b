// What a renderer keeps for one texture or label: its loaded pixels, its rasterised lines. The
// texture or label owns it, so the renderer's resources go exactly when their owner does; a
// renderer that goes first must empty what it handed out.
#pragma once

namespace engine {

class RendererData {
public:
    RendererData() = default;
    virtual ~RendererData();
    RendererData(const RendererData&) = delete;
    RendererData& operator=(const RendererData&) = delete;
};

}  // namespace engine
