// Sizing the rows of a feedback conversation of 1,000 messages (texts of one line to
// many, with and without line feeds, every fifth a picture, a timestamp on every
// third) by the bubble row's class operations, as the conversation asks for row
// heights, against plain Pango laying out the same texts at the same font and width.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/me/screens/BubbleMessageCell.h"
#include "app/me/screens/BubbleView.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr double kBubbleRowsScreenWidth = 320;  // the default phone

struct BubbleRowsBenchMessage {
  std::string text;
  UIImagePtr picture;
  bool timestamp = false;
};

std::vector<BubbleRowsBenchMessage> bubbleRowsBenchMessages() {
  static const char* const kTexts[] = {
      "你好，借阅记录里少了一本书。",
      "我昨天在三楼还了《边城》，可是系统里还显示在借，麻烦帮忙查一下，谢谢！",
      "第一行\n第二行\n第三行",
      "The reading room app crashes when I open a chapter with many pictures; it happened three times today.",
  };
  const UIImagePtr picture = UIImage::imageWithPixelSize(400, 300);
  std::vector<BubbleRowsBenchMessage> messages;
  for (int i = 0; i < 1000; ++i) {
    BubbleRowsBenchMessage message;
    if (i % 5 == 4) {
      message.picture = picture;
    } else {
      message.text = std::string(kTexts[i % 4]) + std::to_string(i);
    }
    message.timestamp = i % 3 == 0;
    messages.push_back(std::move(message));
  }
  return messages;
}

void BM_BubbleRows_ours(benchmark::State& state) {
  const auto messages = bubbleRowsBenchMessages();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& message : messages) {
      sum += message.picture ? BubbleMessageCell::neededHeightForImage(message.picture, message.timestamp, false)
                             : BubbleMessageCell::neededHeightForText(message.text, message.timestamp, false);
    }
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_BubbleRows_ours)->Name("BubbleRows/ours")->Unit(benchmark::kMillisecond);

void BM_BubbleRows_reference(benchmark::State& state) {
  const auto messages = bubbleRowsBenchMessages();
  const PlainPangoMeasure pango({16.0});
  const double width = 0.75 * kBubbleRowsScreenWidth - 50;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& message : messages) {
      if (message.picture) {
        sum += static_cast<int64_t>(0.6 * kBubbleRowsScreenWidth * message.picture->size().height /
                                    message.picture->size().width);
        continue;
      }
      const PlainPangoMeasure::Size size = pango.measure(message.text, 16, width);
      sum += size.width + size.height;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BubbleRows_reference)->Name("BubbleRows/reference")->Unit(benchmark::kMillisecond);

}  // namespace
