// The engine's text and integer value objects: what property lists and containers hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(std::string_view text);

    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    // Integer reading of the text: leading blanks, optional sign, digits; 0 when there are none,
    // clamped to the 32-bit range. Property lists store numbers as text.
    std::int32_t intValue() const;
    // Decimal reading of the text with a point, in any process locale: leading blanks, optional
    // sign, the longest number that starts the text; 0 when there is none.
    double doubleValue() const;
    bool boolValue() const;

protected:
    explicit String(std::string_view text) : text_(text) {}

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    std::string text_;
};

class Integer : public Ref {
public:
    static Integer* create(std::int32_t value);
    std::int32_t value() const { return value_; }

protected:
    explicit Integer(std::int32_t value) : value_(value) {}

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    std::int32_t value_;
};

}  // namespace engine
