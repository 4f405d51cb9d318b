// Sheet loading, frame look-up and the parsing of the sheet's geometry texts.
#include "engine/SpriteFrameCache.h"

#include <charconv>
#include <cmath>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/TextureCache.h"
#include "engine/core/Value.h"

namespace engine {

namespace sheet {

namespace {

// Loads sprite sheets into a map from name to frame and parses the brace texts that hold their
// geometry. A load resolves the path, reads the property list, fetches the picture, then turns
// each entry into a frame through readFrame, which uses the parsers built on Cursor. frames_
// answers look-ups, while sheets_ records which frames each resolved path added, so a sheet loads
// once and can be removed on its own. A failure of the whole sheet returns before either map
// changes; a bad entry loses only itself.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // On a mismatch only blanks are consumed, so the caller may go on to try something else at the
    // same place.
    bool take(char c) {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    std::optional<float> number() {
        skipBlanks();
        float value = 0.0f;
        const char* begin = text_.data() + at_;
        auto [end, error] = floattext::read(begin, text_.data() + text_.size(), value);
        // NaN must be stopped here: comparisons such as width <= 0 are false for it, so it would
        // pass the range checks in readFrame.
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        at_ += static_cast<std::size_t>(end - begin);
        return value;
    }

    // "{a,b}"
    bool pair(float* a, float* b) {
        // The outputs are written only after the closing brace is found, so a failed pair leaves
        // both as they were.
        if (!take('{')) return false;
        std::optional<float> first = number();
        if (!first || !take(',')) return false;
        std::optional<float> second = number();
        if (!second || !take('}')) return false;
        *a = *first;
        *b = *second;
        return true;
    }

    // Lets the parsers refuse trailing text: "{1,2} " passes, "{1,2}x" does not.
    bool atEnd() {
        skipBlanks();
        return at_ == text_.size();
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' ||
                                      text_[at_] == '\r'))
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<Vec2> parsePoint(std::string_view text) {
    Cursor cursor(text);
    Vec2 point;
    if (!cursor.pair(&point.x, &point.y) || !cursor.atEnd()) return std::nullopt;
    return point;
}

std::optional<Size> parseSize(std::string_view text) {
    Cursor cursor(text);
    Size size;
    if (!cursor.pair(&size.width, &size.height) || !cursor.atEnd()) return std::nullopt;
    return size;
}

std::optional<Rect> parseRect(std::string_view text) {
    Cursor cursor(text);
    Rect rect;
    // "{{2,3},{40,50}}" is read as the outer brace, origin (2,3), a comma, size 40 x 50 and the
    // outer closing brace. The first step that fails ends the chain.
    if (!cursor.take('{') || !cursor.pair(&rect.origin.x, &rect.origin.y) || !cursor.take(',') ||
        !cursor.pair(&rect.size.width, &rect.size.height) || !cursor.take('}') || !cursor.atEnd())
        return std::nullopt;
    return rect;
}

}  // namespace sheet

namespace {

// Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and "a.plist"
// gives the empty text.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string defaultPictureName(const std::string& plistPath) {
    std::string name = plistPath.substr(folderOf(plistPath).size());
    constexpr std::string_view kSuffix = ".plist";
    // Only a name longer than the suffix is cut, so something is left before ".png": "a.plist"
    // becomes "a.png", while a name without the suffix just gains ".png".
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
    return name + ".png";
}

// Why a frame entry cannot be used, or null; fills `frame` when it can.
const char* readFrame(const Dictionary& entry, Texture2D* texture, SpriteFrame** frame) {
    String* rectText = entry.stringForKey("frame");
    if (!rectText) return "no \"frame\" text";
    std::optional<Rect> rect = sheet::parseRect(rectText->text());
    if (!rect) return "malformed \"frame\"";
    if (rect->size.width <= 0.0f || rect->size.height <= 0.0f) return "\"frame\" size not positive";

    bool rotated = false;
    // Presence is tested apart from the text, so that a missing optional entry keeps its default
    // while one of the wrong kind rejects the frame.
    if (entry.objectForKey("rotated")) {
        String* text = entry.stringForKey("rotated");
        if (!text) return "malformed \"rotated\"";
        rotated = text->boolValue();
    }
    Vec2 offset;
    if (entry.objectForKey("offset")) {
        String* text = entry.stringForKey("offset");
        std::optional<Vec2> parsed = text ? sheet::parsePoint(text->text()) : std::nullopt;
        if (!parsed) return "malformed \"offset\"";
        offset = *parsed;
    }
    // Without "sourceSize" the picture counts as untrimmed.
    Size original = rect->size;
    if (entry.objectForKey("sourceSize")) {
        String* text = entry.stringForKey("sourceSize");
        std::optional<Size> parsed = text ? sheet::parseSize(text->text()) : std::nullopt;
        if (!parsed) return "malformed \"sourceSize\"";
        if (parsed->width <= 0.0f || parsed->height <= 0.0f) return "\"sourceSize\" not positive";
        original = *parsed;
    }

    // A turned picture swaps its sides in the texture: a 40 x 20 frame at (100,0) covers 20 x 40
    // there, so the picture must be at least 120 wide and 40 high. An area that just touches the
    // edge is accepted.
    float coveredWide = rotated ? rect->size.height : rect->size.width;
    float coveredHigh = rotated ? rect->size.width : rect->size.height;
    Size picture = texture->contentSize();
    if (rect->origin.x < 0.0f || rect->origin.y < 0.0f || rect->origin.x + coveredWide > picture.width ||
        rect->origin.y + coveredHigh > picture.height)
        return "area outside the picture";

    *frame = SpriteFrame::create(texture, *rect, rotated, offset, original);
    return nullptr;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Built on the first call; later calls return the same object.
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistName) {
    std::string plistPath = resolveAssetPath(plistName);
    if (plistPath.empty()) {
        ENGINE_LOG_ERROR("SpriteFrameCache: sheet not found: %.*s", static_cast<int>(plistName.size()),
                         plistName.data());
        return false;
    }
    // The key is the resolved path, so different names that resolve to the same path count as one
    // sheet.
    if (sheets_.count(plistPath)) return true;

    Dictionary* root = plist::readDictionaryFromFile(plistPath);
    Dictionary* frames = root ? root->dictionaryForKey("frames") : nullptr;
    if (!frames) {
        ENGINE_LOG_ERROR("SpriteFrameCache: %s: no \"frames\" dictionary", plistPath.c_str());
        return false;
    }

    std::string pictureName = defaultPictureName(plistPath);
    Dictionary* metadata = root->dictionaryForKey("metadata");
    // The default name stands when either the metadata or the entry is absent.
    if (String* named = metadata ? metadata->stringForKey("textureFileName") : nullptr) {
        // A plain name: the picture lies beside its sheet, never elsewhere.
        if (named->text().empty() || named->text().find('/') != std::string::npos) {
            ENGINE_LOG_ERROR("SpriteFrameCache: %s: \"textureFileName\" is not a plain file name: %s",
                             plistPath.c_str(), named->c_str());
            return false;
        }
        pictureName = named->text();
    }
    Texture2D* texture = TextureCache::shared().addImage(folderOf(plistPath) + pictureName);
    if (!texture) {
        ENGINE_LOG_ERROR("SpriteFrameCache: %s: picture %s not loaded", plistPath.c_str(), pictureName.c_str());
        return false;
    }
    if (String* sizeText = metadata ? metadata->stringForKey("size") : nullptr) {
        std::optional<Size> declared = sheet::parseSize(sizeText->text());
        // A mismatch only warns, since the bounds checks in readFrame use the real texture's size
        // and not the declared one.
        if (!declared || *declared != texture->contentSize())
            ENGINE_LOG_WARNING("SpriteFrameCache: %s: \"size\" %s does not match the picture (%ux%u)",
                               plistPath.c_str(), sizeText->c_str(), texture->pixelsWide(), texture->pixelsHigh());
    }

    // The record is created only now, past every failure return, so a sheet that failed can be
    // tried again. The reference stays valid because std::map does not move its elements. A sheet
    // whose entries are all skipped still counts as loaded.
    std::vector<SheetFrame>& added = sheets_[plistPath];
    addFramesFromDictionary(*frames, texture, plistPath, &added);
    return true;
}

void SpriteFrameCache::addFramesFromDictionary(const Dictionary& frames, Texture2D* texture,
                                               const std::string& sheetPath, std::vector<SheetFrame>* added) {
    for (const auto& [name, value] : frames.entries()) {
        Dictionary* entry = frames.dictionaryForKey(name);
        SpriteFrame* frame = nullptr;
        // A null fault means readFrame has filled frame, so past the check below it can be stored.
        const char* fault = entry ? readFrame(*entry, texture, &frame) : "entry is not a dictionary";
        if (fault) {
            ENGINE_LOG_ERROR("SpriteFrameCache: %s: frame %s skipped: %s", sheetPath.c_str(), name.c_str(), fault);
            continue;
        }
        if (frames_.count(name)) {
            ENGINE_LOG_WARNING("SpriteFrameCache: %s: frame %s already loaded, kept the first", sheetPath.c_str(),
                               name.c_str());
            continue;
        }
        frames_.emplace(name, frame);
        // Only frames that really went in are recorded. A name skipped as a duplicate is not, so
        // removing this sheet leaves the earlier owner's frame in place.
        added->push_back({name, frame});
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
    if (!frame) {
        ENGINE_LOG_ERROR("SpriteFrameCache: no frame given for %.*s", static_cast<int>(name.size()), name.data());
        return;
    }
    auto found = frames_.find(name);
    // sheets_ is left alone on a replacement: its record still points to the old frame, which is
    // how removeSpriteFramesFromFile knows the name has changed hands.
    if (found != frames_.end()) found->second = frame;
    else frames_.emplace(std::string(name), frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        ENGINE_LOG_ERROR("SpriteFrameCache: frame not found: %.*s", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    return found->second.get();
}

Array* SpriteFrameCache::frameNames() const {
    Array* names = Array::create();
    // The names come out sorted because std::map iterates in key order.
    for (const auto& entry : frames_) names->addObject(String::create(entry.first));
    return names;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // The sheet records must go too, or addSpriteFramesWithFile would take the sheets as loaded
    // and add nothing.
    sheets_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plistName) {
    std::string plistPath = resolveAssetPath(plistName);
    // A name that does not resolve gives an empty path, which is never a key because loading
    // rejects it, so the call does nothing.
    auto sheet = sheets_.find(plistPath);
    if (sheet == sheets_.end()) return;
    for (const SheetFrame& added : sheet->second) {
        auto found = frames_.find(added.name);
        // The name alone is not enough: if addSpriteFrame has since put another frame under it,
        // the pointers differ and the newer frame stays.
        if (found != frames_.end() && found->second.get() == added.frame.get()) frames_.erase(found);
    }
    sheets_.erase(sheet);
}

}  // namespace engine
