// Reading books in the EPUB engine, on books made here, against the plain library
// way of doing the same work in the same run:
//   EpubParse/chapters: tokenising the chapters of a generated EPUB (2 MB of XHTML)
//     and turning their nodes into content records, against libxml2's
//     htmlReadMemory building its tree from the same bytes. Goal: at least 1.5× its
//     bytes per second (ratio ≤ 0.67).
//   EpubParse/txt: opening a 10 MB GBK TXT book (line records and chapter titles),
//     against reading the file and one iconv conversion of it to UTF-32LE. Goal: at
//     most 4× its time (ratio ≤ 4).
// After the table the program prints both goals' figures (in the thread's CPU time)
// and the peak heap of one run of each, counted through operator new and libxml2's
// allocator.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <libxml/HTMLparser.h>
#include <libxml/xmlmemory.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/epub/data/engine/CHtmlContentBuilder.h"
#include "app/epub/data/engine/CHtmlParser.h"
#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/CZEpubReader.h"

namespace epub_parse_bench {

// Heap bytes in use and their peak, as malloc counts them.
std::atomic<int64_t> g_current{0};
// Highest value g_current has reached since peakMiB last reset it. Both are atomic because
// allocations may come from several threads.
std::atomic<int64_t> g_peak{0};

// Counts the block's usable size, which can exceed the size asked for, so that removed() can later
// subtract the same figure from the pointer alone. Null is ignored, which lets callers pass on a
// failed allocation.
void added(void* block) {
  if (block == nullptr) return;
  const int64_t now = g_current += int64_t(malloc_usable_size(block));
  int64_t peak = g_peak.load();
  // A failed exchange reloads peak, so the loop ends as soon as another thread has stored a higher
  // value. With now = 100 and peak = 80, a rival store of 120 ends it without a write.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// Must run before the block is freed or resized, since the size is read from the block itself.
void removed(void* block) {
  if (block != nullptr) g_current -= int64_t(malloc_usable_size(block));
}

void* allocate(size_t size) {
  // A request for 0 bytes becomes 1: malloc(0) may return null, which would be taken for exhausted
  // memory, while operator new has to return a real pointer.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  added(block);
  return block;
}

void* allocateAligned(size_t size, std::align_val_t alignment) {
  const size_t align = size_t(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100 bytes
  // at alignment 64 become 128.
  void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
  if (block == nullptr) throw std::bad_alloc();
  added(block);
  return block;
}

// Serves operator delete and libxml2 alike; blocks from malloc, realloc, strdup and aligned_alloc
// may all go to free. Null passes through harmlessly.
void release(void* block) {
  removed(block);
  std::free(block);
}

// libxml2's allocator, counted the same way.
void* xmlAllocate(size_t size) {
  // Failure is returned as null, not thrown, because the caller is a C library.
  void* block = std::malloc(size);
  added(block);
  return block;
}
void* xmlReallocate(void* block, size_t size) {
  // Read before realloc, which may free the old block. If realloc fails, the old block is still
  // alive and stays counted, so the total is changed only after the null check.
  const int64_t before = block == nullptr ? 0 : int64_t(malloc_usable_size(block));
  void* moved = std::realloc(block, size);
  if (moved == nullptr) return nullptr;
  g_current -= before;
  added(moved);
  return moved;
}
char* xmlDuplicate(const char* text) {
  char* copy = strdup(text);
  added(copy);
  return copy;
}
// Set during static initialisation, before main runs a benchmark, so that libxml2's blocks are
// both taken and freed through the counting functions. A block taken elsewhere but freed by
// release would be subtracted without having been added.
const bool g_xmlCounted = xmlMemSetup(release, xmlAllocate, xmlReallocate, xmlDuplicate) == 0;

// The heap one call needs at its peak, above what was in use before it.
template <typename Work>
double peakMiB(Work&& work) {
  // The peak is pulled down to the present use first, so earlier highs don't show. With 10 MiB in
  // use before and a high of 34 MiB during the work, the result is 24.
  const int64_t base = g_current.load();
  g_peak = base;
  work();
  return double(g_peak.load() - base) / (1 << 20);
}

// CPU time of the calling thread in seconds; waiting and work done on other threads are not in it.
struct ThreadClock {
  static double now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
  }
};

// Seconds per run and peak heap of each benchmark, printed when the program ends.
class Figures {
 public:
  // Built on the first call and destroyed at program exit, which is when the destructor prints.
  static Figures& shared() {
    static Figures figures;
    return figures;
  }
  // A later call with the same name replaces the earlier figures, so when the library repeats a
  // benchmark with more iterations, the last run stands.
  void record(const std::string& name, double seconds, int64_t runs, double peak) {
    if (runs > 0) seconds_[name] = seconds / double(runs);
    peaks_[name] = peak;
  }
  ~Figures() {
    // Our time over the reference's, or -1 when either side was not recorded, for instance because
    // it was filtered out; the line is then left out.
    const auto ratio = [&](const char* ours, const char* reference) {
      const auto a = seconds_.find(ours), b = seconds_.find(reference);
      return a == seconds_.end() || b == seconds_.end() || b->second <= 0 ? -1.0 : a->second / b->second;
    };
    // Both sides read the same bytes, so the speed ratio is the inverse of the time ratio: 0.02 s
    // against 0.03 s gives 0.67 and prints as 1.50×.
    if (const double chapters = ratio("chapters/ours", "chapters/reference"); chapters > 0) {
      std::printf("chapters: %.2f× libxml2's bytes per second (goal at least 1.5×)\n", 1 / chapters);
    }
    if (const double txt = ratio("txt/ours", "txt/reference"); txt > 0) {
      std::printf("TXT opening: %.2f× the time of one iconv conversion (goal at most 4×)\n", txt);
    }
    for (const auto& [name, peak] : peaks_) std::printf("peak heap of %-20s %8.1f MiB\n", name.c_str(), peak);
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> peaks_;
};

// A fixed sequence of pseudo-random numbers.
class Random {
 public:
  // Unsigned arithmetic wraps modulo 2^32. The low 8 bits are dropped because they repeat after
  // short periods in such a generator, leaving values from 0 to 2^24 - 1.
  uint32_t next() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 8;
  }
  // Gives 0 to n - 1; n must not be 0.
  uint32_t below(uint32_t n) { return next() % n; }

 private:
  // The seed is fixed, so each new Random yields the same sequence and the books have the same
  // content in every run.
  uint32_t state_ = 20240601u;
};

// The 3,755 first-level GB2312 characters, as GBK bytes.
std::vector<std::string> gbkCharacters() {
  std::vector<std::string> characters;
  for (int row = 0xB0; row <= 0xD7; ++row) {
    // 39 rows of 94 cells and a last one of 89 make 3,666 + 89 = 3,755.
    for (int cell = 0xA1; cell <= (row == 0xD7 ? 0xF9 : 0xFE); ++cell) characters.push_back({char(row), char(cell)});
  }
  return characters;
}

// Goes through code points, which lets the chapters and the TXT book share one GBK text generator.
std::string toUtf8(const std::string& gbk) {
  CStringConver conver;
  const std::u32string wide = conver.Widen(CStringConver::Source::Gbk, gbk);
  return CStringConver::ToUtf8(wide);
}

// GBK text of `count` characters with Chinese punctuation.
std::string gbkText(Random& random, const std::vector<std::string>& characters, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += characters[random.below(uint32_t(characters.size()))];
    // About one character in twelve is followed by a mark. Marks are not part of `count`, so the
    // text can be longer than 2 * count bytes.
    if (random.below(12) == 0) text += random.below(2) ? "\xA3\xAC" : "\xA1\xA3";  // ， 。
  }
  return text;
}

// Twenty XHTML chapters of about 100 KB: headings, paragraphs with spans, bold and
// links, pictures, Chinese text with some Latin words.
const std::vector<std::string>& chapters() {
  // Made once and kept, so both sides read identical bytes. One Random runs through all twenty
  // chapters, which makes them differ from each other.
  static const std::vector<std::string> documents = [] {
    Random random;
    const auto characters = gbkCharacters();
    std::vector<std::string> out;
    for (int chapter = 0; chapter < 20; ++chapter) {
      std::string body;
      body += "<h1 id=\"c" + std::to_string(chapter) + "\">" + toUtf8(gbkText(random, characters, 8)) + "</h1>\n";
      int paragraph = 0;
      // The size is tested only between paragraphs, so each body ends somewhat above 100,000
      // bytes.
      while (body.size() < 100000) {
        body += "<p class=\"text\" id=\"p" + std::to_string(paragraph++) + "\">";
        body += toUtf8(gbkText(random, characters, 20 + random.below(60)));
        if (random.below(3) == 0) body += "<span class=\"em\">Latin words &amp; more</span>";
        if (random.below(4) == 0) body += "<b>" + toUtf8(gbkText(random, characters, 6)) + "</b>";
        // The counter has already moved on here: the paragraph with id p0 links to n1.
        if (random.below(6) == 0) body += "<a href=\"../Text/note.xhtml#n" + std::to_string(paragraph) + "\">[1]</a>";
        body += toUtf8(gbkText(random, characters, 10 + random.below(40))) + "</p>\n";
        if (random.below(25) == 0) body += "<div class=\"pic\"><img src=\"../Images/p.jpg\" alt=\"p\"/></div>\n";
        if (random.below(40) == 0) body += "<h2>" + toUtf8(gbkText(random, characters, 6)) + "</h2>\n";
      }
      out.push_back(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
          "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>c</title>"
          "<link href=\"../Styles/book.css\" rel=\"stylesheet\" type=\"text/css\"/></head>\n<body>\n" +
          body + "</body></html>\n");
    }
    return out;
  }();
  return documents;
}

int64_t chapterBytes() {
  int64_t total = 0;
  for (const std::string& document : chapters()) total += int64_t(document.size());
  return total;
}

// Parsed once and returned by value from the lambda, so the map outlives its parser. The data has
// to be put in before Parser() runs, and the rules are taken after it.
const CStyleSheetParser::RuleMap& bookRules() {
  static const CStyleSheetParser::RuleMap rules = [] {
    const std::string css = "p { font-size: 1em; margin: 0 } .text { text-align: left } .em { font-style: italic } "
                            "h1 { text-align: center } .pic { text-align: center }";
    CStyleSheetParser parser;
    parser.PutData(css.data(), long(css.size()));
    parser.Parser();
    return parser.GetRules();
  }();
  return rules;
}

size_t ourChapters() {
  size_t records = 0;
  for (const std::string& document : chapters()) {
    std::vector<HTMLNode> nodes;
    CHtmlParser::AnchorMap anchors;
    // The extra byte is the terminator that std::string keeps after its data, so reading it is
    // within bounds.
    CHtmlParser parser(document.data(), document.size() + 1, &nodes);  // with its zero byte
    parser.PutAnchor(&anchors);
    parser.ParserHtml();
    // Needs the nodes ParserHtml has just filled. The record count is summed and returned so that
    // the work has a result the benchmark can hold on to.
    records += CHtmlContentBuilder("OEBPS/Text/c.xhtml", "OEBPS/Text", &bookRules()).Build(nodes).size();
  }
  return records;
}

size_t referenceChapters() {
  size_t parsed = 0;
  for (const std::string& document : chapters()) {
    // Recovers from markup errors without reporting them and never goes to the network, so neither
    // printing nor fetching enters the time.
    htmlDocPtr tree = htmlReadMemory(document.data(), int(document.size()), nullptr, "UTF-8",
                                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    parsed += tree != nullptr;
    xmlFreeDoc(tree);
  }
  return parsed;
}

void BM_Chapters_ours(benchmark::State& state) {
  // This uncounted run also builds the chapters and style rules on their first use, so the timed
  // loop below finds them ready.
  const double peak = peakMiB([] { ourChapters(); });
  const double start = ThreadClock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ourChapters());
  Figures::shared().record("chapters/ours", ThreadClock::now() - start, int64_t(state.iterations()), peak);
  state.SetBytesProcessed(int64_t(state.iterations()) * chapterBytes());
}
BENCHMARK(BM_Chapters_ours)->Name("EpubParse/chapters/ours")->Unit(benchmark::kMillisecond);

void BM_Chapters_reference(benchmark::State& state) {
  const double peak = peakMiB([] { referenceChapters(); });
  const double start = ThreadClock::now();
  for (auto _ : state) benchmark::DoNotOptimize(referenceChapters());
  Figures::shared().record("chapters/reference", ThreadClock::now() - start, int64_t(state.iterations()), peak);
  state.SetBytesProcessed(int64_t(state.iterations()) * chapterBytes());
}
BENCHMARK(BM_Chapters_reference)->Name("EpubParse/chapters/reference")->Unit(benchmark::kMillisecond);

// A 10 MB GBK novel: indented paragraphs of 20 to 300 characters, CRLF breaks, a
// chapter title every 150 lines.
class TxtBook {
 public:
  // The file is written on the first call, shared by both TXT benchmarks and removed when the
  // program exits.
  static const TxtBook& shared() {
    static const TxtBook book;
    return book;
  }
  const std::string& path() const { return path_; }
  size_t size() const { return size_; }

