// The property-list reader on top of pugixml's DOM.
#include "engine/core/PropertyList.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine::plist {

namespace {

// pugixml drops whitespace-only text by default; keeping it when it is an element's only child
// preserves <string>   </string> while still ignoring the indentation between elements.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The character data directly inside the element (text and CDATA pieces joined).
std::string textOf(pugi::xml_node node) {
    // Text inside child elements is left out; only the direct pieces are joined, in document
    // order.
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// The reverse search's base() points just past the last kept character, so " 42 " gives "42". For
// text of nothing but space, first is the end and last the beginning, and the comparison turns
// that crossed pair into an empty string.
std::string trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), isXmlSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isXmlSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string withoutSpace(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), isXmlSpace), text.end());
    return text;
}

// Skips comments and text ahead of the first element; the result is a null node when there is
// none, which ends the callers' loops.
pugi::xml_node firstElement(pugi::xml_node node) {
    pugi::xml_node child = node.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    return child;
}

bool named(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Recursion is bounded by kMaxDepth; going deeper sets tooDeep and abandons the whole read.
struct Reader {
    // Once set, every level returns null at once, so callers must test it before they take null to
    // mean an unknown element.
    bool tooDeep = false;
    std::vector<std::string>* repeatedKeys = nullptr;  // not owned; null when nobody asks
    std::string path;  // keys of the dictionaries being read, joined by '/'

    // Pairs each key with the next element that yields a value. The root comes in at depth 1, so
    // with kMaxDepth at 64 a container at level 64 is still read and one at level 65 stops the
    // read.
    Dictionary* readDictionary(pugi::xml_node node, int depth) {
        if (depth > kMaxDepth) {
            tooDeep = true;
            return nullptr;
        }
        Dictionary* dictionary = Dictionary::create();
        std::optional<std::string> key;  // the last <key> still waiting for its value
        for (pugi::xml_node child = firstElement(node); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (named(child, "key")) {
                // A second key before any value replaces the first, which is then dropped.
                key = textOf(child);
                continue;
            }
            // An element with no key waiting is skipped unread, so nesting inside it never counts
            // towards the limit.
            if (!key) continue;
            const std::size_t outer = path.size();
            // The path grows only for the time the value is read, then shrinks back to its outer
            // length: "Item5" becomes "Item5/cardvalue" and then "Item5" again. Arrays add
            // nothing, so dictionaries in the same array share a path.
            if (repeatedKeys) path.append(outer ? "/" : "").append(*key);
            Ref* value = readValue(child, depth);
            if (tooDeep) return nullptr;
            // An unknown element gives null and leaves the key waiting, so the next element can
            // still supply its value.
            if (value) {
                // This test must come before setObject, after which every key would look repeated.
                // A key met three times is reported twice.
                if (repeatedKeys && dictionary->objectForKey(*key)) repeatedKeys->push_back(path);
                dictionary->setObject(value, *key);
                key.reset();
            }
            path.resize(outer);
        }
        return dictionary;
    }

    // Unknown elements leave no gap, so an index counts the values read and not the elements in
    // the file.
    Array* readArray(pugi::xml_node node, int depth) {
        if (depth > kMaxDepth) {
            tooDeep = true;
            return nullptr;
        }
        Array* array = Array::create();
        for (pugi::xml_node child = firstElement(node); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Ref* value = readValue(child, depth);
            if (tooDeep) return nullptr;
            if (value) array->addObject(value);
        }
        return array;
    }

    // The value an element inside a container at `depth` stands for, or null when it is none.
    Ref* readValue(pugi::xml_node node, int depth) {
        // Only containers add a level; a leaf inside a container at level 64 is still read.
        if (named(node, "dict")) return readDictionary(node, depth + 1);
        if (named(node, "array")) return readArray(node, depth + 1);
        if (named(node, "string") || named(node, "date")) return String::create(textOf(node));
        if (named(node, "integer") || named(node, "real")) return String::create(trimmed(textOf(node)));
        if (named(node, "true")) return String::create("1");
        if (named(node, "false")) return String::create("0");
        if (named(node, "data")) return String::create(withoutSpace(textOf(node)));
        return nullptr;
    }
};

// Logs one line and supplies the empty dictionary, so that callers never have to handle null.
Dictionary* failure(const char* source, const std::string& reason) {
    ENGINE_LOG_ERROR("Property list %s: %s", source, reason.c_str());
    return Dictionary::create();
}

// Both public readers end here, which gives files and buffers the same root check, depth limit and
// messages.
Dictionary* fromDocument(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                         const char* source, std::vector<std::string>* repeatedKeys) {
    if (!parsed) {
        return failure(source, std::string("malformed XML (") + parsed.description() + " at offset " +
                                   std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node root = document.document_element();
    // Under a root with another name, top stays a null node, so the message below names that root
    // alone. A plist holding an array has both names listed.
    pugi::xml_node top = named(root, "plist") ? firstElement(root) : pugi::xml_node();
    if (!top || !named(top, "dict")) {
        std::string reason = "expected <plist><dict> at the root, found ";
        if (!root) reason += "nothing";
        for (pugi::xml_node node : {root, top}) {
            if (node) reason.append("<").append(node.name()).append(">");
        }
        return failure(source, reason);
    }
    Reader reader;
    reader.repeatedKeys = repeatedKeys;
    Dictionary* result = reader.readDictionary(top, 1);
    if (reader.tooDeep) {
        // The repeats found before the limit was reached belong to a result that is thrown away,
        // so they go with it.
        if (repeatedKeys) repeatedKeys->clear();
        return failure(source, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return result;
}

}  // namespace

Dictionary* readDictionaryFromFile(const std::string& fullPath, std::vector<std::string>* repeatedKeys) {
    // The check accepts regular files only, so a directory is also reported as "no such file".
    if (!FileUtils::shared().isFileExist(fullPath)) return failure(fullPath.c_str(), "no such file");
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(fullPath.c_str(), kParseOptions);
    // The file can exist and still not open or read; this keeps such a failure from being reported
    // as malformed XML.
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
        return failure(fullPath.c_str(), "cannot read the file");
    }
    return fromDocument(document, parsed, fullPath.c_str(), repeatedKeys);
}

Dictionary* readDictionaryFromBuffer(const char* data, std::size_t size, std::vector<std::string>* repeatedKeys) {
    pugi::xml_document document;
    // With size 0 the data pointer is not used, so it may be null then.
    pugi::xml_parse_result parsed = document.load_buffer(size ? data : "", size, kParseOptions);
    return fromDocument(document, parsed, "<buffer>", repeatedKeys);
}

}  // namespace engine::plist
