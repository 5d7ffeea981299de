// Frame cost of actions: a screenful of nodes each running an eased sequence,
// and one frame of mesh for grid effects of typical sizes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action_manager.h"
#include "engine/ease.h"
#include "engine/move.h"
#include "engine/node.h"
#include "engine/page_turn3d.h"
#include "engine/repeat_forever.h"
#include "engine/ripple3d.h"
#include "engine/scale.h"
#include "engine/sequence.h"
#include "engine/tiles_fade.h"

namespace {

using namespace engine;

// One frame of the action manager with n nodes each swaying forever (the
// arrow sway and the pulsing bubbles of the wash scene are of this kind).
void BM_StepSwayingNodes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<RefPtr<Node>> nodes;
    for (int k = 0; k < n; ++k) {
        RefPtr<Node> node(Node::create());
        node->onEnter();
        node->runAction(RepeatForever::create(Sequence::create(
            Ease::create(Move::createBy(0.7f, Vec2(20, 0)), EaseType::SineInOut),
            Ease::create(Scale::createTo(0.7f, 0.8f), EaseType::BackOut))));
        nodes.push_back(node);
    }
    for (auto _ : state) ActionManager::shared().update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    for (auto& node : nodes) {
        node->onExit();
        node->cleanup();
    }
    AutoreleasePool::shared().drain();
}
BENCHMARK(BM_StepSwayingNodes)->Arg(100)->Arg(1000);

// One mesh update of a grid effect on a window-sized node (320 x 480).
template <class Make>
void runEffect(benchmark::State& state, Make make) {
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(320, 480));
    GridAction* effect = make(static_cast<int>(state.range(0)));
    effect->retain();
    effect->startWithTarget(node.get());
    float t = 0;
    for (auto _ : state) {
        t = t >= 1 ? 0 : t + 1.0f / 60.0f;
        effect->update(t);
        benchmark::DoNotOptimize(node->grid()->vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(node->grid()->vertices().size()));
    effect->stop();
    effect->release();
    node.reset();
    AutoreleasePool::shared().drain();
}

void BM_TilesFadeMesh(benchmark::State& state) {
    runEffect(state, [](int cells) {
        return TilesFade::create(0.5f, GridSize{cells, cells * 3 / 2}, TilesFade::Toward::BottomLeft);
    });
}
BENCHMARK(BM_TilesFadeMesh)->Arg(12)->Arg(32);

void BM_Ripple3DMesh(benchmark::State& state) {
    runEffect(state, [](int cells) {
        return Ripple3D::create(2.0f, GridSize{cells, cells * 3 / 2}, Vec2(160, 240), 240, 4, 30);
    });
}
BENCHMARK(BM_Ripple3DMesh)->Arg(16)->Arg(32);

void BM_PageTurnMesh(benchmark::State& state) {
    runEffect(state, [](int cells) { return PageTurn3D::create(1.0f, GridSize{cells, cells * 3 / 2}); });
}
BENCHMARK(BM_PageTurnMesh)->Arg(16)->Arg(32);

}  // namespace
