// Java property files read natively.
#include "services/HostTexts.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

// Turns the text of Java property bundles into a lookup table of strings. Loading picks a
// language, reads the English bundle and then the chosen one into the same map, so a later entry
// replaces an earlier one. Parsing goes in two stages: natural lines are joined into logical ones
// with their escapes still in place, then each is split at its separator, and only after that are
// the two halves unescaped. The order matters, because an escaped separator must still carry its
// backslash when the split is looked for.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }

// The four hex digits at raw[at..at+4).
bool readHex4(std::string_view raw, std::size_t at, std::uint32_t* code) {
    if (at + 4 > raw.size()) return false;
    const char* begin = raw.data() + at;
    // from_chars stops without an error at the first character that is no hex digit, so "00zz"
    // would pass as 0; comparing the end pointer demands four real digits.
    const auto [end, problem] = std::from_chars(begin, begin + 4, *code, 16);
    return problem == std::errc() && end == begin + 4;
}

// The logical lines of the text: natural lines joined where one ends in an odd number of
// backslashes, the continuation's leading blanks dropped. Comment and blank lines are left out.
std::vector<std::string> logicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool continuing = false;
    std::size_t at = 0;
    // The test includes at == size, so a text ending in a line break yields one last empty line.
    // It is skipped as blank, or closes a continuation that was still open.
    while (at <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view natural = text.substr(at, end - at);
        // "\r\n" counts as one line end. On the last line this puts at past the size, which ends
        // the loop.
        at = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        std::size_t first = 0;
        while (first < natural.size() && isBlank(natural[first])) ++first;
        natural.remove_prefix(first);
        // While continuing, a leading '#' or '!' is ordinary text and an empty line closes the
        // logical line instead of being skipped.
        if (!continuing && (natural.empty() || natural[0] == '#' || natural[0] == '!')) continue;
        std::size_t slashes = 0;
        while (slashes < natural.size() && natural[natural.size() - 1 - slashes] == '\\') ++slashes;
        continuing = slashes % 2 == 1;
        current.append(natural.substr(0, natural.size() - (continuing ? 1 : 0)));
        if (!continuing) {
            lines.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // append.
            current.clear();
        }
    }
    // The text ended right after a joining backslash; what was gathered so far still counts as a
    // line.
    if (continuing) lines.push_back(std::move(current));
    return lines;
}

// A key or value with its escapes undone.
std::string unescape(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash with nothing after it is kept as a plain character.
        if (raw[i] != '\\' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        const char next = raw[++i];
        switch (next) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'f': out += '\f'; break;
        case 'u': {
            std::uint32_t code = 0;
            if (!readHex4(raw, i + 1, &code)) {
                out += 'u';  // not an escape (Java refuses the bundle): the text stays readable
                break;
            }
            // i stands on the 'u'; four steps take it to the last digit, and the loop's own
            // increment moves past it.
            i += 4;
            // A surrogate pair written as two escapes is one character.
            std::uint32_t low = 0;
            if (code >= 0xD800 && code < 0xDC00 && raw.substr(i + 1, 2) == "\\u" && readHex4(raw, i + 3, &low) &&
                low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            engine::appendUtf8(out, code);
            break;
        }
        default: out += next; break;
        }
    }
    return out;
}

}  // namespace

std::string HostTexts::chooseLanguage(std::string_view languageTag) {
    std::size_t first = 0;
    while (first < languageTag.size() && std::isspace(static_cast<unsigned char>(languageTag[first]))) ++first;
    const std::string_view tag = languageTag.substr(first);
    // The two letters must be followed by the end, a separator or a blank, so "den" gives "en".
    const bool german = tag.size() >= 2 && std::tolower(static_cast<unsigned char>(tag[0])) == 'd' &&
                        std::tolower(static_cast<unsigned char>(tag[1])) == 'e' &&
                        (tag.size() == 2 || tag[2] == '-' || tag[2] == '_' ||
                         std::isspace(static_cast<unsigned char>(tag[2])));
    return german ? "de" : "en";
}

std::map<std::string, std::string, std::less<>> HostTexts::parseProperties(std::string_view text) {
    std::map<std::string, std::string, std::less<>> pairs;
    for (const std::string& line : logicalLines(text)) {
        // The key ends at the first '=', ':' or blank that no backslash escapes.
        std::size_t end = 0;
        while (end < line.size() && line[end] != '=' && line[end] != ':' && !isBlank(line[end])) {
            // Stepping over two characters hides the escaped one from the test: in "a\=b=c" the
            // key ends at the second '=', giving "a=b" and "c".
            end += line[end] == '\\' ? 2u : 1u;
        }
        // A backslash in last place would carry end one past the line, where substr throws.
        end = std::min(end, line.size());
        std::size_t value = end;
        while (value < line.size() && isBlank(line[value])) ++value;
        // One separator at most is dropped, so "a==b" has the value "=b"; a line with a key alone
        // gets "".
        if (value < line.size() && (line[value] == '=' || line[value] == ':')) ++value;
        while (value < line.size() && isBlank(line[value])) ++value;
        pairs[unescape(std::string_view(line).substr(0, end))] = unescape(std::string_view(line).substr(value));
    }
    return pairs;
}

HostTexts HostTexts::load(std::string_view language) {
    HostTexts texts;
    texts.language_ = chooseLanguage(language);
    // English has to come first: the loop below overwrites, so the last bundle wins.
    std::vector<std::string> bundles = {"en"};
    if (texts.language_ != "en") bundles.push_back(texts.language_);
    for (const std::string& bundle : bundles) {
        const std::string name = "texts_" + bundle + ".properties";
        const std::string path = engine::FileUtils::shared().fullPathForFilename(name);
        std::string content;
        if (!engine::FileUtils::shared().readFile(path, content)) {
            ENGINE_LOG_ERROR("host: text bundle %s is missing", name.c_str());
            continue;
        }
        for (auto& [key, value] : parseProperties(content)) texts.texts_[key] = std::move(value);
    }
    return texts;
}

std::string HostTexts::text(const char* key) const {
    if (!key) return "";
    const auto found = texts_.find(std::string_view(key));
    return found == texts_.end() ? std::string(key) : found->second;
}
