// Standard and modified UTF-8, both ways, with ill-formed input replaced rather than passed on.
#include "jni/ModifiedUtf8.h"

#include <cstddef>

namespace engine::jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t value;
    std::size_t length;  // bytes consumed: the whole character, or the maximal ill-formed subpart
};

// Decodes the character at `at`. The byte ranges are those of well-formed UTF-8, so overlong
// forms and values past U+10FFFF fail at the byte that makes them so. `modified` also admits the
// two-byte NUL and encoded surrogates (the halves of a pair arrive one at a time).
Decoded decodeAt(std::string_view text, std::size_t at, bool modified) {
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) return {lead, 1};
    if (modified && lead == 0xC0 && at + 1 < text.size() && byteAt(at + 1) == 0x80) return {0, 2};

    std::size_t continuations = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        value = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED && !modified) high = 0x9F;  // D800..DFFF are not characters
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        value = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {kReplacement, 1};
    }

    std::size_t length = 1;
    for (std::size_t i = 0; i < continuations; ++i, ++length) {
        if (at + length >= text.size()) return {kReplacement, length};
        const unsigned char next = byteAt(at + length);
        if (next < low || next > high) return {kReplacement, length};
        value = (value << 6) | (next & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {value, length};
}

void appendByte(std::string& out, char32_t byte) { out.push_back(static_cast<char>(byte)); }

// The plain UTF-8 encoding of a value up to U+10FFFF (surrogates included, which is what the
// modified form writes for each half of a pair).
void appendEncoded(std::string& out, char32_t value) {
    if (value < 0x80) {
        appendByte(out, value);
    } else if (value < 0x800) {
        appendByte(out, 0xC0 | (value >> 6));
        appendByte(out, 0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        appendByte(out, 0xE0 | (value >> 12));
        appendByte(out, 0x80 | ((value >> 6) & 0x3F));
        appendByte(out, 0x80 | (value & 0x3F));
    } else {
        appendByte(out, 0xF0 | (value >> 18));
        appendByte(out, 0x80 | ((value >> 12) & 0x3F));
        appendByte(out, 0x80 | ((value >> 6) & 0x3F));
        appendByte(out, 0x80 | (value & 0x3F));
    }
}

bool isHighSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDBFF; }
bool isLowSurrogate(char32_t value) { return value >= 0xDC00 && value <= 0xDFFF; }

}  // namespace

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded character = decodeAt(utf8, at, false);
        at += character.length;
        if (character.value == 0) {
            out += "\xC0\x80";
        } else if (character.value >= 0x10000) {
            const char32_t offset = character.value - 0x10000;
            appendEncoded(out, 0xD800 + (offset >> 10));
            appendEncoded(out, 0xDC00 + (offset & 0x3FF));
        } else {
            appendEncoded(out, character.value);
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modifiedUtf8) {
    std::string out;
    out.reserve(modifiedUtf8.size());
    for (std::size_t at = 0; at < modifiedUtf8.size();) {
        Decoded character = decodeAt(modifiedUtf8, at, true);
        at += character.length;
        if (isHighSurrogate(character.value)) {
            Decoded next = at < modifiedUtf8.size() ? decodeAt(modifiedUtf8, at, true) : Decoded{0, 0};
            if (next.length > 0 && isLowSurrogate(next.value)) {
                at += next.length;
                character.value = 0x10000 + ((character.value - 0xD800) << 10) + (next.value - 0xDC00);
            } else {
                character.value = kReplacement;
            }
        } else if (isLowSurrogate(character.value)) {
            character.value = kReplacement;
        }
        appendEncoded(out, character.value);
    }
    return out;
}

}  // namespace engine::jni
