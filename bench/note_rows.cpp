// Sizing 500 notes of a search result (titles or none, texts of one line to many,
// pictures, forwarded items, pinned ones, each holding the search word) by the note
// row's class operation, as the notes lists ask for row heights, against plain Pango
// laying out the same title and summary texts at the same fonts and widths, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "bench/PlainPangoMeasure.h"
#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double kNoteRowWidth = 320;  // the notes list on the default phone
constexpr const char* kNoteRowSearchWord = "读书";

std::string noteRowsBenchText(int i) {
  static const char* const kTexts[] = {
      "读书会下周三在图书馆三楼。",
      "读书笔记：翠翠与渡船，一条河的四季，白塔下的渡口和端午的龙舟。",
      "第一行读书\n第二行\n第三行\n第四行\n第五行\n第六行",
      "沈从文写人总是先写水：茶峒的溪水、白塔下的渡口，人物就在水边慢慢长出来。读书读到端午那一节，爷爷的沉默比任何对白都重。",
  };
  return std::string(kTexts[i % 4]) + std::to_string(i);
}

std::vector<std::shared_ptr<NoteInfo>> noteRowsBenchNotes() {
  std::vector<std::shared_ptr<NoteInfo>> notes;
  for (int i = 0; i < 500; ++i) {
    auto note = std::make_shared<NoteInfo>();
    note->noteCid = NoteTool::createUUID();
    note->title = i % 3 == 0 ? "" : "读书笔记" + std::to_string(i);
    note->content = noteRowsBenchText(i);
    note->updateTime = 1766000000000 + i * 60000;
    note->top = i % 7 == 0 ? 1 : 0;
    if (i % 4 == 1) {
      auto image = std::make_shared<NoteImageInfo>();
      image->imageId = "IMG-" + std::to_string(i);
      image->width = 800;
      image->height = 600;
      note->imageInfos.push_back(image);
    }
    if (i % 5 == 2) {
      note->setQuoteInfo(jsonCompact(Json::array({Json{
          {"attachmentType", 1},
          {"att_topic", {{"title", "转发的话题" + std::to_string(i)}, {"content", noteRowsBenchText(i + 1)},
                         {"att_group", {{"name", "读书小组"}}}}}}})));
    }
    notes.push_back(std::move(note));
  }
  return notes;
}

void BM_NoteRows_ours(benchmark::State& state) {
  const auto notes = noteRowsBenchNotes();
  TextLayout::setCacheEnabled(false);
  for (auto _ : state) {
    double sum = 0;
    for (const auto& note : notes) sum += NoteCell::heigthForCellWithInfo(*note, false, kNoteRowWidth);
    benchmark::DoNotOptimize(sum);
  }
  TextLayout::setCacheEnabled(true);
}
BENCHMARK(BM_NoteRows_ours)->Name("NoteRows/ours")->Unit(benchmark::kMillisecond);

void BM_NoteRows_reference(benchmark::State& state) {
  const auto notes = noteRowsBenchNotes();
  const PlainPangoMeasure pango({15.0, 13.0, 12.0});
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
      const auto& note = notes[i];
      // The texts a row measures: the title (or the text's start) and the time with
      // the summary, wrapped beside the thumbnail when there is one; a forwarded
      // topic's text in its card.
      const double width = kNoteRowWidth - 24 - (note->imageInfos.empty() ? 0 : 87);
      const std::string title = note->title.empty() ? Strings::prefixUtf16(note->content, NoteCell::kTitleUnits) : note->title;
      const PlainPangoMeasure::Size t = pango.measure(title, 15, width);
      const PlainPangoMeasure::Size s = pango.measure(NoteTool::getTimeByTimeForm(note->updateTime) + " " + note->content, 12, width);
      sum += t.width + t.height + s.width + s.height;
      if (!note->quoteInfo().empty()) {
        const PlainPangoMeasure::Size card =
            pango.measure(noteRowsBenchText(static_cast<int>(i) + 1), 13, kNoteRowWidth - 24 - 24);
        sum += card.width + card.height;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NoteRows_reference)->Name("NoteRows/reference")->Unit(benchmark::kMillisecond);

}  // namespace
