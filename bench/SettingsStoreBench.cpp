// The settings store's costs: reading and writing an integer, a flush of the writes an options
// screen makes in a row, and a saved match's document handed over and committed. The store lives in a fresh folder under $TMPDIR (or /tmp), so the flush
// measures that filesystem's sync.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace {

class BenchDir {
public:
    BenchDir() {
        engine::log::setThreshold(engine::LogLevel::Off);
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/spectra-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::string store() const { return path_ + "/settings.sqlite"; }

private:
    std::string path_;
};

// Reads never reach SQLite: the store holds every value in memory.
void BM_GetInteger(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.store());
    store.setIntegerForKey("GameModeSettings", 2);
    store.flush();
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey("GameModeSettings"));
}
BENCHMARK(BM_GetInteger);

void BM_SetInteger(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.store());
    std::int32_t value = 0;
    for (auto _ : state) store.setIntegerForKey("GameModeSettings", ++value);
}
BENCHMARK(BM_SetInteger);

void BM_FlushAfterTenWrites(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.store());
    const std::string keys[10] = {"SoundSetting",           "GameModeSettings",
                                  "DrawModeSettings",       "GamewinConditionSettings",
                                  "GameTypeDetailSettingsScore", "GameTypeDetailSettingsRounds",
                                  "GameComplexitySettings", "TwisterModeSettings",
                                  "TipType",                "TipStatus"};
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;
        for (const std::string& key : keys) store.setIntegerForKey(key, value);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushAfterTenWrites)->Unit(benchmark::kMicrosecond);

// A saved match's size (a four-player match mid-round is 1 to 3 KB).
std::string documentOf(int step) {
    std::string text = "step " + std::to_string(step) + "\n";
    while (text.size() < 3000) text += "hand 1 12/1 40/2 77/3 93/4 101/0 5/1\n";
    return text;
}

// What a frame pays for a document: the call returns once the writer thread has it.
void BM_SetDocument(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.store());
    int step = 0;
    for (auto _ : state) store.setDocument("saved-match", documentOf(++step));
    store.flushDocuments();
}
BENCHMARK(BM_SetDocument)->Unit(benchmark::kMicrosecond);

// The writer's commit of one document, waited for: what the disk costs, off the frame.
void BM_DocumentCommit(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir.store());
    int step = 0;
    for (auto _ : state) {
        store.setDocument("saved-match", documentOf(++step));
        if (!store.flushDocuments()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_DocumentCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
