// The host's localised texts without a JVM: the same UTF-8 bundles the Java host packages
// ("texts_en.properties", "texts_de.properties"), read by the rules of Java's property files,
// with the German bundle laid over the English one so that English fills any gap, as the host does.
#pragma once

#include <map>
#include <string>
#include <string_view>

class HostTexts {
public:
    // "de" for a German language tag ("de", "de-AT", "de_CH", any case), "en" for any other.
    static std::string chooseLanguage(std::string_view languageTag);
    // Key-value pairs of a property file's text: comments ('#', '!'), blank lines, line
    // continuations, the '=', ':' or blank between key and value, and the escapes (\t \n \r \f,
    // \uXXXX, any other character taken as itself). A later key replaces an earlier one.
    static std::map<std::string, std::string, std::less<>> parseProperties(std::string_view text);

    // The bundles found through the file search paths; a missing one is logged and reads as
    // empty, so the game shows keys rather than stopping.
    static HostTexts load(std::string_view language);

    // "" for a null key; the key itself for one no bundle knows, so a gap shows on screen.
    std::string text(const char* key) const;
    const std::string& language() const { return language_; }

private:
    std::string language_ = "en";
    std::map<std::string, std::string, std::less<>> texts_;
};
