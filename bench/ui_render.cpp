// Laying out and rendering a screen of 30 labels and 10 images at 640 × 1136 pixels,
// and text measuring with and without the layout cache.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"

namespace {

std::shared_ptr<UIImage> sampleImage() {
  UIGraphicsBeginImageContextWithOptions({40, 40}, false, 2);
  CGContext* c = UIGraphicsGetCurrentContext();
  c->drawLinearGradient({{UIColor::redColor(), UIColor::blueColor()}, {}}, {0, 0}, {40, 40});
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

std::shared_ptr<UIView> makeScreen(const std::shared_ptr<UIImage>& image) {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  root->setBackgroundColor(UIColor::whiteColor());
  auto font = UIFont::fontWithName("PingFangSC-Light", 14);
  for (int i = 0; i < 30; ++i) {
    auto label = std::make_shared<UILabel>(CGRectMake(60, 4 + i * 18.8, 250, 18));
    label->setFont(font);
    label->setText("第" + std::to_string(i) + "行：一段中文和 Latin text 混排的标题文字");
    root->addSubview(label);
  }
  for (int i = 0; i < 10; ++i) {
    auto view = std::make_shared<UIImageView>(CGRectMake(8, 8 + i * 56, 44, 44));
    view->setImage(image);
    view->layer().setCornerRadius(6);
    view->setClipsToBounds(true);
    root->addSubview(view);
  }
  return root;
}

void BM_LayoutAndRenderScreen(benchmark::State& state) {
  auto image = sampleImage();
  for (auto _ : state) {
    auto screen = makeScreen(image);
    auto shot = UIViewSnapshot(*screen, 2);
    benchmark::DoNotOptimize(shot);
  }
  RunLoop::main().reset();
}
BENCHMARK(BM_LayoutAndRenderScreen)->Unit(benchmark::kMillisecond);

void BM_RenderPreparedScreen(benchmark::State& state) {
  auto screen = makeScreen(sampleImage());
  UIViewSnapshot(*screen, 2);
  for (auto _ : state) benchmark::DoNotOptimize(UIViewSnapshot(*screen, 2));
  RunLoop::main().reset();
}
BENCHMARK(BM_RenderPreparedScreen)->Unit(benchmark::kMillisecond);

void BM_MeasureText(benchmark::State& state) {
  bool cached = state.range(0) != 0;
  auto font = UIFont::fontWithName("PingFangSC-Light", 14);
  TextLayout::setCacheEnabled(cached);
  TextLayout::clearCache();
  int i = 0;
  for (auto _ : state) {
    // Twenty distinct texts, measured again and again as table rows are.
    std::string text = "消息列表里的一条摘要文字，需要折成两到三行显示 " + std::to_string(i++ % 20);
    benchmark::DoNotOptimize(sizeWithFont(text, font, {182, MAXFLOAT}));
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_MeasureText)->Arg(0)->Arg(1)->ArgName("cached");

}  // namespace
