#include "tools/pagefile/SampleBooks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/pagefile/InfoRuleWriter.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"
#include "tools/pagefile/SamplePdf.h"

namespace sample_books_detail {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<uint8_t> colourJpeg(int width, int height, uint32_t seed) {
  const std::vector<uint8_t> rgb = SamplePages::colourPicture(width, height, seed);
  return PageFileWriter::jpegStream(rgb.data(), width, height, 3);
}

// The text leaves room for a picture laid on the page: no line runs under it.
void clearArea(BilevelPicture& page, int left, int top, int width, int height) {
  constexpr int kGap = 16;
  for (int y = std::max(top - kGap, 0); y < std::min(top + height + kGap, page.height()); ++y) {
    for (int x = std::max(left - kGap, 0); x < std::min(left + width + kGap, page.width()); ++x) page.setBlack(x, y, false);
  }
}

// The files of a page-image book of so many body pages, each with its name. A
// process that makes the same book many times (a test program) draws and encodes
// its pages once.
const std::vector<std::pair<std::string, std::vector<uint8_t>>>& pageImageBookFiles(int bodyPages) {
  static std::mutex mutex;
  static std::map<int, std::vector<std::pair<std::string, std::vector<uint8_t>>>> books;
  std::lock_guard lock(mutex);
  auto [book, made] = books.try_emplace(bodyPages);
  if (!made) return book->second;
  auto& files = book->second;
  constexpr int kWidth = 1240, kHeight = 1754;  // A4 at 150 dpi
  const auto text = [](uint32_t seed) { return SamplePages::textPage(kWidth, kHeight, seed); };
  files.emplace_back("cov001.pdg", PageFileWriter::jpegWithHeader(colourJpeg(kWidth, kHeight, 1), kWidth, kHeight));
  files.emplace_back("bok001.pdg", *PageFileWriter::version2(text(2)));
  files.emplace_back("leg001.pdg", *PageFileWriter::version1(text(3)));
  files.emplace_back("!00001.pdg", *PageFileWriter::version2(text(4), {4, 0, {}}));
  for (int page = 1; page <= bodyPages; ++page) {
    PageFileOptions options;
    BilevelPicture body = text(100 + page);
    if (page == 2) {  // a plate and a small bi-level figure, the text around them
      options.pictures.push_back({200, 300, colourJpeg(600, 400, 7)});
      options.pictures.push_back({700, 1200, *PageFileWriter::version2(SamplePages::textPage(300, 200, 8))});
      clearArea(body, 200, 300, 600, 400);
      clearArea(body, 700, 1200, 300, 200);
    }
    char name[16];
    std::snprintf(name, sizeof name, "%06d.pdg", page);
    files.emplace_back(name, *PageFileWriter::version2(body, options));
  }
  files.emplace_back("bac001.pdg", colourJpeg(kWidth, kHeight, 9));
  return files;
}

}  // namespace sample_books_detail

namespace SampleBooks {

bool pageImageBook(const std::string& folderName, int bodyPages, std::string& error) {
  const std::filesystem::path folder = folderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  for (const auto& [name, bytes] : sample_books_detail::pageImageBookFiles(bodyPages))
    ok = ok && sample_books_detail::writeFile(folder / name, bytes);
  if (!ok) error = "cannot write into " + folder.string();
  return ok;
}

bool ruleNamedBook(const std::string& folderName, int bodyPages, int pagesPerFile, std::string& error) {
  using namespace sample_books_detail;
  const std::filesystem::path folder = folderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  constexpr double kWidth = 420, kHeight = 595;
  pagesPerFile = std::max(pagesPerFile, 1);
  std::vector<RuleFileRecord> files = {{1, 1, 1, "cov1_1.pdg"}};
  bool ok = writeFile(folder / files[0].name, SamplePdf::textPages(kWidth, kHeight, 1, 1));
  std::string catalogue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalog>";
  for (int first = 1; ok && first <= bodyPages; first += pagesPerFile) {
    const int count = std::min(pagesPerFile, bodyPages - first + 1);
    const std::string name = std::to_string(first) + "_" + std::to_string(count) + ".pdg";
    files.push_back({6, first, count, name});
    ok = writeFile(folder / name, SamplePdf::textPages(kWidth, kHeight, count, 100 + static_cast<uint32_t>(first)));
    const std::string part = std::to_string((first - 1) / pagesPerFile + 1);
    catalogue += "<Item Title=\"第" + part + "部分\" PageType=\"6\" PageNumber=\"" + std::to_string(first) + "\"/>";
  }
  catalogue += "</Catalog>\n";
  ok = ok && writeFile(folder / "InfoRule.dat", InfoRuleWriter::write(files));
  ok = ok && writeFile(folder / "Catalog.dat", CatalogWriter::write(catalogue));
  if (!ok) error = "cannot write into " + folder.string();
  return ok;
}

}  // namespace SampleBooks
