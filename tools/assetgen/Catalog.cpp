// The frame list assembled from the painters, and drawing a frame at a family's size.
#include "tools/assetgen/Catalog.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/AssetNames.h"

namespace assetgen {

// Gathers the frames of all painters into one list and renders any of them at a pixel size, given
// directly or derived from a family's scale. Painters work in base units; renderFrame sets the
// transform that maps these to pixels before it calls them. `family` indexes kFamilies unchecked,
// so it must be a valid index.
float familyScale(int family) {
    const names::Family& f = names::kFamilies[static_cast<std::size_t>(family)];
    return std::min(static_cast<float>(f.designWidth) / 480.0f, static_cast<float>(f.designHeight) / 320.0f);
}

int framePixels(float units, int family) {
    return std::max(1, static_cast<int>(std::lround(units * familyScale(family))));
}

std::vector<FrameArt> frameCatalog() {
    std::vector<FrameArt> out;
    addCardFrames(out);
    addTableFrames(out);
    addButtonFrames(out);
    return out;
}

Canvas renderFrame(const FrameArt& art, int pixelWidth, int pixelHeight) {
    Canvas c(pixelWidth, pixelHeight);
    // The axes are scaled separately because each side was rounded by itself. At scale 2.4 a card
    // becomes 115 x 173 pixels, and the painted frame still fills both sides exactly.
    c.setTransform(Affine::scale(static_cast<float>(pixelWidth) / art.width, static_cast<float>(pixelHeight) / art.height));
    art.draw(c);
    return c;
}

Canvas renderFrame(const FrameArt& art, int family) {
    return renderFrame(art, framePixels(art.width, family), framePixels(art.height, family));
}

const FrameArt* findFrame(const std::vector<FrameArt>& catalog, const std::string& name) {
    auto it = std::find_if(catalog.begin(), catalog.end(), [&](const FrameArt& f) { return f.name == name; });
    // Points into `catalog`, so it is valid only while that vector lives and is not resized.
    return it == catalog.end() ? nullptr : &*it;
}

Canvas composeCard(const std::vector<FrameArt>& catalog, const std::string& backgroundFrame,
                   const std::string& valueFrame, int pixelWidth, int pixelHeight) {
    Canvas card(pixelWidth, pixelHeight);
    // An unknown name is skipped without an error: its layer is simply left out.
    if (const FrameArt* bg = findFrame(catalog, backgroundFrame)) {
        Canvas layer = renderFrame(*bg, pixelWidth, pixelHeight);
        card.drawCanvas(layer, Affine());
    }
    if (!valueFrame.empty()) {
        if (const FrameArt* value = findFrame(catalog, valueFrame)) {
            Canvas layer = renderFrame(*value, pixelWidth, pixelHeight);
            card.drawCanvas(layer, Affine());
        }
    }
    return card;
}

}  // namespace assetgen
