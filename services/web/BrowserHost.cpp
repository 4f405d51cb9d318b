// The host bridge in a browser, where no JVM answers: the texts come from the Java host's own
// bundles (packed with the page), chosen by the browser's language; text is measured on the
// page's canvas in the font the game draws with; match events go to the page's analytics hook as
// JSON lines. Outside a page (the simulator under node) every call takes its fallback, as with no
// host.
#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "services/HostStartLabels.h"
#include "services/HostTexts.h"
#include "services/UtilsJNIFunctions.h"

namespace {

// The page's window.spectraHost: measure(text, size) -> {width, height} or null, event(name,
// options or null).
EM_JS(void, browserLanguage, (char* out, int size), {
    const tag = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "en";
    stringToUTF8(tag, out, size);
});

EM_JS(float, browserMeasure, (const char* text, float fontSize, int height), {
    const host = typeof window !== "undefined" ? window.spectraHost : undefined;
    if (!host || !host.measure) return -1;
    const measured = host.measure(UTF8ToString(text), fontSize);
    return measured ? (height ? measured.height : measured.width) : -1;
});

EM_JS(void, browserEvent, (const char* event, const char* const* options, int count), {
    const host = typeof window !== "undefined" ? window.spectraHost : undefined;
    if (!host || !host.event) return;
    let labels = null;
    if (count >= 0) {
        labels = [];
        for (let i = 0; i < count; i++) labels.push(UTF8ToString(HEAP32[(options >> 2) + i]));
    }
    host.event(UTF8ToString(event), labels);
});

EM_JS(int, wasmHeapBytes, (), { return HEAP8.length; });

const HostTexts& texts() {
    static const HostTexts loaded = [] {
        char tag[64] = {};
        browserLanguage(tag, sizeof tag);
        return HostTexts::load(tag);
    }();
    return loaded;
}

void event(const char* name) { browserEvent(name, nullptr, -1); }

}  // namespace

void UtilsJNIFunctions::printMemInfo() { ENGINE_LOG("memory: wasm heap %d kB", wasmHeapBytes() / 1024); }

std::string UtilsJNIFunctions::getLocalString(const char* key) { return texts().text(key); }

float UtilsJNIFunctions::getTextRequiredWidth(const char* text, float fontSize) {
    if (!text) return 0.0f;
    return browserMeasure(text, fontSize, 0);
}

float UtilsJNIFunctions::getTextRequiredHeight(const char* text, float fontSize) {
    if (!text) return 0.0f;
    return browserMeasure(text, fontSize, 1);
}

void UtilsJNIFunctions::eventGameStarted(GameSinglePlayerMode playerMode, GameTwisterMode twisterMode,
                                         GameTypeDetails winTarget, GameWinConditionType winCondition,
                                         GameComplexity complexity, GameDrawMode drawMode) {
    const std::array<std::string, 6> labels =
        hostStartLabels(playerMode, twisterMode, winTarget, winCondition, complexity, drawMode);
    std::array<const char*, 6> sent{};
    for (std::size_t i = 0; i < labels.size(); ++i) sent[i] = labels[i].c_str();
    browserEvent("gameStart", sent.data(), static_cast<int>(sent.size()));
}

void UtilsJNIFunctions::eventGameWon() { event("gameWon"); }
void UtilsJNIFunctions::eventGameLost() { event("gameLost"); }
void UtilsJNIFunctions::eventGameQuit() { event("gameQuit"); }
void UtilsJNIFunctions::eventGameHelp() { event("gameHelp"); }
