// The shared text value of player ids, aliases and card owners. Two of them name the same player
// when their texts are equal, whatever their identity.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rules/QVCObject.h"

class QVCString : public QVCObject {
public:
    // A new autoreleased string.
    static QVCString* create(std::string_view text);

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    // Byte-wise text comparison; a null on either side never matches.
    bool isEqualToString(const QVCString* other) const {
        return other && other->hash_ == hash_ && other->text_ == text_;
    }

protected:
    explicit QVCString(std::string_view text) : text_(text), hash_(std::hash<std::string_view>{}(text)) {}

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    std::string text_;
    // Of the text, which never changes: unequal hashes tell two owners apart without comparing.
    std::size_t hash_;
};

// The comparison the rules use everywhere: equal texts, both present. A card and its owner
// usually share one object, which answers without comparing the texts.
inline bool sameText(const QVCString* a, const QVCString* b) { return a && (a == b || a->isEqualToString(b)); }
