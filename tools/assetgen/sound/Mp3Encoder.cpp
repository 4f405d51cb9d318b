// Running LAME.
#include "tools/assetgen/sound/Mp3Encoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "tools/assetgen/sound/LameTag.h"
#include "tools/assetgen/sound/Wav.h"

extern char** environ;

namespace assetgen::sound {

namespace {

// A loop is encoded with a little of its own end before it and of its start after it, so that
// LAME's bit reservoir, psychoacoustic state and transform overlap hold the music that really
// surrounds each end of the loop when it plays round, rather than silence; the LAME header's
// gap is then widened by these lengths so that the decoder plays exactly one period. Without
// this the first frames after the joint carry a burst of coding noise, a faint tick each time
// round. Two frames of lead-in keep the header's delay (with LAME's own 576) under the 3000
// that some decoders accept; one frame of lead-out covers the transform's overlap.
constexpr std::size_t kLoopLeadIn = 2 * 1152;
constexpr std::size_t kLoopLeadOut = 1152;

Pcm16 wrappedForEncoding(const Pcm16& loop) {
    const auto channels = static_cast<std::size_t>(loop.channels);
    const std::size_t frames = loop.frames();
    Pcm16 out;
    out.channels = loop.channels;
    out.sampleRate = loop.sampleRate;
    out.samples.reserve((kLoopLeadIn + frames + kLoopLeadOut) * channels);
    for (std::size_t k = 0; k < kLoopLeadIn + frames + kLoopLeadOut; ++k) {
        const std::size_t frame = (k + frames - kLoopLeadIn % frames) % frames;
        for (std::size_t c = 0; c < channels; ++c) out.samples.push_back(loop.samples[frame * channels + c]);
    }
    return out;
}

// The child's id, or -1 (logged) when it could not be started.
pid_t startLame(const std::vector<std::string>& arguments) {
    // posix_spawn takes char* for historical reasons; it does not write through them.
    std::vector<char*> argv{const_cast<char*>(lameProgram())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawn(&child, lameProgram(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        ENGINE_LOG_ERROR("soundgen: cannot run %s: %s", lameProgram(), std::strerror(failed));
        return -1;
    }
    return child;
}

bool finishLame(pid_t child, const std::string& output) {
    if (child < 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            ENGINE_LOG_ERROR("soundgen: lost the encoder of %s: %s", output.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ENGINE_LOG_ERROR("soundgen: %s failed making %s (wait status %d)", lameProgram(), output.c_str(),
                         status);
        return false;
    }
    return true;
}

}  // namespace

const char* lameProgram() { return SPECTRA_LAME; }

bool encodeMp3s(std::span<const Mp3Job> jobs) {
    std::vector<std::string> scratches;
    std::vector<pid_t> children;
    for (const Mp3Job& job : jobs) {
        scratches.push_back(job.mp3Path + ".tmp.wav");
        const bool written = job.loops ? writeWav(scratches.back(), wrappedForEncoding(*job.pcm))
                                       : writeWav(scratches.back(), *job.pcm);
        if (!written) {
            children.push_back(-1);
            continue;
        }
        // Fixed options only, so that the same input gives the same bytes: constant bit rate,
        // best-quality noise shaping, no resampling, and no ReplayGain scan (it would only fill a
        // header field). The Info/LAME header stays on: it carries the delay and padding.
        children.push_back(startLame({"--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b",
                                      std::to_string(job.kbps), "-m", job.pcm->channels == 1 ? "m" : "j",
                                      "--resample", "44.1", scratches.back(), job.mp3Path}));
    }
    bool all = true;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const bool done = finishLame(children[i], jobs[i].mp3Path) &&
                          (!jobs[i].loops || widenLameGap(jobs[i].mp3Path, kLoopLeadIn, kLoopLeadOut));
        all = done && all;
        std::remove(scratches[i].c_str());
    }
    return all;
}

bool decodeMp3(const std::string& mp3Path, const std::string& wavPath) {
    return finishLame(startLame({"--quiet", "--decode", mp3Path, wavPath}), wavPath);
}

}  // namespace assetgen::sound
