// The news list's row heights of 1,000 items (covers or none, sections or none,
// short and long titles) by the row's class operation, as the list asks for them,
// against plain Pango laying out the same titles in the same font, in one run; and
// the native news page's rebuilding of a large article (cleaning, indenting, image
// links, the tag filter) against libxml2 parsing the same article as HTML and
// writing it back.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <string>
#include <vector>

#include "app/news/data/records/NewsArticleDocument.h"
#include "app/news/screens/NewsListViewCell.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kNewsRowsWidth = 320;

std::vector<rssNewsInfo> newsRowsBenchItems() {
  std::vector<rssNewsInfo> items;
  for (int i = 0; i < 1000; ++i) {
    rssNewsInfo item;
    item.newsTitle = i % 3 == 0 ? "图书馆延长开放时间" + std::to_string(i)
                                : "读书会本周讨论《山海经》，欢迎各位读者前来参加并分享心得" + std::to_string(i);
    item.newsCover = i % 4 == 0 ? "http://content.client.test/rss/covers/rss-5101.png" : "";
    item.revision = i % 5 == 0 ? "第01版：要闻" : "";
    items.push_back(std::move(item));
  }
  return items;
}

void BM_NewsRows_ours(benchmark::State& state) {
  const auto items = newsRowsBenchItems();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& item : items) sum += NewsListViewCell::rowHeight(item, false, kNewsRowsWidth);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_NewsRows_ours)->Name("NewsRows/ours")->Unit(benchmark::kMillisecond);

void BM_NewsRows_reference(benchmark::State& state) {
  const auto items = newsRowsBenchItems();
  const PlainPangoMeasure pango({16.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& item : items) {
      if (!item.newsCover.empty()) continue;  // a cover row takes a fixed height
      sum += pango.measure(item.newsTitle, 16, 0).width;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NewsRows_reference)->Name("NewsRows/reference")->Unit(benchmark::kMillisecond);

// About 200 KB of article: paragraphs with breaks, spans, divisions with pictures.
std::string newsArticleBenchText() {
  std::string text;
  for (int i = 0; i < 600; ++i) {
    text += "<div class=\"para\"><p><span>第" + std::to_string(i) + "段：图书馆今日发布消息，欢迎读者前来参加。</span><br />"
            "活动期间，馆内各阅览室照常开放。</p>";
    if (i % 10 == 0)
      text += "<div><img src=\"http://content.client.test/pictures/" + std::to_string(i) + ".png\" alt=\"配图\"></div>";
    text += "</div>";
  }
  return text;
}

void BM_NewsArticle_ours(benchmark::State& state) {
  const std::string article = newsArticleBenchText();
  for (auto _ : state) benchmark::DoNotOptimize(NewsArticleDocument::document(article, 16, kNewsRowsWidth));
}
BENCHMARK(BM_NewsArticle_ours)->Name("NewsArticle/ours")->Unit(benchmark::kMillisecond);

void BM_NewsArticle_reference(benchmark::State& state) {
  const std::string article = newsArticleBenchText();
  for (auto _ : state) {
    htmlDocPtr doc = htmlReadMemory(article.data(), static_cast<int>(article.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    xmlChar* out = nullptr;
    int size = 0;
    htmlDocDumpMemory(doc, &out, &size);
    benchmark::DoNotOptimize(size);
    xmlFree(out);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_NewsArticle_reference)->Name("NewsArticle/reference")->Unit(benchmark::kMillisecond);

}  // namespace
