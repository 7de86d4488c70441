// Rendering a 320 × 568 point screen (640 × 1136 pixels) holding 50 layers without
// views, each masked to chosen rounded corners; with plain colours, with gradients and
// with the pulsing rings' animation groups running.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PulseRings.h"

namespace {

enum class Fill { kColour, kGradient, kPulsing };

std::shared_ptr<UIView> makeScreen(Fill fill) {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  root->setBackgroundColor(UIColor::whiteColor());
  const double now = CACurrentMediaTime();
  for (int i = 0; i < 50; ++i) {
    std::shared_ptr<CALayer> layer;
    if (fill == Fill::kGradient) {
      auto g = CAGradientLayer::layer();
      g->setColors({UIColor::colorWithWhite(1, 1), UIColor::colorWithRed(0.1, 0.35, 0.7, 1)});
      layer = g;
    } else {
      layer = CALayer::layer();
      layer->setBackgroundColor(UIColor::colorWithRed(0.36, 0.71, 0.85, 1));
    }
    const CGRect frame = CGRectMake(10 + (i % 5) * 61, 10 + (i / 5) * 55, 56, 48);
    layer->setFrame(frame);
    auto mask = CAShapeLayer::layer();
    mask->setFrame({{0, 0}, frame.size});
    const int corners = i % 2 ? UIRectCornerTopLeft | UIRectCornerBottomLeft : UIRectCornerTopRight | UIRectCornerBottomRight;
    mask->setPath(UIBezierPath::bezierPathWithRoundedRect({{0, 0}, frame.size}, corners, {15, 15}));
    layer->setMask(mask);
    if (fill == Fill::kPulsing) layer->addAnimation(pulse_rings::pulse(now + (i % 3) * 2.0 / 3), "pulsing");
    root->layer().addSublayer(layer);
  }
  return root;
}

void BM_RenderMaskedSublayers(benchmark::State& state) {
  auto screen = makeScreen(static_cast<Fill>(state.range(0)));
  UIViewSnapshot(*screen, 2);
  for (auto _ : state) benchmark::DoNotOptimize(UIViewSnapshot(*screen, 2));
  screen.reset();
  RunLoop::main().reset();
}
BENCHMARK(BM_RenderMaskedSublayers)
    ->ArgName("colour0_gradient1_pulsing2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_BuildMaskedSublayers(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(makeScreen(Fill::kColour));
  RunLoop::main().reset();
}
BENCHMARK(BM_BuildMaskedSublayers)->Unit(benchmark::kMicrosecond);

}  // namespace
