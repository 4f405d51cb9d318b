// Reading a card-data-sized property list (120 entries of three values each) from memory, as the
// deck does at the start of every round.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"

namespace {

std::string cardData(int entries) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < entries; ++i) {
        std::string n = std::to_string(i);
        xml += "\t<key>Item" + n + "</key>\n\t<dict>\n";
        xml += "\t\t<key>index</key>\n\t\t<string>" + n + "</string>\n";
        xml += "\t\t<key>cardvalue</key>\n\t\t<string>" + std::to_string(i % 16) + "</string>\n";
        xml += "\t\t<key>cardcolor</key>\n\t\t<string>" + std::to_string(i % 5) + "</string>\n";
        xml += "\t</dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

void BM_ReadCardDataFromBuffer(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    const std::string xml = cardData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Dictionary* cards = engine::plist::readDictionaryFromBuffer(xml.data(), xml.size());
        benchmark::DoNotOptimize(cards->count());
        engine::AutoreleasePool::shared().drain();  // the frame's end is part of the cost
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
    engine::log::setThreshold(engine::LogLevel::Debug);
}
BENCHMARK(BM_ReadCardDataFromBuffer)->Arg(120);

}  // namespace
