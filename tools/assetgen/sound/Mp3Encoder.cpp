// Running LAME.
#include "tools/assetgen/sound/Mp3Encoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace assetgen::sound {

namespace {

bool runLame(const std::vector<std::string>& arguments) {
    // posix_spawn takes char* for historical reasons; it does not write through them.
    std::vector<char*> argv{const_cast<char*>(lameProgram())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, lameProgram(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        ENGINE_LOG_ERROR("soundgen: cannot run %s: %s", lameProgram(), std::strerror(spawned));
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            ENGINE_LOG_ERROR("soundgen: lost the encoder: %s", std::strerror(errno));
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ENGINE_LOG_ERROR("soundgen: %s failed on %s (status %d)", lameProgram(), arguments.back().c_str(),
                         status);
        return false;
    }
    return true;
}

}  // namespace

const char* lameProgram() { return SPECTRA_LAME; }

bool encodeMp3(const std::string& wavPath, const std::string& mp3Path, int kbps, int channels) {
    // Fixed options only: the same input gives the same bytes. No ReplayGain scan (it only
    // fills a header field), best-quality noise shaping, and no resampling.
    return runLame({"--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", std::to_string(kbps),
                    "-m", channels == 1 ? "m" : "j", "--resample", "44.1", wavPath, mp3Path});
}

bool decodeMp3(const std::string& mp3Path, const std::string& wavPath) {
    return runLame({"--quiet", "--decode", mp3Path, wavPath});
}

}  // namespace assetgen::sound
