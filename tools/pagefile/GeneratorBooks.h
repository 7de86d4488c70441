#pragma once

#include <string>
#include <vector>

// Books as documentation generators make them, and TXT books in the encodings readers
// meet, for the EPUB/TXT engine's tests: EPUBs made at test time by Sphinx
// (sphinx-build, Debian's python3-sphinx), pandoc and ebooklib (python3-ebooklib)
// from small sources written here, and TXT files written here in GB18030, GBK,
// UTF-16 LE and BE and UTF-8 with byte-order marks. Made once into a folder keyed by
// the tools' versions and kept there (as CalibreBooks does).
namespace GeneratorBooks {

struct Book {
  std::string name;  // "sphinx-epub3", "pandoc-epub3", "ebooklib-ncx-epub3", "ebooklib-nav-epub3"
  std::string path;
  // The contents the source gave, in order, as "level title" (1 for the top level):
  // its headings (and the book's title, where the tool makes an entry of it).
  std::vector<std::string> outline;
  bool hasNcx = false;  // the tool wrote an NCX beside the navigation document
};

struct Txt {
  std::string name;  // "gb18030", "gbk", "utf16le-bom", "utf16be-bom", "utf8-bom"
  std::string path;
  std::vector<std::string> lines;     // every line as written, UTF-8, without its break
  std::vector<std::string> chapters;  // the chapter lines, UTF-8, without their leading spaces
};

struct Corpus {
  std::vector<Book> books;
  std::vector<Txt> txts;
  std::string error;  // why there are none: a tool missing, a conversion failed
};

// The corpus in `cacheRoot`/<the tools' versions>/, made when it is not there yet.
// Safe for several programs at once: it is made in a folder of its own and renamed
// into place.
Corpus make(const std::string& cacheRoot);

}  // namespace GeneratorBooks
