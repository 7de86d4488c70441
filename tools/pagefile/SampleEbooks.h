#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Made-up books for the EPUB/TXT engine's tests and benchmarks: Chinese prose with
// some Latin words and numbers, TXT books in GBK with chapter titles, and EPUBs of
// XHTML chapters with pictures and a contents file.
namespace SampleEbooks {

// About `characters` characters of paragraphs (each ending in "\n"), UTF-8; the same
// seed gives the same text.
std::string prose(size_t characters, uint32_t seed);
// A TXT book of about `bytes` GBK bytes: "第N章" chapter titles, each followed by
// prose.
std::string gbkTxtBook(size_t bytes, uint32_t seed);
// UTF-8 text in GBK.
std::string toGbk(const std::string& utf8);
// An RGB PNG picture of stripes.
std::string png(int width, int height);

struct Chapter {
  std::string title;
  std::string text;  // paragraphs separated by "\n", UTF-8
  // PNG pictures placed after the first paragraph.
  std::vector<std::string> pictures;
};
// An EPUB (stored zip) of the chapters, one XHTML document each, with an NCX entry
// per chapter that has a title (a chapter without one has no heading either).
std::vector<uint8_t> epub(const std::string& title, const std::vector<Chapter>& chapters);
// `count` chapters of about `charactersEach` characters with `pictures` pictures
// spread over them (no more than one per chapter).
std::vector<Chapter> chapters(int count, size_t charactersEach, int pictures, uint32_t seed);

// The books of the EPUB engine's benchmarks, written into `folder` once: a 1 MB and
// a 10 MB GBK TXT ("txt1MB", "txt10MB") with one-chapter EPUB twins of the same text
// for the reference program, and an EPUB of 30 chapters of about 2 MB of text with 5
// pictures ("epub30", its own twin).
struct BenchBook {
  std::string name;
  std::string ours;       // the file the engine opens
  std::string reference;  // the EPUB the reference program opens
};
std::vector<BenchBook> benchmarkBooks(const std::string& folder);

}  // namespace SampleEbooks
