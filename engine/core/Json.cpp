// A recursive-descent JSON reader.
#include "engine/core/Json.h"

#include <charconv>
#include <cstdio>

#include "engine/core/FloatText.h"
#include "engine/core/Utf8.h"

namespace engine::json {

// Writes text as JSON string literals and reads a JSON document into a tree of Values. parse()
// hands the text to a Reader, whose readValue picks a routine by the first character; objects and
// arrays call it again one level deeper. These routines share one cursor that only moves forward,
// and a false result unwinds the whole descent. Numbers keep their spelling until integer() or
// single() converts them, so the choice of type is the caller's.
void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Unsigned, because a UTF-8 byte of 0x80 or more could be negative as a plain char and
        // would then be escaped as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

namespace {

// Good for one document: the cursor and the error are never reset.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Succeeds only when nothing but blanks follows the value. The reported byte is where the
    // cursor stopped, which may lie past the culprit: "01" gives "leading zero at byte 2". On
    // success error is left untouched.
    std::optional<Value> document(std::string& error) {
        Value value;
        if (readValue(value, 0)) {
            skipSpace();
            if (at_ == text_.size()) return value;
            fail("unexpected text after the document");
        }
        error = error_ + " at byte " + std::to_string(at_);
        return std::nullopt;
    }

private:
    // Deep enough for any summary; a deeper document is refused rather than exhausting the stack.
    static constexpr int kDeepest = 64;

    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' ||
                                      text_[at_] == '\r')) {
            ++at_;
        }
    }
    // Returns false so that callers can fail in one statement. The first message wins, so an outer
    // routine cannot cover the more exact one from within.
    bool fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    bool close() {
        ++at_;
        return true;
    }
    // substr stops at the end of the text, so a word cut short simply compares unequal.
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return fail("unknown word");
        at_ += word.size();
        return true;
    }

    // The outermost value has depth 0; one at depth 64 is still read, one at 65 is refused.
    bool readValue(Value& value, int depth) {
        if (depth > kDeepest) return fail("nested too deeply");
        skipSpace();
        if (at_ >= text_.size()) return fail("unexpected end");
        const char c = text_[at_];
        if (c == '{') return readObject(value, depth);
        if (c == '[') return readArray(value, depth);
        if (c == '"') {
            value.kind = Value::Kind::String;
            return readString(value.text);
        }
        if (c == 't' || c == 'f') {
            value.kind = Value::Kind::Bool;
            value.boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        // Sets nothing in value, so null relies on callers passing a freshly made Value, as they
        // do.
        if (c == 'n') return literal("null");
        return readNumber(value);
    }

    bool readObject(Value& value, int depth) {
        value.kind = Value::Kind::Object;
        ++at_;
        skipSpace();
        if (at_ < text_.size() && text_[at_] == '}') return close();
        for (;;) {
            skipSpace();
            std::string key;
            if (at_ >= text_.size() || text_[at_] != '"') return fail("expected a key");
            if (!readString(key)) return false;
            skipSpace();
            if (at_ >= text_.size() || text_[at_] != ':') return fail("expected ':'");
            ++at_;
            // The member is added first and its value read in place. The reference stays good
            // during the recursion, which only grows lists inside that value. Repeated keys are
            // all kept, in order.
            value.members.push_back({std::move(key), Value{}});
            if (!readValue(value.members.back().value, depth + 1)) return false;
            skipSpace();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                // Another key must follow a comma, so {"a":1,} fails with "expected a key".
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '}') return close();
            return fail("expected ',' or '}'");
        }
    }

    bool readArray(Value& value, int depth) {
        value.kind = Value::Kind::Array;
        ++at_;
        skipSpace();
        if (at_ < text_.size() && text_[at_] == ']') return close();
        for (;;) {
            // After a comma this expects a further value, so [1,] fails in readNumber with
            // "expected a value".
            value.items.emplace_back();
            if (!readValue(value.items.back(), depth + 1)) return false;
            skipSpace();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == ']') return close();
            return fail("expected ',' or ']'");
        }
    }

    bool readHex4(std::uint32_t& unit) {
        if (at_ + 4 > text_.size()) return fail("short \\u escape");
        const char* begin = text_.data() + at_;
        const auto [end, problem] = std::from_chars(begin, begin + 4, unit, 16);
        // from_chars stops quietly at the first character that is not a hex digit: "12g4" yields
        // 0x12 without an error, and only the end check refuses it.
        if (problem != std::errc() || end != begin + 4) return fail("bad \\u escape");
        at_ += 4;
        return true;
    }

    // Starts on the opening quote and ends just past the closing one, appending the decoded text
    // to out. Bytes from 0x80 up are copied as they are, without a UTF-8 check.
    bool readString(std::string& out) {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last byte leaves the loop and counts as an unterminated
            // string.
            if (at_ >= text_.size()) break;
            const char e = text_[at_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!readHex4(code)) return false;
                    if (code >= 0xd800 && code < 0xdc00) {
                        std::uint32_t low = 0;
                        if (text_.substr(at_, 2) != "\\u") return fail("lone surrogate");
                        at_ += 2;
                        if (!readHex4(low) || low < 0xdc00 || low >= 0xe000) return fail("lone surrogate");
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    } else if (code >= 0xdc00 && code < 0xe000) {
                        return fail("lone surrogate");
                    }
                    engine::appendUtf8(out, code);
                    break;
                }
                default: return fail("unknown escape");
            }
        }
        return fail("unterminated string");
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool readNumber(Value& value) {
        const std::size_t start = at_;
        // Steps over a run of digits and returns its length; 0 means that a required digit is
        // missing.
        auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ - from;
        };
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const std::size_t whole = at_;
        if (digits() == 0) return fail("expected a value");
        // "0" and "0.5" pass, since the whole part is one digit long; "01" does not.
        if (text_[whole] == '0' && at_ - whole > 1) return fail("leading zero");
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (digits() == 0) return fail("expected digits after '.'");
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (digits() == 0) return fail("expected digits in the exponent");
        }
        value.kind = Value::Kind::Number;
        value.text = std::string(text_.substr(start, at_ - start));
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

// Linear search in document order, so the first of several equal keys answers. The pointer refers
// into this Value and lasts only as long as its members stay unchanged.
const Value* Value::find(std::string_view key) const {
    for (const auto& [name, member] : members) {
        if (name == key) return &member;
    }
    return nullptr;
}

std::optional<std::int64_t> Value::integer() const {
    if (kind != Kind::Number) return std::nullopt;
    std::int64_t result = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, result);
    // The whole spelling must be an integer: "1.0" and "1e3" stop early and give nullopt, as does
    // a number too large for 64 bits.
    if (problem != std::errc() || stop != end) return std::nullopt;
    return result;
}

std::optional<float> Value::single() const {
    if (kind != Kind::Number) return std::nullopt;
    float result = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = engine::floattext::read(text.data(), end, result);
    // A number beyond the range of float, such as 1e39, gives nullopt rather than infinity.
    if (problem != std::errc() || stop != end) return std::nullopt;
    return result;
}

// The Reader only views text, but Values own copies of their strings, so the result may outlive
// it.
std::optional<Value> parse(std::string_view text, std::string& error) { return Reader(text).document(error); }

}  // namespace engine::json
