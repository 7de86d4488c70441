/*
 * Builds a set of EPUB and TXT books from source texts held in the code, and returns their paths
 * with the contents and lines those sources give. make() hands CachedCorpus::make two callbacks:
 * versions() asks the tools for their versions to name the folder, and makeInto() fills a folder
 * by writing the sources, running the tools one after another and encoding the novel. The expected
 * values are not read back from the books: make() calls the same source functions again. A kept
 * folder therefore matches them only while kSourcesRevision is raised with every change to a
 * source.
 */
#include "tools/pagefile/GeneratorBooks.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "platform/core/TextConverter.h"
#include "tools/pagefile/CachedCorpus.h"
#include "tools/pagefile/CalibreBooks.h"

namespace generator_books_detail {

namespace fs = std::filesystem;

// Changes with the sources below, so that a corpus made from older ones is not taken.
constexpr int kSourcesRevision = 2;
// Debian's Python, for which python3-ebooklib is installed.
const char* const kPython = "/usr/bin/python3";

using CachedCorpus::readFile;
using CachedCorpus::writeFile;

// The first line a program prints, or nothing when it does not run.
std::optional<std::string> firstLine(const std::vector<std::string>& arguments, const fs::path& log) {
  if (!CalibreBooks::run(arguments, log.string())) return std::nullopt;
  const std::string text = readFile(log);
  // Without a line break find() gives npos and the whole text is returned; a program that prints
  // nothing but exits with 0 gives an empty string, not nullopt.
  return text.substr(0, text.find('\n'));
}

// Works byte by byte, so "a b-r2" becomes "a_b_r2" and a two-byte UTF-8 letter becomes two
// underscores. A slash is replaced too, which keeps the result a single path component.
std::string folderName(std::string text) {
  std::string out;
  for (const char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.';
    out += plain ? c : '_';
  }
  return out;
}

// ---------------------------------------------------------------- Sphinx

// A manual of three documents with nested sections; one title holds inline markup.
struct Source {
  std::vector<std::pair<std::string, std::string>> files;  // name, text
  // The expected entries as "level title", written by hand beside the sources: a heading changed
  // in `files` has to be changed here as well.
  std::vector<std::string> outline;
};

Source sphinxSource() {
  Source source;
  // epub_basename decides the name manual.epub, which makeInto() looks for afterwards. Both depths
  // are 4 because the headings go four levels down, to "Deeper still"; a smaller epub_tocdepth
  // would drop that entry from the contents.
  source.files = {
      {"conf.py",
       "project = 'Live Manual'\nauthor = 'Writer'\ncopyright = '2026, Writer'\nversion = '1.0'\n"
       "language = 'en'\nepub_basename = 'manual'\n"
       "epub_tocdepth = 4\n"},
      {"index.rst",
       "Live Manual\n===========\n\n.. toctree::\n   :maxdepth: 4\n\n   config\n   donnees\n\nWelcome.\n"},
      {"config.rst",
       "Configuring the build\n=====================\n\nThe build reads its configuration first.\n\n"
       "The ``lb config`` command\n-------------------------\n\nIt writes the configuration.\n\n"
       "Options of *lb config*\n^^^^^^^^^^^^^^^^^^^^^^\n\nEvery option has a default.\n\n"
       "Deeper still\n\"\"\"\"\"\"\"\"\"\"\"\"\n\nThe last level.\n\n"
       "Building\n--------\n\nThe build runs.\n"},
      {"donnees.rst",
       "Données et résultats\n====================\n\nDes données.\n\n"
       "第一节 开始\n--------------------\n\n正文。\n"},
  };
  // The documents follow the toctree's order, config before donnees, and the titles are plain
  // text: the literal and emphasis marks around "lb config" are gone.
  source.outline = {"1 Live Manual",  "1 Configuring the build", "2 The lb config command", "3 Options of lb config",
                    "4 Deeper still", "2 Building",              "1 Données et résultats",  "2 第一节 开始"};
  return source;
}

// ---------------------------------------------------------------- pandoc

Source pandocSource() {
  Source source;
  // The headings go three levels down, as far as the --toc-depth=3 that makeInto() passes. The
  // code marks in "Une section" do not appear in the outline.
  source.files = {{"guide.md",
                   "---\ntitle: Pandoc Guide\nauthor: Writer\nlang: fr\n---\n\n"
                   "# Première partie\n\nUn texte.\n\n"
                   "## Une section avec `du code` dedans\n\nDu texte.\n\n"
                   "### Plus profond\n\nEncore.\n\n"
                   "## Deuxième section\n\nSuite.\n\n"
                   "# Seconde partie\n\nFin.\n"}};
  // pandoc makes an entry of the title page first.
  source.outline = {"1 Pandoc Guide",     "1 Première partie",   "2 Une section avec du code dedans",
                    "3 Plus profond",     "2 Deuxième section", "1 Seconde partie"};
  return source;
}

// ---------------------------------------------------------------- ebooklib

// Writes two EPUB 3 books: the first with an NCX (ebooklib gives its navPoints no
// playOrder) and the navigation document, the second with the navigation document
// alone.
Source ebooklibSource() {
  Source source;
  // The script takes two output paths, the book with the NCX first; makeInto() passes them in that
  // order, and the hasNcx flags set in make() depend on it.
  source.files = {{"make.py", R"(import sys
from ebooklib import epub

def make(path, with_ncx):
    book = epub.EpubBook()
    book.set_identifier('generator-books')
    book.set_title('Lib Book')
    book.set_language('fr')
    one = epub.EpubHtml(title='Chapitre un', file_name='ch1.xhtml', lang='fr')
    one.content = ('<h1>Chapitre un</h1><p>Texte.</p><h2 id="a">Partie A</h2><p>A.</p>'
                   '<h2 id="b">Partie B</h2><p>B.</p><h3 id="d">Détail</h3><p>D.</p>')
    two = epub.EpubHtml(title='第二章', file_name='ch2.xhtml', lang='zh')
    two.content = '<h1>第二章</h1><p>正文。</p>'
    book.add_item(one)
    book.add_item(two)
    book.toc = [
        (epub.Section('Chapitre un', href='ch1.xhtml'),
         [epub.Link('ch1.xhtml#a', 'Partie A', 'a'),
          (epub.Section('Partie B', href='ch1.xhtml#b'), [epub.Link('ch1.xhtml#d', 'Détail', 'd')])]),
        epub.Link('ch2.xhtml', '第二章', 'two'),
    ]
    if with_ncx:
        book.add_item(epub.EpubNcx())
    book.add_item(epub.EpubNav())
    book.spine = ['nav', one, two]
    epub.write_epub(path, book, {})

make(sys.argv[1], True)
make(sys.argv[2], False)
)"}};
  // Follows book.toc in the script, whose nesting gives the levels: a Section holds its links one
  // level down, so "Détail" inside "Partie B" inside "Chapitre un" is at level 3. Both books share
  // it.
  source.outline = {"1 Chapitre un", "2 Partie A", "2 Partie B", "3 Détail", "1 第二章"};
  return source;
}

// ---------------------------------------------------------------- TXT

// A novel's lines: chapter lines ("第…章", short) among body lines, characters that
// GB18030 writes in four bytes (beyond the BMP, and some within it) on chapter and
// body lines when `fourByte`; leading ideographic and plain spaces.
std::vector<std::string> novelLines(bool fourByte) {
  const std::string rare = fourByte ? "𠮷" : "吉";
  const std::string rarer = fourByte ? "𠀀与😀" : "甲与乙";
  const std::string within = fourByte ? "Ā" : "A";
  const std::string other = fourByte ? "𠀁" : "甲";
  std::string longLine = "　　";
  // Makes one long body line of twelve clauses, numbered 1 to 12, with no break inside it.
  for (int i = 0; i < 12; ++i) {
    longLine += "城门外的路很长，" + rare + "走了" + std::to_string(i + 1) + "天，" + within + "也跟着。";
  }
  return {
      "　　归途",
      "第一章 " + rare + "祥如意",
      "　　他走进了城门，看见了" + rarer + "。",
      longLine,
      "",
      "第二章 " + rarer,
      "  正文第二段，" + within + "在这里。",
      "  第三章　归来",
      // Differs from the first chapter's title only in a character GBK has no form for.
      "第一章 " + other + "祥如意",
      "　　本书完。",
  };
}

// The chapter lines among them, as the contents show them.
std::vector<std::string> novelChapters(bool fourByte) {
  const std::vector<std::string> lines = novelLines(fourByte);
  // Picks the chapter lines by their position in novelLines(), so a line added or moved there
  // shifts these indexes. The third chapter, at index 7, is spelled out because its line starts
  // with two spaces that the contents leave out.
  return {lines[1], lines[5], "第三章　归来", lines[8]};
}

// Converts UTF-8 text to `encoding`, or gives nullopt when the converter does not open, a
// conversion fails or the result does not convert back to the same text.
std::optional<std::string> encode(const std::string& utf8, const char* encoding) {
  TextConverter converter("UTF-8", encoding);
  if (!converter.isOpen()) return std::nullopt;
  // Four bytes for each input byte is ample for the encodings in txtForms(): an ASCII letter grows
  // from one byte to two in UTF-16, and "Ā" from two to four in GB18030.
  std::string out(utf8.size() * 4 + 8, '\0');
  const std::optional<size_t> written = converter.convertInto(utf8, std::span<char>(out.data(), out.size()));
  if (!written) return std::nullopt;
  out.resize(*written);
  // A conversion that stopped early wrote less than the whole text.
  const auto back = [&]() -> std::optional<std::string> {
    TextConverter reverse(encoding, "UTF-8");
    std::string text(out.size() * 4 + 8, '\0');
    const auto length = reverse.convertInto(out, std::span<char>(text.data(), text.size()));
    if (!length) return std::nullopt;
    text.resize(*length);
    return text;
  }();
  // The comparison also catches a character replaced on the way, since the replacement would come
  // back in its place.
  if (!back || *back != utf8) return std::nullopt;
  return out;
}

struct TxtForm {
  const char* name;
  const char* encoding;
  // The byte-order mark as raw bytes, put before the text after encoding; iconv adds none of its
  // own for UTF-16LE or UTF-16BE, where the name fixes the byte order.
  std::string mark;
  // Joined to the lines before encoding, so "\r\n" becomes four bytes in UTF-16.
  const char* lineBreak;
  // Selects the variant of novelLines(); false for GBK, which has no four-byte characters.
  bool fourByte;
};

const std::vector<TxtForm>& txtForms() {
  static const std::vector<TxtForm> forms = {
      {"gb18030", "GB18030", "", "\r\n", true},
      {"gbk", "GBK", "", "\n", false},
      {"utf16le-bom", "UTF-16LE", "\xFF\xFE", "\r\n", true},
      {"utf16be-bom", "UTF-16BE", "\xFE\xFF", "\n", true},
      {"utf8-bom", "UTF-8", "\xEF\xBB\xBF", "\n", true},
  };
  return forms;
}

// ---------------------------------------------------------------- making

bool writeSource(const fs::path& folder, const Source& source) {
  // Creates the missing parents too, so the first call from makeInto() also makes the corpus
  // folder itself, where the logs and books go.
  fs::create_directories(folder);
  for (const auto& [name, text] : source.files) {
    if (!writeFile(folder / name, text)) return false;
  }
  return true;
}

// Makes the corpus into `folder` (which does not exist yet): "" or what failed.
std::string makeInto(const fs::path& folder) {
  const fs::path sources = folder / "sources";
  if (!writeSource(sources / "sphinx", sphinxSource()) || !writeSource(sources / "pandoc", pandocSource()) ||
      !writeSource(sources / "ebooklib", ebooklibSource())) {
    return "cannot write the sources into " + sources.string();
  }
  struct Step {
    std::vector<std::string> arguments;
    // Names both the step's log file and the tool in the error message.
    std::string what;
  };
  // The output names given here have to agree with the paths make() lists. Sphinx's doctrees go to
  // a folder beside its output by -d, apart from the built book.
  const std::vector<Step> steps = {
      {{"sphinx-build", "-q", "-b", "epub", "-d", (folder / "sphinx-doctrees").string(), (sources / "sphinx").string(),
        (folder / "sphinx-out").string()},
       "sphinx-build"},
      {{"pandoc", (sources / "pandoc" / "guide.md").string(), "--toc-depth=3", "-o",
        (folder / "pandoc-epub3.epub").string()},
       "pandoc"},
      {{kPython, (sources / "ebooklib" / "make.py").string(), (folder / "ebooklib-ncx-epub3.epub").string(),
        (folder / "ebooklib-nav-epub3.epub").string()},
       "ebooklib"},
  };
  for (const Step& step : steps) {
    const fs::path log = folder / (step.what + ".log");
    if (!CalibreBooks::run(step.arguments, log.string())) {
      // The log's text goes into the message itself, so the tool's own errors can be read without
      // opening the file.
      return step.what + " failed making its book: see " + log.string() + "\n" + readFile(log);
    }
  }
  std::error_code error;
  // Gives Sphinx's book the name make() expects. The rename is also the check that the book
  // exists, because an exit code of 0 alone does not show that.
  fs::rename(folder / "sphinx-out" / "manual.epub", folder / "sphinx-epub3.epub", error);
  if (error) return "sphinx-build made no manual.epub in " + (folder / "sphinx-out").string();

  for (const TxtForm& form : txtForms()) {
    std::string text;
    const std::vector<std::string> lines = novelLines(form.fourByte);
    // The break goes before every line but the first, so the file ends without one; the empty
    // fifth line shows as two breaks in a row.
    for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : form.lineBreak) + lines[i];
    const std::optional<std::string> bytes = encode(text, form.encoding);
    if (!bytes) return std::string("iconv cannot write the novel in ") + form.encoding;
    // The mark is added only now, after encode() has compared the text without it.
    if (!writeFile(folder / (std::string(form.name) + ".txt"), form.mark + *bytes)) {
      return "cannot write " + std::string(form.name) + ".txt";
    }
  }
  return "";
}

// The tools' versions as one folder name, or what is missing.
std::string versions(const fs::path& scratch, std::string& missing) {
  // All three tools are asked before anything is decided, so that one message can name everything
  // that is missing.
  const auto sphinx = firstLine({"sphinx-build", "--version"}, scratch / "sphinx.txt");
  const auto pandoc = firstLine({"pandoc", "--version"}, scratch / "pandoc.txt");
  const auto ebooklib =
      firstLine({kPython, "-c", "import ebooklib; print(getattr(ebooklib, 'VERSION', 'unknown'))"},
                scratch / "ebooklib.txt");
  // Each phrase begins with a space because make() puts the list straight after "not installed:".
  if (!sphinx) missing += " sphinx-build (Debian's python3-sphinx)";
  if (!pandoc) missing += " pandoc (Debian's pandoc)";
  if (!ebooklib) missing += std::string(" ebooklib for ") + kPython + " (Debian's python3-ebooklib)";
  if (!missing.empty()) return "";
  // The revision makes a change of sources lead to a new folder even when the tools stay the same.
  // folderName() also turns the joining hyphens into underscores.
  return folderName(*sphinx + "-" + *pandoc + "-ebooklib" + *ebooklib + "-r" + std::to_string(kSourcesRevision));
}

}  // namespace generator_books_detail

