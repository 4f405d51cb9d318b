// One frame of the director (actions, updates, drawing through the null renderer, the pool) with
// a table's worth of busy nodes: each spins forever and walks a square of moves. The time
// reported is per frame.
#include <benchmark/benchmark.h>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransformActions.h"

namespace {

void frameWithBusyNodes(benchmark::State& state) {
    engine::log::setThreshold(engine::LogLevel::Off);
    engine::Director& director = engine::Director::shared();
    director.end();
    director.setWinSize({1024, 768});
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({60, 90});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(static_cast<float>(i % 30) * 30.0f, static_cast<float>(i / 30) * 60.0f);
        scene->addChild(node, i % 7, i);
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360)));
        node->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveBy::create(0.5f, {40, 0}), engine::MoveBy::create(0.5f, {0, 40}),
            engine::MoveBy::create(0.5f, {-40, 0}), engine::MoveBy::create(0.5f, {0, -40}),
        })));
    }
    director.mainLoop(1.0f / 60.0f);

    for (auto _ : state) director.mainLoop(1.0f / 60.0f);

    state.counters["nodes"] = static_cast<double>(count);
    director.end();
}

}  // namespace

BENCHMARK(frameWithBusyNodes)->Arg(300)->Unit(benchmark::kMicrosecond);
