// One desktop frame at 1024x768: the director's update (actions on sixty cards) and the software
// renderer drawing the table into memory, as the offscreen mode and a window without a GPU do.
// Sixty card sprites lie in four fans, a third of them gliding back and forth; the argument says
// whether the fans are turned (every card at its own angle) or upright (plain copies).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TransformActions.h"
#include "platform/sdl/DesktopRunner.h"

namespace {

// A card face of the 1024x768 family's size: a white card with a coloured middle.
std::string writeCard(const std::filesystem::path& folder) {
    const int w = 103, h = 154;
    platform::Screenshot card(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool border = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            card.set(x, y, border ? platform::Rgba{255, 255, 255, 255} : platform::Rgba{200, 40, 40, 255});
        }
    }
    const std::string path = (folder / "card.png").string();
    card.savePng(path);
    return path;
}

void desktopFrameWithSixtyCards(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    const auto folder = std::filesystem::temp_directory_path() / "spectra-bench-desktop";
    std::filesystem::create_directories(folder);
    const std::string card = writeCard(folder);

    engine::Director::shared().end();
    platform::DesktopRunner runner(platform::DesktopOptions{{1024, 768}, true, 0, "", "bench", {}, 1.0, false});
    if (!runner.open()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    const bool turned = state.range(0) != 0;
    const engine::Vec2 fans[4] = {{512, 110}, {512, 660}, {110, 384}, {914, 384}};
    const float turns[4] = {0, 180, 90, 270};
    for (int i = 0; i < 60; ++i) {
        const int fan = i % 4;
        const int slot = i / 4;  // 15 cards a fan
        engine::Sprite* sprite = engine::Sprite::create(card);
        if (turned) sprite->setRotation(turns[fan] + static_cast<float>(slot - 7) * 6.0f);
        sprite->setPosition(fans[fan] + engine::Vec2(static_cast<float>(slot - 7) * 18.0f, 0));
        scene->addChild(sprite, slot);
        if (i % 3 == 0) {
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveBy::create(0.5f, {60, 30}), engine::MoveBy::create(0.5f, {-60, -30})})));
        }
    }
    runner.frame();  // loads the texture

    for (auto _ : state) runner.frame();

    state.counters["sprites"] = 60;
    runner.shutdown();
    engine::TextureCache::shared().removeAllTextures();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(desktopFrameWithSixtyCards)->ArgName("turned")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
