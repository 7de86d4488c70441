#pragma once

#include <string>
#include <vector>

// EPUB books as most of the world's are made: by calibre's ebook-convert (Debian's
// calibre package), from texts on the machine and small inputs written here. For the
// EPUB/TXT engine's tests and benchmark; ebook-convert is slow, so the books are made
// once into a folder keyed by calibre's version and kept there.
namespace CalibreBooks {

struct Book {
  std::string name;  // "gpl-epub2", "chinese-epub3", "svg-epub3", "nested-epub2", "dotdot-epub3"
  std::string path;
  int epubVersion = 0;
  // The contents the book was made with, in order, as "level title" (1 for the top
  // level); empty where calibre chooses them (a text's headings).
  std::vector<std::string> contents;
  int svgPictures = 0;  // <img> elements naming an SVG picture in its text
};

struct Corpus {
  std::vector<Book> books;
  std::string error;  // why there are none: calibre missing, a conversion failed
};

// The books in `cacheRoot`/<calibre's version>/, made when they are not there yet
// (the conversions run side by side). Safe for several programs at once: a corpus
// is made in a folder of its own and renamed into place.
Corpus make(const std::string& cacheRoot);

const Book* find(const Corpus& corpus, const std::string& name);

// Runs a program (found on PATH) to its end, its output and errors into `logPath`:
// whether it ran and exited with 0. For the other corpora made with real tools.
bool run(const std::vector<std::string>& arguments, const std::string& logPath);

}  // namespace CalibreBooks
