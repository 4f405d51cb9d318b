// The SDL_mixer player: music states with no sound device (the dummy driver), files that do not
// load, and real playback written to a file by the disk driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

// A mono 16-bit WAV: a sine at `hertz` for `seconds`.
std::string writeTone(const std::filesystem::path& folder, const std::string& name, double seconds, double hertz) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    // A tenth of a second gives 2205 samples and so 4410 data bytes. The peak of 12000 stays well
    // inside the 16-bit range, so the cast below cannot overflow.
    std::vector<std::int16_t> data(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        data[i] = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * M_PI * hertz * i / rate));
    }
    const std::string path = (folder / name).string();
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the number's bytes as they lie in memory, which is the order WAV wants on
    // a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = samples * 2;
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, 4446 for
    // a tenth of a second.
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
    return path;
}

// Waits for a condition the audio thread brings about, up to a generous limit.
template <typename Condition>
bool eventually(Condition condition) {
    // The condition is tested before each sleep, so one that already holds returns at once; one
    // that never holds gives up after at least 6 seconds.
    for (int i = 0; i < 600; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more look, for a change that came during the last sleep.
    return condition();
}

class SdlAudioPlayerTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = platformtest::scratchFolder("audio");
};

TEST_F(SdlAudioPlayerTest, MusicStatesWithoutASoundDevice) {
    platform::SdlAudioPlayer player;
    ASSERT_TRUE(player.open());
    EXPECT_EQ(player.driverName(), "dummy");
    const std::string theme = writeTone(folder, "theme.wav", 2.0, 440);

    player.pauseMusic();
    player.resumeMusic();
    EXPECT_FALSE(player.isMusicPlaying()) << "nothing to pause or resume yet";
    // Looping keeps the two-second tone from running out, so a false further down comes from the
    // pause or the stop and not from the end of the file.
    player.playMusic(theme, true);
    EXPECT_TRUE(player.isMusicPlaying());
    player.pauseMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic();
    EXPECT_TRUE(player.isMusicPlaying());
    player.stopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic();
    EXPECT_FALSE(player.isMusicPlaying()) << "stopped music stays stopped";
    EXPECT_EQ(player.loadedCount(), 1u) << "a stop keeps the decoded track";
    player.playMusic(theme, true);
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_EQ(player.loadedCount(), 1u) << "starting again decodes nothing new";
}

TEST_F(SdlAudioPlayerTest, MusicPlayedOnceEndsByItself) {
    platform::SdlAudioPlayer player;
    ASSERT_TRUE(player.open());
    // The end comes on the audio thread's time, so the state is polled instead of read once.
    player.playMusic(writeTone(folder, "short.wav", 0.1, 440), false);
    EXPECT_TRUE(eventually([&] { return !player.isMusicPlaying(); }));
}

