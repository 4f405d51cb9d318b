// The process-wide cache of named sprite frames, filled from sprite sheets.
//
// Sheet format: an XML property list whose root dictionary holds
//
//   "frames"   -> dictionary: frame name -> dictionary
//                   "frame"      = "{{x,y},{w,h}}"  required: the area in the sheet picture, in
//                                                   pixels from its top-left corner; w x h is the
//                                                   picture upright (see "rotated")
//                   "rotated"    = true | false     optional, false: stored turned 90 degrees
//                                                   clockwise, covering h x w pixels from (x,y)
//                   "offset"     = "{x,y}"          optional, {0,0}: centre of the trimmed
//                                                   picture relative to the original's, y up
//                   "sourceSize" = "{w,h}"          optional, the frame's w,h: untrimmed size
//   "metadata" -> dictionary, optional
//                   "textureFileName" = "sheet.png" optional: the sheet picture, in the folder of
//                                                   the property list; by default the property
//                                                   list's name with ".png" for ".plist"
//                   "size"            = "{w,h}"     optional: the picture's pixel size, checked
//                                                   against its header
//
// Numbers are decimal (integers or fractions, optional minus sign and exponent), blanks are
// allowed around them and the braces. "rotated" may be <true/> / <false/> or the texts "true" /
// "false". A frame whose entries do not parse, whose size is not positive or whose area leaves the
// picture is skipped with a log line; the rest of the sheet still loads.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Array;
class Dictionary;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Adds every frame of a sheet, resolved through the file utilities, and loads its picture
    // through the texture cache. False, with a log line, when the property list is missing or has
    // no frames, or the picture cannot be loaded. Loading a sheet again does nothing. A frame
    // name already in the cache keeps its first frame (with a warning).
    bool addSpriteFramesWithFile(std::string_view plistName);
    // Adds one frame under a name, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, std::string_view name);

    // The frame of that name, or null and one log line.
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    bool hasSpriteFrame(std::string_view name) const { return frames_.count(name) != 0; }

    // A new autoreleased array of String: every frame name, sorted.
    Array* frameNames() const;
    std::size_t frameCount() const { return frames_.size(); }

    void removeSpriteFrames();
    // Removes the frames that sheet added; it can then be loaded again.
    void removeSpriteFramesFromFile(std::string_view plistName);

private:
    SpriteFrameCache() = default;
    struct SheetFrame {
        std::string name;
        RefPtr<SpriteFrame> frame;
    };
    void addFramesFromDictionary(const Dictionary& frames, Texture2D* texture, const std::string& sheetPath,
                                 std::vector<SheetFrame>* added);

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    // full path of each loaded sheet -> the frames it added; a name later given another frame no
    // longer belongs to the sheet
    std::map<std::string, std::vector<SheetFrame>, std::less<>> sheets_;
};

// The sheet's texts "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; nothing unless the whole text parses
// to finite numbers.
namespace sheet {
std::optional<Vec2> parsePoint(std::string_view text);
std::optional<Size> parseSize(std::string_view text);
std::optional<Rect> parseRect(std::string_view text);
}  // namespace sheet

}  // namespace engine
