// The retaining text-keyed dictionary.
#include "engine/core/Dictionary.h"

#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/Value.h"

namespace engine {

// Keeps Ref objects under text keys in an ordered map whose RefPtr values hold the references. The
// typed look-ups go through objectForKey and narrow its result with dynamic_cast, so a missing key
// and a value of another type both give null.
Dictionary* Dictionary::create() { return makeAutoreleased<Dictionary>(); }

Ref* Dictionary::objectForKey(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

String* Dictionary::stringForKey(std::string_view key) const {
    return dynamic_cast<String*>(objectForKey(key));
}

Dictionary* Dictionary::dictionaryForKey(std::string_view key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(std::string_view key) const {
    return dynamic_cast<Array*>(objectForKey(key));
}

void Dictionary::setObject(Ref* object, std::string_view key) {
    ENGINE_ASSERT(object != nullptr, "Dictionary cannot hold a null object");
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Only a new key is copied into a std::string; a replacement keeps the stored key.
        entries_.emplace(std::string(key), RefPtr<Ref>(object));
    } else {
        it->second = object;
    }
}

void Dictionary::removeObjectForKey(std::string_view key) {
    auto it = entries_.find(key);
    // Erasing end() is undefined, so a missing key is skipped here.
    if (it != entries_.end()) entries_.erase(it);
}

Array* Dictionary::allKeys() const {
    Array* keys = Array::create();
    for (const auto& entry : entries_) keys->addObject(String::create(entry.first));
    return keys;
}

}  // namespace engine