 private:
  TxtBook() {
    char name[] = "/tmp/qm-bench-epub-XXXXXX.txt";
    // Replaces the X's in `name` itself, hence the writable array; 4 is the length of the ".txt"
    // that must stay behind them.
    const int fd = mkstemps(name, 4);
    if (fd < 0) std::abort();
    path_ = name;
    Random random;
    const auto characters = gbkCharacters();
    std::string text;
    int line = 0;
    // The shift binds tighter than the comparison: the limit is 10 * 2^20 = 10,485,760 bytes, and
    // the last line may run past it.
    while (text.size() < 10u << 20) {
      if (line++ % 150 == 0) {
        text += "\xB5\xDA" + std::to_string(line / 150 + 1) + "\xD5\xC2\xA1\xA1" + gbkText(random, characters, 6);
      } else {
        text += "\xA1\xA1\xA1\xA1" + gbkText(random, characters, 20 + random.below(280));
      }
      text += "\r\n";
    }
    size_ = text.size();
    // A short write aborts too, since size_ would no longer match the file.
    if (::write(fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
    ::close(fd);
  }
  ~TxtBook() { std::remove(path_.c_str()); }

  std::string path_;
  size_t size_ = 0;
};

size_t ourTxt() {
  // A new reader for each call, so every run opens the book from the start, and freeing it is part
  // of the time as well.
  CZEpubReader reader;
  if (reader.OpenFile(TxtBook::shared().path()) != 0) std::abort();
  return reader.GetBook()->contents.size() + reader.GetBook()->chapters.size();
}

size_t referenceTxt() {
  std::FILE* file = std::fopen(TxtBook::shared().path().c_str(), "rb");
  if (file == nullptr) std::abort();
  const size_t size = TxtBook::shared().size();
  const std::unique_ptr<char[]> bytes(new char[size]);
  const size_t read = std::fread(bytes.get(), 1, size, file);
  std::fclose(file);
  // Room for one character per byte, not cleared first.
  const std::unique_ptr<char32_t[]> wide(new char32_t[read + 1]);
  iconv_t converter = iconv_open("UTF-32LE", "GBK");
  char* in = bytes.get();
  size_t inLeft = read;
  char* out = reinterpret_cast<char*>(wide.get());
  // One UTF-32 unit per input byte is the most that can come out, as a GBK character takes one or
  // two bytes.
  size_t outLeft = (read + 1) * sizeof(char32_t);
  iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // iconv lowers outLeft by what it writes, so the difference is the number of bytes produced.
  return (read + 1) * sizeof(char32_t) - outLeft;
}

void BM_Txt_ours(benchmark::State& state) {
  // Creates the file before the peak and the clock are taken, keeping the generator's memory and
  // time out of both.
  TxtBook::shared();
  const double peak = peakMiB([] { ourTxt(); });
  const double start = ThreadClock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ourTxt());
  Figures::shared().record("txt/ours", ThreadClock::now() - start, int64_t(state.iterations()), peak);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TxtBook::shared().size()));
}
BENCHMARK(BM_Txt_ours)->Name("EpubParse/txt/ours")->Unit(benchmark::kMillisecond);

