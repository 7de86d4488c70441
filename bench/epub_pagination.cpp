// Paginating and drawing books with the EPUB/TXT engine, against mutool draw
// (mupdf-tools) laying out and rendering the same books in the same run. Books made
// here: a 1 MB and a 10 MB Chinese TXT in GBK, and an EPUB of 30 chapters (about
// 2 MB of text, a few pictures); mutool gets the TXTs wrapped into one-chapter
// EPUBs. And books as most are made, by calibre's ebook-convert (tools/pagefile
// CalibreBooks: EPUB 2 and 3, Chinese, SVG logos, the guide Debian's calibre ships),
// opened by both as they are; and the EPUBs documentation generators make (tools/pagefile
// GeneratorBooks: Sphinx, pandoc, ebooklib with an NCX without play orders). Pages of 320 × 568 points at scale 2 (640 × 1136
// pixels), 16-point (32-pixel) letters, no cache files.
//   EpubPagination/<book>/ours: the whole pass to code 1, then every page drawn once.
//   EpubPagination/<book>/reference: mutool draw -W 320 -H 568 -S 16 -r 144, every
//     page rendered, nothing written.
//   EpubPagination/<book>/layout: the pass to code 1 alone.
// Goal: ours at least 2× mutool's pages per second for each book, and for the
// calibre-made books together ("calibre", their pages over their times). After the
// table the program prints pages per second of all three, their ratio, and the time
// to code 2 of the 10 MB TXT (its one chapter is loaded before the first page shows).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "app/epub/data/engine/SZEbookReader.h"
#include "tools/pagefile/CalibreBooks.h"
#include "tools/pagefile/GeneratorBooks.h"
#include "tools/pagefile/SampleEbooks.h"
#include "bench/support/RunProgram.h"


namespace epub_pagination_bench {

const std::string kChineseFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::string kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using Book = SampleEbooks::BenchBook;

// The calibre-made books the benchmark reads (the others of the corpus are the same
// kinds again).
const char* const kCalibreBooks[] = {"quickstart-epub2", "gpl-epub2", "chinese-epub3", "svg-epub3"};
// The generator-made ones (the nav-only ebooklib book is the NCX one's twin).
const char* const kGeneratorBooks[] = {"sphinx-epub3", "pandoc-epub3", "ebooklib-ncx-epub3"};

const std::vector<Book>& books() {
  static const std::vector<Book> made = [] {
    std::vector<Book> all =
        SampleEbooks::benchmarkBooks((std::filesystem::temp_directory_path() / "bench-epub-books").string());
    const CalibreBooks::Corpus corpus =
        CalibreBooks::make((std::filesystem::temp_directory_path() / "bench-calibre-books").string());
    if (!corpus.error.empty()) std::fprintf(stderr, "calibre-made books: %s\n", corpus.error.c_str());
    for (const char* name : kCalibreBooks) {
      if (const CalibreBooks::Book* book = CalibreBooks::find(corpus, name)) all.push_back({name, book->path, book->path});
    }
    const GeneratorBooks::Corpus generated =
        GeneratorBooks::make((std::filesystem::temp_directory_path() / "bench-generator-books").string());
    if (!generated.error.empty()) std::fprintf(stderr, "generator-made books: %s\n", generated.error.c_str());
    for (const char* name : kGeneratorBooks) {
      for (const GeneratorBooks::Book& book : generated.books)
        if (book.name == name) all.push_back({name, book.path, book.path});
    }
    return all;
  }();
  return made;
}

bool isCalibreBook(const std::string& name) {
  for (const char* calibre : kCalibreBooks) {
    if (name == calibre) return true;
  }
  return false;
}

// The engine's progress, waited on by the benchmark's thread.
struct Progress {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> codes;
  std::chrono::steady_clock::time_point opened;
  double secondsToCode2 = -1;

  static void callback(void* context, const char*, int code) {
    auto* self = static_cast<Progress*>(context);
    std::lock_guard lock(self->mutex);
    if (code == 2 && self->secondsToCode2 < 0) {
      self->secondsToCode2 = std::chrono::duration<double>(std::chrono::steady_clock::now() - self->opened).count();
    }
    self->codes.push_back(code);
    self->changed.notify_all();
  }
  bool waitFor(int code) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] {
      for (const int c : codes) {
        if (c == code || c == -1) return true;
      }
      return false;
    });
    for (const int c : codes) {
      if (c == -1) return false;
    }
    return true;
  }
};

void setUp(SZEbookReader& engine, Progress& progress) {
  engine.SetFont("simhei", kChineseFont, true);
  engine.SetFont("times", kLatinFont, false);
  engine.Init(640, 1136, 1);
  engine.Layout().SetScreenRatio(2.0f);
  engine.Pass().SetProgressCallback(&Progress::callback, &progress);
}

struct Figures {
  // Pages and seconds of each side, for the calibre books' total.
  double oursPages = 0, oursSeconds = 0, referencePages = 0, referenceSeconds = 0;
  double oursPagesPerSecond = 0;
  double layoutPagesPerSecond = 0;
  double referencePagesPerSecond = 0;
  double secondsToCode2 = -1;
};
std::map<std::string, Figures> g_figures;

