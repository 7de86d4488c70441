// The middle of the page-image engine against plain programs on the same libraries:
// - PdfBookPages: every page of a rule-named PDF book of 1,000 pages (a cover file and
//   100 files of 10 pages), in order, as the reader asks for them: the PDF page
//   renderer opens the book for every page (rule file, catalogue, the page's PDF file
//   and its neighbours) and draws the page 640 pixels wide; the reference opens each
//   page's file with poppler and draws the same page at the same size into Cairo
//   (the aim is at most 1.25).
// - BookFolderScan: the page list of a book folder of 1,000 page files (the scan
//   and the page list built from it) against a plain recursive listing of the same
//   folder with std::filesystem (the aim is at most 2).

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <poppler/glib/poppler.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/CPageList.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/screens/images/pdf_parser.h"
#include "platform/core/AppHome.h"
#include "platform/ui/UIImage.h"
#include "tools/pagefile/SampleBooks.h"

namespace {

constexpr int kBodyPages = 999, kPagesPerFile = 10;  // with the cover, 1,000 pages
constexpr double kPageWidth = 420, kPageHeight = 595;
constexpr double kBaseWidth = 640;

// The app home the benchmarks' books lie in, made once and removed at the end.
struct BenchHome {
  std::string path;
  BenchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-page-containers-XXXXXX").string();
    if (mkdtemp(pattern.data()) && AppHome::use(pattern)) path = pattern;
  }
  ~BenchHome() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

const std::string& home() {
  static const BenchHome made;
  return made.path;
}

struct PdfBook {
  std::shared_ptr<book_info> book;
  std::filesystem::path folder;
  // In reading order: the pageinfo the reader passes, the file and the page in it.
  std::vector<pageinfo> pages;
  std::vector<std::pair<std::string, int>> files;
};

const PdfBook& pdfBook() {
  static const PdfBook made = [] {
    PdfBook b;
    home();
    b.book = std::make_shared<book_info>();
    b.book->m_fvid = b.book->m_file_dir = "rules";
    b.book->m_n_bookType = book_info::kTypeRuleNamedFolder;
    b.book->m_n_status = 1;
    b.folder = std::filesystem::path(BookFolders::workingFolder(*b.book)) / "rules";
    std::string error;
    if (!SampleBooks::ruleNamedBook(b.folder.string(), kBodyPages, kPagesPerFile, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return b;
    }
    pageinfo cover;
    cover.currentPageType = 1;
    cover.currentFile = "cov1_1.pdg";
    b.pages.push_back(cover);
    b.files.push_back({"cov1_1.pdg", 1});
    for (int page = 1; page <= kBodyPages; ++page) {
      const int first = (page - 1) / kPagesPerFile * kPagesPerFile + 1;
      const int count = std::min(kPagesPerFile, kBodyPages - first + 1);
      pageinfo body;
      body.currentPageType = 6;
      body.currentNo = page - 1;
      body.currentFile = std::to_string(first) + "_" + std::to_string(count) + ".pdg";
      b.pages.push_back(body);
      b.files.push_back({body.currentFile, page - first + 1});
    }
    return b;
  }();
  return made;
}

void BM_PdfBookPages_ours(benchmark::State& state) {
  const PdfBook& b = pdfBook();
  for (auto _ : state) {
    for (const pageinfo& page : b.pages) {
      pdf_parser parser;
      parser.setM_book_info(b.book);
      const std::shared_ptr<UIImage> image = parser.parsePDF(&page, CGSizeMake(kBaseWidth, 0), 1);
      if (!image || image->pixelWidth() != static_cast<int>(kBaseWidth)) {
        state.SkipWithError("a page did not render");
        return;
      }
      benchmark::DoNotOptimize(image);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.pages.size()));
}
BENCHMARK(BM_PdfBookPages_ours)
    ->Name("PdfBookPages/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_PdfBookPages_reference(benchmark::State& state) {
  const PdfBook& b = pdfBook();
  const double scale = kBaseWidth / kPageWidth;
  const int width = static_cast<int>(kPageWidth * scale), height = static_cast<int>(kPageHeight * scale);
  for (auto _ : state) {
    for (const auto& [file, pageInFile] : b.files) {
      gchar* uri = g_filename_to_uri((b.folder / file).c_str(), nullptr, nullptr);
      PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, nullptr);
      g_free(uri);
      PopplerPage* page = document ? poppler_document_get_page(document, pageInFile - 1) : nullptr;
      if (!page) {
        state.SkipWithError("poppler did not open a page");
        if (document) g_object_unref(document);
        return;
      }
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
      cairo_t* cr = cairo_create(surface);
      cairo_scale(cr, scale, scale);
      poppler_page_render(page, cr);
      cairo_destroy(cr);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
      cairo_surface_destroy(surface);
      g_object_unref(page);
      g_object_unref(document);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.files.size()));
}
BENCHMARK(BM_PdfBookPages_reference)
    ->Name("PdfBookPages/reference")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// 2 covers, 8 contents pages, 985 body pages, 3 appendix pages, 2 back covers.
const std::string& pageFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path = std::filesystem::path(home()) / "Documents" / "scan";
    std::filesystem::create_directories(path);
    const auto touch = [&path](const char* format, int count) {
      for (int n = 1; n <= count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, format, n);
        std::FILE* file = std::fopen((path / name).c_str(), "wb");
        if (file) std::fclose(file);
      }
    };
    touch("cov%03d.pdg", 2);
    touch("!%05d.pdg", 8);
    touch("%06d.pdg", 985);
    touch("att%03d.pdg", 3);
    touch("bac%03d.pdg", 2);
    return path.string();
  }();
  return folder;
}

void BM_BookFolderScan_ours(benchmark::State& state) {
  const std::string& folder = pageFolder();
  for (auto _ : state) {
    CPageList list;
    list.getPageListFromLocalPath(folder);
    list.get_pages_list();
    if (list.m_pages_array.size() != 1000) state.SkipWithError("the scan missed pages");
    benchmark::DoNotOptimize(list.m_page_type_array);
  }
}
BENCHMARK(BM_BookFolderScan_ours)->Name("BookFolderScan/ours")->Unit(benchmark::kMicrosecond);

void BM_BookFolderScan_reference(benchmark::State& state) {
  const std::string& folder = pageFolder();
  for (auto _ : state) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    if (names.size() != 1000) state.SkipWithError("the listing missed files");
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_BookFolderScan_reference)->Name("BookFolderScan/reference")->Unit(benchmark::kMicrosecond);

}  // namespace