TEST_F(SdlAudioPlayerTest, FilesThatDoNotLoadAreLoggedOnceAndPlayNothing) {
    platform::SdlAudioPlayer player;
    ASSERT_TRUE(player.open());
    const std::string broken = (folder / "broken.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player opens the file.
    std::ofstream(broken) << "not a sound";
    engine::LogCapture log;
    // Nine attempts on two distinct files: the broken one is tried both as an effect and as music,
    // yet may add just one line to the log.
    for (int i = 0; i < 3; ++i) {
        player.playEffect("missing.wav");
        player.playEffect(broken);
        player.playMusic(broken, true);
    }
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_EQ(player.loadedCount(), 0u);
    const auto lines = std::count_if(log.messages().begin(), log.messages().end(), [](const std::string& m) {
        return m.rfind("audio: cannot load", 0) == 0;
    });
    EXPECT_EQ(lines, 2) << "one line per file that would not load";
}

// The player is never opened here, so even a good file must leave it not playing.
TEST_F(SdlAudioPlayerTest, ClosedPlayerIsSilentAndInstallsAsTheSharedOne) {
    platform::SdlAudioPlayer player;
    engine::AudioPlayer::install(&player);
    EXPECT_EQ(&engine::AudioPlayer::shared(), &player);
    player.playMusic(writeTone(folder, "t.wav", 0.2, 440), true);
    EXPECT_FALSE(player.isMusicPlaying());
    // The player is a local, so it is taken out before it is destroyed and the shared pointer
    // would dangle.
    engine::AudioPlayer::install(nullptr);
}

#ifdef SPECTRA_GENERATED_ASSETS_DIR
TEST_F(SdlAudioPlayerTest, EveryShippedSoundDecodes) {
    platform::SdlAudioPlayer player;
    ASSERT_TRUE(player.open());
    engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR});
    engine::LogCapture log;
    // Music and effects share one count: the four themes take it to 4 and the three effects to 7,
    // so a sound that fails to load or pushes out an earlier one shows up at its own name.
    std::size_t loaded = 0;
    for (const char* theme : {"BasicThemeBackgroundSound.mp3", "ChristmasThemeBackgroundSound.mp3",
                              "CityThemeBackgroundSound.mp3", "ZombieThemeBackgroundSound.mp3"}) {
        player.playMusic(theme, true);
        EXPECT_TRUE(player.isMusicPlaying()) << theme;
        EXPECT_EQ(player.loadedCount(), ++loaded) << theme;
    }
    for (const char* effect : {"game_win.wav", "beep.wav", "card_flip.mp3"}) {
        player.playEffect(effect);
        EXPECT_EQ(player.loadedCount(), ++loaded) << effect;
    }
    // The message after the check is built just on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.messages().empty()) << log.messages().front();
    // The file utilities are shared by the whole process, so the search path is cleared for the
    // tests that follow.
    engine::FileUtils::shared().setSearchPaths({});
}
#endif

// The disk driver writes the mixed samples (16-bit, as the mixer opens the device) to a file, as
// a sound card would play them.
TEST_F(SdlAudioPlayerTest, EffectIsHeardOnTheDiskDriver) {
    // SDL reads both variables while the audio opens, so they have to be set before open().
    const std::string out = (folder / "mixed.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    platform::SdlAudioPlayer player;
    // The result is kept and asserted after the driver is set back to dummy: a failing ASSERT
    // returns at once and would leave later tests on the disk driver.
    const bool opened = player.open();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);
    ASSERT_EQ(player.driverName(), "disk");
    const std::string beep = writeTone(folder, "beep.wav", 0.2, 880);

    auto fileSize = [&] { return std::filesystem::exists(out) ? std::filesystem::file_size(out) : 0u; };
    ASSERT_TRUE(eventually([&] { return fileSize() > 16384; })) << "silence comes first";
    // Taken before the effect starts, so the effect's samples lie beyond this offset.
    const auto silentUpTo = fileSize();
    player.playEffect(beep);
    ASSERT_TRUE(eventually([&] { return fileSize() > silentUpTo + 200000; }));
    // Closing ends the writing, so the file no longer grows while it is read.
    player.close();

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto loudest = [&](std::size_t from, std::size_t to) {
        int peak = 0;
        // An odd start is rounded down to a whole sample, 16385 to 16384, and a lone last byte is
        // left out.
        for (std::size_t i = from & ~std::size_t{1}; i + 2 <= to; i += 2) {
            std::int16_t sample;
            std::memcpy(&sample, bytes.data() + i, 2);
            peak = std::max(peak, std::abs(int{sample}));
        }
        return peak;
    };
    // At least 16384 bytes were written before the effect started, so the first 8192 hold none of
    // it.
    EXPECT_EQ(loudest(0, 8192), 0) << "nothing played before the effect";
    // The tone peaks at 12000, so a quarter of that leaves room for what mixing and conversion
    // take off.
    EXPECT_GT(loudest(silentUpTo, bytes.size()), 3000) << "the effect reached the output";
}

}  // namespace
