// Shelf packing and the sheet's property list.
#include "tools/assetgen/SheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace assetgen {

namespace {

// Also the margin along all four borders of the sheet, not just the space between frames.
constexpr int kGap = 2;

// Runs the layout once and returns the sheet height it needs, margins included. With a null
// `placed` it only measures, so pack can try widths with the same code that later records the
// positions.
int shelfHeight(const std::vector<NamedImage>& frames, const std::vector<std::size_t>& order, int width,
                std::vector<PlacedFrame>* placed) {
    int x = kGap, y = kGap, shelf = 0;
    for (std::size_t i : order) {
        const Image& img = frames[i].image;
        // The `x > kGap` test stops the first frame of a shelf from wrapping, which would leave an
        // empty shelf behind.
        if (x + img.width + kGap > width && x > kGap) {
            y += shelf + kGap;
            x = kGap;
            shelf = 0;
        }
        if (placed) placed->push_back({frames[i].name, x, y, img.width, img.height});
        x += img.width + kGap;
        shelf = std::max(shelf, img.height);
    }
    return y + shelf + kGap;
}

}  // namespace

std::vector<PlacedFrame> pack(const std::vector<NamedImage>& frames, int* sheetWidth, int* sheetHeight) {
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // With the tallest first, a shelf's first frame sets its height. Names break ties, so distinct
    // names give the same layout whatever the input order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Image& ia = frames[a].image;
        const Image& ib = frames[b].image;
        if (ia.height != ib.height) return ia.height > ib.height;
        return frames[a].name < frames[b].name;
    });
    int widest = 0;
    for (const NamedImage& f : frames) widest = std::max(widest, f.image.width);
    // Doubles until the widest frame fits with both margins, then until the height no longer
    // exceeds the width; only this second search stops at 8192. Two 50 x 50 frames need height 106
    // at width 64, so they get a sheet 128 wide and 54 high: the height is not rounded up.
    int width = 64;
    while (width < widest + 2 * kGap) width *= 2;
    while (shelfHeight(frames, order, width, nullptr) > width && width < 8192) width *= 2;
    std::vector<PlacedFrame> placed;
    *sheetHeight = shelfHeight(frames, order, width, &placed);
    *sheetWidth = width;
    return placed;
}

// Works in one pass over the source, so the ampersands it adds are not escaped again.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

bool writeSheet(const std::string& folder, const std::string& base, const std::vector<NamedImage>& frames) {
    int width = 0, height = 0;
    std::vector<PlacedFrame> placed = pack(frames, &width, &height);
    Image sheet(width, height);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedFrame& p = placed[i];
        // A placement carries only the name, so the pixels are found by it. Names must be unique,
        // as the first match wins.
        auto source = std::find_if(frames.begin(), frames.end(), [&](const NamedImage& f) { return f.name == p.name; });
        copyInto(sheet, source->image, p.x, p.y);
    }
    if (!writePng(sheet, folder + "/" + base + ".png")) return false;

    // Sorted only now that the pixels are copied; the list then follows the names, not the packing
    // order.
    std::sort(placed.begin(), placed.end(), [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PlacedFrame& p : placed) {
        xml << "    <key>" << xmlEscape(p.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << p.x << ',' << p.y << "},{" << p.width << ',' << p.height
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceSize</key><string>{" << p.width << ',' << p.height << "}</string>\n"
            << "    </dict>\n";
    }
    xml << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>size</key><string>{" << width << ',' << height << "}</string>\n"
        << "    <key>textureFileName</key><string>" << xmlEscape(base) << ".png</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    std::string path = folder + "/" + base + ".plist";
    // Binary mode keeps the line ends as written on every platform.
    std::ofstream out(path, std::ios::binary);
    out << xml.str();
    // A failed open is caught here too, since the stream is then already in a failed state.
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