namespace GeneratorBooks {

Corpus make(const std::string& cacheRoot) {
  namespace detail = generator_books_detail;
  namespace fs = std::filesystem;
  Corpus corpus;
  const CachedCorpus::Folder made = CachedCorpus::make(
      cacheRoot,
      [](const fs::path& scratch, std::string& why) -> std::optional<std::string> {
        std::string missing;
        std::string version = detail::versions(scratch, missing);
        if (missing.empty()) return version;
        // `why` carries the reason out of the callback, while nullopt says that there is no
        // version to name a folder by.
        why = "not installed:" + missing + " (scripts/setup installs them)";
        return std::nullopt;
      },
      [](const fs::path& folder) { return detail::makeInto(folder); });
  // On failure only `error` is filled; the lists of books and texts stay empty.
  if (!made.error.empty()) {
    corpus.error = made.error;
    return corpus;
  }
  const fs::path& folder = made.path;
  const auto path = [&](const std::string& name) { return (folder / name).string(); };
  const std::vector<std::string> ebooklibOutline = detail::ebooklibSource().outline;
  corpus.books = {
      {"sphinx-epub3", path("sphinx-epub3.epub"), detail::sphinxSource().outline, true},
      {"pandoc-epub3", path("pandoc-epub3.epub"), detail::pandocSource().outline, true},
      {"ebooklib-ncx-epub3", path("ebooklib-ncx-epub3.epub"), ebooklibOutline, true},
      {"ebooklib-nav-epub3", path("ebooklib-nav-epub3.epub"), ebooklibOutline, false},
  };
  for (const detail::TxtForm& form : detail::txtForms()) {
    // The lines are made again with the form's own fourByte, the value makeInto() wrote the file
    // with, so they equal the file's text character for character.
    corpus.txts.push_back({form.name, path(std::string(form.name) + ".txt"), detail::novelLines(form.fourByte),
                           detail::novelChapters(form.fourByte)});
  }
  return corpus;
}

}  // namespace GeneratorBooks
