/*
 * Makes a set of EPUB test books with calibre's ebook-convert and lists them with what each should
 * contain. CalibreBooks::make hands two callbacks to CachedCorpus::make: one names the cache
 * folder after the calibre version, the other writes the sources, runs the conversions side by
 * side and repacks one result. The list is then put together from the folder and from the same
 * source functions, so the expected contents come from the code that wrote the books. Programs are
 * run through start and finished, which run also offers to callers.
 */
#include "tools/pagefile/CalibreBooks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/core/ZipArchive.h"
#include "platform/core/ZipWriter.h"
#include "tools/pagefile/CachedCorpus.h"
#include "tools/pagefile/SampleEbooks.h"

// POSIX leaves this declaration to the program; start passes it on so that the child gets the same
// environment.
extern char** environ;

namespace calibre_books_detail {

namespace fs = std::filesystem;

// The English guide that Debian's calibre package ships, an EPUB 2 calibre made.
const char* const kQuickStart = "/usr/share/calibre/quick_start/eng.epub";
// A plain text every Debian system has.
const char* const kGplText = "/usr/share/common-licenses/GPL-3";

using CachedCorpus::readFile;
using CachedCorpus::writeFile;

// A started program, its output into a file.
struct Running {
  pid_t pid = -1;
  // Label for messages: the first two arguments, until makeInto puts the name of the conversion
  // there.
  std::string what;
  fs::path log;
};

// Returns as soon as the program is launched. The arguments must not be empty, as the first is the
// program to look up in PATH, and each result has to go to finished once, which collects the
// child.
std::optional<Running> start(const std::vector<std::string>& arguments, const fs::path& log) {
  std::vector<char*> argv;
  // The pointers borrow from arguments, which outlives the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in the order they were added, so standard output is already the log when
  // standard error is made a copy of it.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) return std::nullopt;
  return Running{pid, arguments[0] + " " + (arguments.size() > 1 ? arguments[1] : ""), log};
}

// Blocks until the child ends. An interrupted wait is taken up again; a child killed by a signal
// counts as failed, just like one with an exit status other than 0.
bool finished(const Running& running) {
  int status = 0;
  while (waitpid(running.pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// calibre's version as ebook-convert reports it ("ebook-convert (calibre 6.13.0)"),
// or nothing when it does not run.
std::optional<std::string> calibreVersion(const fs::path& scratch) {
  const fs::path log = scratch / "version.txt";
  const auto running = start({"ebook-convert", "--version"}, log);
  if (!running || !finished(*running)) return std::nullopt;
  const std::string text = readFile(log);
  const size_t open = text.find("calibre ");
  if (open == std::string::npos) return std::nullopt;
  const size_t end = text.find_first_of(")\n", open);
  // The 8 is the length of "calibre ". In "ebook-convert (calibre 6.13.0)" open is 15 and end is
  // 29, which leaves the 6 characters "6.13.0".
  std::string version = text.substr(open + 8, end == std::string::npos ? std::string::npos : end - open - 8);
  for (char& c : version) {
    // The version becomes part of a folder name, where a slash would start a subfolder.
    if (c == '/' || c == ' ') c = '_';
  }
  return version;
}

// Chinese chapters with sections: the contents calibre is asked to take from h1 and h2.
struct Source {
  std::string html;
  // One entry for each heading in document order, its level first, as in "1 第一章 开始".
  std::vector<std::string> contents;
};

// Called twice: makeInto writes the html, and make takes the contents as the expected list. The
// cache folder is named after the calibre version alone, so an edit here does not reach books that
// are already cached.
Source chineseSource() {
  static const char* const kChapters[] = {"第一章 开始", "第二章 行路", "第三章 归来"};
  static const char* const kSections[] = {"上", "中", "下"};
  Source source;
  std::string body;
  // Counts up with each section, so the nine sections use the seeds 11 to 19.
  uint32_t seed = 11;
  for (const char* chapter : kChapters) {
    body += "<h1>" + std::string(chapter) + "</h1>\n";
    source.contents.push_back("1 " + std::string(chapter));
    for (const char* part : kSections) {
      // Takes the chapter title up to its space: "第一章 开始" with the part "上" gives "第一章·上".
      const std::string section = std::string(chapter).substr(0, std::string(chapter).find(' ')) + "·" + part;
      body += "<h2>" + section + "</h2>\n";
      source.contents.push_back("2 " + section);
      std::istringstream paragraphs(SampleEbooks::prose(1500, seed++));
      for (std::string line; std::getline(paragraphs, line);) {
        if (!line.empty()) body += "<p>" + line + "</p>\n";
      }
    }
  }
  source.html = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                "<head><meta charset=\"utf-8\"/><title>归途</title></head><body>\n" +
                body + "</body></html>\n";
  return source;
}

// A manual with a small SVG logo beside every section title, as documentation
// generators put one.
constexpr int kSvgLogos = 12;

std::string svgLogo() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
         "<rect x=\"4\" y=\"4\" width=\"40\" height=\"40\" rx=\"8\" fill=\"#3670a0\"/>"
         "<circle cx=\"24\" cy=\"24\" r=\"10\" fill=\"#ffd343\"/></svg>\n";
}

std::string svgSource() {
  std::string body;
  for (int i = 1; i <= kSvgLogos; ++i) {
    // All headings name the same picture, which makeInto writes as py.svg beside logos.html so
    // that the relative reference resolves.
    body += "<h2><img src=\"py.svg\" alt=\"\"/> Section " + std::to_string(i) + "</h2>\n";
    body += "<p>The interpreter reads the program, section " + std::to_string(i) +
            ", and runs it line by line. Every module has a name and a namespace of its own.</p>\n";
  }
  return "<html><head><meta charset=\"utf-8\"/><title>Logos</title></head><body>\n" + body + "</body></html>\n";
}

// The EPUB moved apart: the package into OEBPS/, everything else into text/, so that
// every manifest reference reads "../text/…" (documents keep their folders relative
// to each other).
bool repackWithParentReferences(const fs::path& from, const fs::path& to) {
  const auto names = ZipArchive::entryNames(from.string());
  if (!names) return false;
  std::string packagePath;
  {
    const auto container = ZipArchive::readEntry(from.string(), "META-INF/container.xml");
    if (!container) return false;
    const std::string text(container->begin(), container->end());
    const size_t at = text.find("full-path=\"");
    if (at == std::string::npos) return false;
    // The 11 is the length of the searched text including its opening quote, so the path runs from
    // there to the closing quote.
    packagePath = text.substr(at + 11, text.find('"', at + 11) - at - 11);
  }
  const std::string packageFolder = fs::path(packagePath).parent_path().string();
  ZipWriter writer(to.string());
  if (!writer.isOpen()) return false;
  for (const std::string& name : *names) {
    // Entries that end in a slash are folders and carry no data.
    if (name.empty() || name.back() == '/') continue;
    const auto bytes = ZipArchive::readEntry(from.string(), name);
    if (!bytes) return false;
    std::string text(bytes->begin(), bytes->end());
    if (name == "mimetype") {
      // An EPUB has its mimetype as the first entry, so the loop writes the entries in the order
      // it was given them and leaves this one at the top level.
      if (!writer.addFile(name, text)) return false;
    } else if (name == "META-INF/container.xml") {
      const size_t at = text.find(packagePath);
      text.replace(at, packagePath.size(), "OEBPS/content.opf");
      if (!writer.addFile(name, text)) return false;
    } else if (name == packagePath) {
      // Every href of the package, relative to its folder, now climbs out of OEBPS/.
      std::string rewritten;
      size_t last = 0;
      // The text up to and including each opening quote is copied, then the prefix is put in. With
      // the package in a folder "OPS", a reference "a.html" becomes "../text/OPS/a.html"; with the
      // package at the top level it becomes "../text/a.html".
      for (size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at)) {
        at += 6;
        rewritten += text.substr(last, at - last) + "../text/" + (packageFolder.empty() ? "" : packageFolder + "/");
        last = at;
      }
      // Copies what follows the last reference.
      rewritten += text.substr(last);
      if (!writer.addFile("OEBPS/content.opf", rewritten)) return false;
    } else if (!name.starts_with("META-INF/")) {
      // The whole old path is kept below text/, which is why the prefix put into the package has
      // to include the old package folder.
      if (!writer.addFile("text/" + name, text)) return false;
    }
  }
  return writer.close();
}

std::vector<std::string> convertArguments(const fs::path& input, const fs::path& output, int version,
                                          bool headingContents) {
  std::vector<std::string> arguments{"ebook-convert", input.string(), output.string(), "--epub-version",
                                     std::to_string(version)};
  if (headingContents) {
    // The prefix h: stands for the XHTML namespace in calibre's expressions. The last option keeps
    // detected chapters from adding entries beyond the h1 and h2 headings that Source lists.
    arguments.insert(arguments.end(), {"--level1-toc", "//h:h1", "--level2-toc", "//h:h2", "--no-chapters-in-toc"});
  }
  return arguments;
}

// Makes the corpus into `folder` (which does not exist yet): "" or what failed.
std::string makeInto(const fs::path& folder) {
  // Creates the folder itself along with sources.
  fs::create_directories(folder / "sources");
  const Source chinese = chineseSource();
  if (!writeFile(folder / "sources" / "chinese.html", chinese.html) ||
      !writeFile(folder / "sources" / "logos.html", svgSource()) ||
      !writeFile(folder / "sources" / "py.svg", svgLogo())) {
    return "cannot write the sources into " + folder.string();
  }
  fs::copy_file(kGplText, folder / "sources" / "gpl.txt");

  struct Conversion {
    std::string name;
    fs::path input;
    int version;
    bool headingContents;
  };
  const std::vector<Conversion> conversions = {
      {"quickstart-epub3", kQuickStart, 3, false},
      {"gpl-epub2", folder / "sources" / "gpl.txt", 2, false},
      {"chinese-epub3", folder / "sources" / "chinese.html", 3, true},
      {"nested-epub2", folder / "sources" / "chinese.html", 2, true},
      {"svg-epub3", folder / "sources" / "logos.html", 3, false},
  };
  std::vector<Running> running;
  std::string failure;
  for (const Conversion& conversion : conversions) {
    const fs::path output = folder / (conversion.name + ".epub");
    const fs::path log = folder / (conversion.name + ".log");
    // The conversions run at the same time, so each has an output and a log of its own.
    auto started = start(convertArguments(conversion.input, output, conversion.version, conversion.headingContents), log);
    if (!started) {
      failure = "ebook-convert did not start";
      break;
    }
    started->what = conversion.name;
    running.push_back(*started);
  }
  // Every started conversion is waited for, also after a failure.
  for (const Running& conversion : running) {
    // The wait comes first in the condition; with the operands swapped, an earlier failure would
    // skip it and leave children running. Only the first failure is reported.
    if (!finished(conversion) && failure.empty()) {
      failure = "ebook-convert failed making " + conversion.what + ": see " + conversion.log.string();
    }
  }
  if (!failure.empty()) return failure;
  // Reads a book that one of the conversions writes, so it has to come after the waits.
  if (!repackWithParentReferences(folder / "quickstart-epub3.epub", folder / "dotdot-epub3.epub")) {
    return "cannot repack quickstart-epub3.epub";
  }
  return "";
}

}  // namespace calibre_books_detail

namespace CalibreBooks {

// On failure the list of books stays empty and error says why.
Corpus make(const std::string& cacheRoot) {
  namespace detail = calibre_books_detail;
  namespace fs = std::filesystem;
  Corpus corpus;
  const CachedCorpus::Folder made = CachedCorpus::make(
      cacheRoot,
      [](const fs::path& scratch, std::string& why) -> std::optional<std::string> {
        const std::optional<std::string> version = detail::calibreVersion(scratch);
        if (!version) {
          why = "calibre's ebook-convert is not installed (scripts/setup installs Debian's calibre package)";
          return std::nullopt;
        }
        // Both files are inputs of makeInto, so they are checked before any conversion starts.
        if (!fs::exists(detail::kQuickStart) || !fs::exists(detail::kGplText)) {
          why = std::string("missing ") + detail::kQuickStart + " or " + detail::kGplText;
          return std::nullopt;
        }
        return "calibre-" + *version;
      },
      [](const fs::path& folder) { return detail::makeInto(folder); });
  if (!made.error.empty()) {
    corpus.error = made.error;
    return corpus;
  }
  const fs::path& folder = made.path;

  const detail::Source chinese = detail::chineseSource();
  const auto path = [&](const std::string& name) { return (folder / (name + ".epub")).string(); };
  // The first book is the installed guide itself, not a file in the cache folder. Both books from
  // chinese.html share one list of expected contents.
  corpus.books = {
      {"quickstart-epub2", detail::kQuickStart, 2, {}, 0},
      {"quickstart-epub3", path("quickstart-epub3"), 3, {}, 0},
      {"gpl-epub2", path("gpl-epub2"), 2, {}, 0},
      {"chinese-epub3", path("chinese-epub3"), 3, chinese.contents, 0},
      {"nested-epub2", path("nested-epub2"), 2, chinese.contents, 0},
      {"svg-epub3", path("svg-epub3"), 3, {}, detail::kSvgLogos},
      {"dotdot-epub3", path("dotdot-epub3"), 3, {}, 0},
  };
  return corpus;
}

// Waits for the program to end and gives true only for exit status 0; its output and errors go to
// logPath.
bool run(const std::vector<std::string>& arguments, const std::string& logPath) {
  if (arguments.empty()) return false;
  const auto running = calibre_books_detail::start(arguments, logPath);
  return running && calibre_books_detail::finished(*running);
}

// The result points into corpus.books, so it is valid only while that list lives unchanged; an
// unknown name gives null.
const Book* find(const Corpus& corpus, const std::string& name) {
  for (const Book& book : corpus.books) {
    if (book.name == name) return &book;
  }
  return nullptr;
}

}  // namespace CalibreBooks
