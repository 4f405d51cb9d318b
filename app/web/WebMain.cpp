// The game as a web page. The page's script (shell.html) loads the packed assets, gives the page
// its font, fills the settings folder from IndexedDB and then calls spectra_start with the game's
// size in points and its speed, chosen from the page's address or size.
#include <emscripten/emscripten.h>

#include "app/web/TableProbe.h"
#include "drive/KeyboardFocus.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "platform/web/WebRunner.h"
#include "screens/GameScenes.h"
#include "services/GameApplication.h"

namespace {

// Where the page's package puts what it holds (CMakeLists.txt packs them so).
constexpr const char* kGeneratedAssets = "/assets/generated";
constexpr const char* kDataAssets = "/assets/data";
constexpr const char* kHostTexts = "/host";
constexpr const char* kFont = "/fonts/LiberationSans-Regular.ttf";
constexpr const char* kSettingsFile = "/settings/settings.sqlite";

}  // namespace

int main() {
    engine::log::setThreshold(engine::LogLevel::Warning);
    engine::FileUtils::shared().setSearchPaths({kGeneratedAssets, kDataAssets, kHostTexts});
    engine::SettingsStore::shared().setPath(kSettingsFile);
    // The runtime stays for the page's call-backs once main is done.
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int spectra_start(float width, float height, double speed, int verbose) {
    if (verbose) engine::log::setThreshold(engine::LogLevel::Debug);
    // They live as long as the page: the browser runs their frames after this returns.
    static platform::WebRunner runner(platform::WebOptions{{width, height}, speed > 0.0 ? speed : 1.0, kFont});
    static GameApplication application;
    static KeyboardFocus keys;
    registerGameScenes();
    keys.install();
    app::web::installTableProbe(runner);
    return runner.run(application) ? 0 : 1;
}
