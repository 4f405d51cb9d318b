// Sound through the page.
#include "platform/web/WebAudioPlayer.h"

#include <emscripten/emscripten.h>

#include "engine/core/FileUtils.h"

namespace platform {

namespace {

// Forwards each sound request to the page's SpectraPage object and keeps no playing state here:
// whether music plays is asked of the page each time. Names of effects and music are resolved to
// full paths first.
EM_JS(void, pagePlayEffect, (const char* path), { SpectraPage.playEffect(UTF8ToString(path)); });
EM_JS(void, pagePlayMusic, (const char* path, int loop), { SpectraPage.playMusic(UTF8ToString(path), !!loop); });
EM_JS(void, pageStopMusic, (), { SpectraPage.stopMusic(); });
EM_JS(void, pagePauseMusic, (), { SpectraPage.pauseMusic(); });
EM_JS(void, pageResumeMusic, (), { SpectraPage.resumeMusic(); });
EM_JS(int, pageMusicPlaying, (), { return SpectraPage.musicPlaying() ? 1 : 0; });

std::string resolve(const std::string& name) { return engine::FileUtils::shared().fullPathForFilename(name); }

}  // namespace

// The resolved path is a temporary that lives until the end of this statement, which is enough
// because UTF8ToString copies it into a JavaScript string during the call.
void WebAudioPlayer::playEffect(const std::string& path) { pagePlayEffect(resolve(path).c_str()); }
void WebAudioPlayer::playMusic(const std::string& path, bool loop) { pagePlayMusic(resolve(path).c_str(), loop); }
void WebAudioPlayer::stopMusic() { pageStopMusic(); }
void WebAudioPlayer::pauseMusic() { pagePauseMusic(); }
void WebAudioPlayer::resumeMusic() { pageResumeMusic(); }
bool WebAudioPlayer::isMusicPlaying() const { return pageMusicPlaying() != 0; }

}  // namespace platform
