// The first page of a book with the EPUB/TXT engine, against mutool draw
// (mupdf-tools) drawing only page 1 of the same book in the same run, on the books
// of the pagination benchmark (tools/pagefile/SampleEbooks::benchmarkBooks): pages
// of 320 × 568 points at scale 2, 16-point letters, no cache files.
//   EpubFirstPage/<book>/ours: open, wait for code 2, draw the first page's bytes.
//   EpubFirstPage/<book>/reference: mutool draw -W 320 -H 568 -S 16 -r 144 <book> 1.
//   Goal: at most half of mutool's time for each book (ratio ≤ 0.5 in the line after
//   the table).
//   EpubGotoPage/<book>: pages per second of gotoPage-style drawing (GotoPage) over
//   200 page numbers spread through the paginated book.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/epub/data/engine/SZEbookReader.h"
#include "tools/pagefile/SampleEbooks.h"
#include "bench/support/RunProgram.h"


namespace epub_pages_bench {

const std::string kChineseFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::string kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const std::vector<SampleEbooks::BenchBook>& books() {
  static const std::vector<SampleEbooks::BenchBook> made =
      SampleEbooks::benchmarkBooks((std::filesystem::temp_directory_path() / "bench-epub-books").string());
  return made;
}

const SampleEbooks::BenchBook& bookNamed(const std::string& name) {
  for (const auto& book : books()) {
    if (book.name == name) return book;
  }
  return books().front();
}

struct Progress {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> codes;

  static void callback(void* context, const char*, int code) {
    auto* self = static_cast<Progress*>(context);
    std::lock_guard lock(self->mutex);
    self->codes.push_back(code);
    self->changed.notify_all();
  }
  // The first non-zero code; false for an error.
  bool waitForCode(int wanted) {
    std::unique_lock lock(mutex);
    bool failed = false;
    changed.wait(lock, [&] {
      for (const int c : codes) {
        if (c == -1) failed = true;
        if (c == wanted || c == -1) return true;
      }
      return false;
    });
    return !failed;
  }
};

void setUp(SZEbookReader& engine, Progress& progress) {
  engine.SetFont("simhei", kChineseFont, true);
  engine.SetFont("times", kLatinFont, false);
  engine.Init(640, 1136, 1);
  engine.Layout().SetScreenRatio(2.0f);
  engine.Pass().SetProgressCallback(&Progress::callback, &progress);
}

void firstPageOurs(benchmark::State& state, const std::string& name) {
  const std::string path = bookNamed(name).ours;
  for (auto _ : state) {
    auto progress = std::make_unique<Progress>();
    auto engine = std::make_unique<SZEbookReader>();
    setUp(*engine, *progress);
    if (engine->OpenEbook(path) != 1 || !progress->waitForCode(2)) {
      state.SkipWithError("the book did not open");
      return;
    }
    SZImageBit24 page;
    t_PageOutData out;
    uint32_t size = 0;
    const uint8_t* bytes = engine->DrawCurrentPage(page, size, out);
    if (bytes == nullptr) state.SkipWithError("no first page");
    benchmark::DoNotOptimize(bytes);
    state.PauseTiming();
    engine.reset();  // stops and awaits the pass
    state.ResumeTiming();
  }
}

void firstPageReference(benchmark::State& state, const std::string& name) {
  const std::vector<std::string> command{"mutool", "draw", "-a", "-q", "-W", "320", "-H", "568", "-S", "16",
                                         "-r", "144", bookNamed(name).reference, "1"};
  for (auto _ : state) {
    if (!runProgram(command)) state.SkipWithError("mutool (mupdf-tools) did not run");
  }
}

void gotoPages(benchmark::State& state, const std::string& name) {
  Progress progress;
  SZEbookReader engine;
  setUp(engine, progress);
  if (engine.OpenEbook(bookNamed(name).ours) != 1 || !progress.waitForCode(1)) {
    state.SkipWithError("the book did not paginate");
    return;
  }
  const int total = engine.Pages().GetTotalPageNum();
  std::vector<int> numbers;
  for (int k = 0; k < 200; ++k) numbers.push_back(1 + int(int64_t(total - 1) * k / 199));
  SZImageBit24 page;
  t_PageOutData out;
  int64_t drawn = 0;
  for (auto _ : state) {
    for (const int number : numbers) {
      uint32_t size = 0;
      benchmark::DoNotOptimize(engine.GotoPage(number, page, size, out));
      ++drawn;
    }
  }
  state.counters["pages/s"] = benchmark::Counter(double(drawn), benchmark::Counter::kIsRate);
}

void registerAll() {
  for (const char* name : {"txt1MB", "txt10MB", "epub30"}) {
    const std::string book = name;
    benchmark::RegisterBenchmark(("EpubFirstPage/" + book + "/ours").c_str(),
                                 [book](benchmark::State& state) { firstPageOurs(state, book); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("EpubFirstPage/" + book + "/reference").c_str(),
                                 [book](benchmark::State& state) { firstPageReference(state, book); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("EpubGotoPage/" + book).c_str(),
                                 [book](benchmark::State& state) { gotoPages(state, book); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
}

const bool g_registered = (registerAll(), true);

}  // namespace epub_pages_bench