void BM_Txt_reference(benchmark::State& state) {
  TxtBook::shared();
  const double peak = peakMiB([] { referenceTxt(); });
  const double start = ThreadClock::now();
  for (auto _ : state) benchmark::DoNotOptimize(referenceTxt());
  Figures::shared().record("txt/reference", ThreadClock::now() - start, int64_t(state.iterations()), peak);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TxtBook::shared().size()));
}
BENCHMARK(BM_Txt_reference)->Name("EpubParse/txt/reference")->Unit(benchmark::kMillisecond);

}  // namespace epub_parse_bench

// Every allocation of the program is counted for the peaks.
void* operator new(size_t size) { return epub_parse_bench::allocate(size); }
void* operator new[](size_t size) { return epub_parse_bench::allocate(size); }
void* operator new(size_t size, std::align_val_t alignment) {
  return epub_parse_bench::allocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return epub_parse_bench::allocateAligned(size, alignment);
}
// The nothrow forms must report failure as null. allocate throws, and an exception leaving a
// noexcept function would end the program, so it is caught here.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return epub_parse_bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return epub_parse_bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
// All forms of delete end in release. The size and alignment arguments go unused because the count
// relies on the block's own usable size, the same figure added() took.
void operator delete(void* block) noexcept { epub_parse_bench::release(block); }
void operator delete[](void* block) noexcept { epub_parse_bench::release(block); }
void operator delete(void* block, size_t) noexcept { epub_parse_bench::release(block); }
void operator delete[](void* block, size_t) noexcept { epub_parse_bench::release(block); }
void operator delete(void* block, std::align_val_t) noexcept { epub_parse_bench::release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { epub_parse_bench::release(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { epub_parse_bench::release(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { epub_parse_bench::release(block); }
