// Reads XML property lists (a <plist> holding a <dict>) into the engine's containers: <dict>
// becomes a Dictionary, <array> an Array, and every leaf an engine::String with its text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Dictionary;

namespace plist {

// Deepest nesting of dictionaries and arrays read; the root dictionary is level 1.
inline constexpr int kMaxDepth = 64;

// Both return a new autoreleased dictionary, never null. Leaves hold: <string> and <date> their
// text, <integer> and <real> their text trimmed, <true/> "1", <false/> "0", <data> its text
// without whitespace. Keys without a value, unknown elements and stray text are skipped; of two
// equal keys the last wins. An unreadable file, malformed XML, a root other than <plist><dict>
// or nesting deeper than kMaxDepth gives an empty dictionary and one error line naming the
// source ("<buffer>" for a buffer) and the reason. When repeatedKeys is given it receives the
// path of every key met again in its dictionary, dictionary keys joined by '/' ("Item5",
// "Item5/cardvalue"): a reader of data that must not be ambiguous can refuse what the last-wins
// rule hides.
Dictionary* readDictionaryFromFile(const std::string& fullPath, std::vector<std::string>* repeatedKeys = nullptr);
Dictionary* readDictionaryFromBuffer(const char* data, std::size_t size,
                                     std::vector<std::string>* repeatedKeys = nullptr);

}  // namespace plist
}  // namespace engine