// Prints the goal figures once the table is out.
struct Summary {
  ~Summary() {
    if (g_figures.empty()) return;
    std::printf("\n%-16s %14s %14s %14s %8s  (goal: ours ≥ 2× mutool)\n", "book", "ours pages/s", "layout pages/s",
                "mutool pages/s", "ratio");
    Figures calibre;
    for (const auto& [name, f] : g_figures) {
      if (!isCalibreBook(name)) continue;
      calibre.oursPages += f.oursPages;
      calibre.oursSeconds += f.oursSeconds;
      calibre.referencePages += f.referencePages;
      calibre.referenceSeconds += f.referenceSeconds;
    }
    if (calibre.oursSeconds > 0 && calibre.referenceSeconds > 0) {
      calibre.oursPagesPerSecond = calibre.oursPages / calibre.oursSeconds;
      calibre.referencePagesPerSecond = calibre.referencePages / calibre.referenceSeconds;
      g_figures["calibre"] = calibre;
    }
    for (const auto& [name, f] : g_figures) {
      std::printf("%-16s %14.1f %14.1f %14.1f %7.2fx\n", name.c_str(), f.oursPagesPerSecond, f.layoutPagesPerSecond,
                  f.referencePagesPerSecond,
                  f.referencePagesPerSecond > 0 ? f.oursPagesPerSecond / f.referencePagesPerSecond : 0.0);
      if (f.secondsToCode2 >= 0) std::printf("%-16s time to code 2: %.3f s\n", name.c_str(), f.secondsToCode2);
    }
    std::fflush(stdout);
  }
} g_summary;

const Book& bookNamed(const std::string& name) {
  for (const Book& book : books()) {
    if (book.name == name) return book;
  }
  return books().front();
}

void runOurs(benchmark::State& state, const std::string& name, bool draw) {
  const Book& book = bookNamed(name);
  int64_t pages = 0;
  double toCode2 = -1;
  for (auto _ : state) {
    Progress progress;
    SZEbookReader engine;
    setUp(engine, progress);
    progress.opened = std::chrono::steady_clock::now();
    if (engine.OpenEbook(book.ours) != 1 || !progress.waitFor(1)) {
      state.SkipWithError("the book did not paginate");
      return;
    }
    toCode2 = progress.secondsToCode2;
    const SZEbookReader::PageRecords records = engine.Pages().GetPageRecords();
    int64_t count = 0;
    SZImageBit24 page;
    t_PageOutData out;
    for (const auto& [file, starts] : records) {
      for (const myBookRecord& start : starts) {
        ++count;
        if (!draw) continue;
        uint32_t size = 0;
        benchmark::DoNotOptimize(engine.DrawCurrentPage(page, size, out, &start));
      }
    }
    pages += count;
  }
  state.counters["pages"] = benchmark::Counter(double(pages) / double(state.iterations()));
  state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
  if (name == "txt10MB" && draw) g_figures[name].secondsToCode2 = toCode2;
}

// Wall time of a piece of work, measured alike for both sides.
template <class Work>
double timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// mutool's command for a book; with `timing` it reports its pages and times.
std::vector<std::string> mutool(const Book& book, bool timing) {
  std::vector<std::string> command{"mutool", "draw", "-a", "-W", "320", "-H", "568", "-S", "16", "-r", "144"};
  command.push_back(timing ? "-st" : "-q");
  command.push_back(book.reference);
  return command;
}

// One timed run of mutool over every page: its page count from its own timing
// report, or 0 when it did not run.
int mutoolRun(const Book& book) {
  std::string output;
  if (!runProgram(mutool(book, true), &output)) return 0;
  std::smatch match;
  if (!std::regex_search(output, match, std::regex("/ ([0-9]+) pages"))) return 0;
  return std::stoi(match[1]);
}

void registerAll() {
  std::vector<std::string> names{"txt1MB", "txt10MB", "epub30"};
  names.insert(names.end(), std::begin(kCalibreBooks), std::end(kCalibreBooks));
  names.insert(names.end(), std::begin(kGeneratorBooks), std::end(kGeneratorBooks));
  for (const std::string& book : names) {
    // The calibre- and generator-made books are small (tens of pages): a few runs of
    // each side even out the machine's noise.
    const bool small = book.rfind("txt", 0) != 0 && book != "epub30";
    const int iterations = small ? 5 : 1;
    benchmark::RegisterBenchmark(("EpubPagination/" + book + "/ours").c_str(),
                                 [book](benchmark::State& state) {
                                   books();
                                   const double seconds = timed([&] { runOurs(state, book, true); });
                                   const double pages = state.counters["pages"] * double(state.iterations());
                                   if (seconds > 0) g_figures[book].oursPagesPerSecond = pages / seconds;
                                   g_figures[book].oursPages = pages;
                                   g_figures[book].oursSeconds = seconds;
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark(("EpubPagination/" + book + "/layout").c_str(),
                                 [book](benchmark::State& state) {
                                   books();
                                   const double seconds = timed([&] { runOurs(state, book, false); });
                                   const double pages = state.counters["pages"] * double(state.iterations());
                                   if (seconds > 0) g_figures[book].layoutPagesPerSecond = pages / seconds;
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark(("EpubPagination/" + book + "/reference").c_str(),
                                 [book](benchmark::State& state) {
                                   const Book& b = bookNamed(book);
                                   int pages = 0;
                                   double seconds = 0;
                                   for (auto _ : state) {
                                     seconds += timed([&] { pages = mutoolRun(b); });
                                     if (pages <= 0) state.SkipWithError("mutool (mupdf-tools) did not run");
                                   }
                                   state.counters["pages"] = pages;
                                   state.counters["pages/s"] = benchmark::Counter(
                                       double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
                                   if (seconds > 0 && pages > 0) {
                                     g_figures[book].referencePagesPerSecond =
                                         double(pages) * double(state.iterations()) / seconds;
                                     g_figures[book].referencePages = double(pages) * double(state.iterations());
                                     g_figures[book].referenceSeconds = seconds;
                                   }
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
  }
}

const bool g_registered = (registerAll(), true);

}  // namespace epub_pagination_bench
