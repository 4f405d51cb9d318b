// A reference-counted map from text keys to Ref objects, retaining its values. Keys iterate in
// sorted order so that anything derived from a dictionary is reproducible.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Array;
class String;

class Dictionary : public Ref {
public:
    static Dictionary* create();

    std::size_t count() const { return entries_.size(); }
    // The value for the key, or null.
    Ref* objectForKey(std::string_view key) const;
    // Typed look-ups: null when the key is missing or holds another kind of value.
    String* stringForKey(std::string_view key) const;
    Dictionary* dictionaryForKey(std::string_view key) const;
    Array* arrayForKey(std::string_view key) const;

    void setObject(Ref* object, std::string_view key);
    void removeObjectForKey(std::string_view key);
    void removeAllObjects() { entries_.clear(); }

    // A new autoreleased array of String keys, in sorted order.
    Array* allKeys() const;

    const std::map<std::string, RefPtr<Ref>, std::less<>>& entries() const { return entries_; }

protected:
    Dictionary() = default;

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    std::map<std::string, RefPtr<Ref>, std::less<>> entries_;
};

}  // namespace engine
