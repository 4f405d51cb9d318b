// A small JSON reader (the simulator's summaries, the network messages): the whole grammar, with
// numbers kept as their text so whole numbers and floats read back exactly; and the one piece of
// writing that needs care, a text as a JSON string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

// The text as a JSON string: quotes and backslashes escaped, control characters as \u00XX, every
// other byte, UTF-8 included, as it is.
void appendString(std::string& out, std::string_view text);

struct Member;

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a string's characters, or a number as written
    std::vector<Value> items;
    std::vector<Member> members;  // in the order written

    // The member with this key, or null when there is none or this is not an object.
    const Value* find(std::string_view key) const;
    // The value as a whole number (written without fraction or exponent) that fits 64 bits.
    std::optional<std::int64_t> integer() const;
    // The value as the float its text reads as.
    std::optional<float> single() const;
};

// A named value of an object. Its own type, not a pair: a vector may hold a type that is not yet
// complete, a pair may not.
struct Member {
    std::string key;
    Value value;
};

// Parses a whole document. On an error the result is empty and error says what and where.
std::optional<Value> parse(std::string_view text, std::string& error);

}  // namespace engine::json
