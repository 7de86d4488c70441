// The docs as a map of the tree, checked on the tree itself:
//
//   docs_check <source root> <library folders file> <screens file>
//   docs_check --write-screens <source root> <screens file>
//
// The library folders file has one line per library of app/ and platform/: its name,
// its folder and its CTest name ("-" when it has no test program). The screens file is
// what `client --list-screens` prints: a screen's name, a tab, its subsystem, a tab,
// how a person reaches it.
//
// The check fails, one line per problem, when a Markdown file of the tree has a line
// over 300 characters; a subsystem folder (app/<name>/, platform/<name>/) that holds a
// library has no README.md, or its README runs over 60 lines or leaves out a public
// header (a header of the folder that code in another folder includes) or its tests
// (the tests/ folder and each library's CTest name); README.md runs over 200 lines or has a paragraph over 6
// lines; docs/ARCHITECTURE.md runs over 400 lines; or the screen tables (README.md's
// between its markers, docs/screens.md) are not what the registry, its ways and
// docs/screens.tsv (the notes for opening a screen by name) make. `--write-screens` writes those tables (scripts/screen-table runs it).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestLine = 300;
constexpr std::size_t kArchitectureLines = 400;
constexpr std::size_t kReadmeLines = 200;
constexpr std::size_t kSubsystemReadmeLines = 60;
constexpr std::size_t kLongestParagraph = 6;
constexpr const char* kTableBegin = "<!-- screens begin: scripts/screen-table writes this table -->";
constexpr const char* kTableEnd = "<!-- screens end -->";

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// Characters, not bytes: a line of Chinese text is measured as it reads.
std::size_t characters(const std::string& line) {
  return std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The Markdown files of the tree, without the build folders, hidden folders and the
// checker's fixture, which breaks the rules on purpose.
std::vector<fs::path> markdownFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (startsWith(name, ".") || (it.depth() == 0 && startsWith(name, "build")) ||
                               name == "docs-fixture")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".md") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string pathIn(const fs::path& file, const fs::path& root) { return fs::relative(file, root).generic_string(); }

void checkLineLengths(const fs::path& root, std::vector<std::string>& problems) {
  for (const auto& file : markdownFiles(root)) {
    const auto all = lines(readText(file));
    for (std::size_t i = 0; i < all.size(); ++i)
      if (characters(all[i]) > kLongestLine)
        problems.push_back(pathIn(file, root) + ":" + std::to_string(i + 1) + ": a line of " +
                           std::to_string(characters(all[i])) + " characters (at most " +
                           std::to_string(kLongestLine) + ")");
  }
}

void checkLength(const fs::path& root, const std::string& name, std::size_t most, std::vector<std::string>& problems) {
  const auto count = lines(readText(root / name)).size();
  if (count > most)
    problems.push_back(name + ": " + std::to_string(count) + " lines (at most " + std::to_string(most) + ")");
}

// A paragraph is a run of text lines; a list item, a table, a heading, a code block
// or a blank line ends it.
void checkParagraphs(const fs::path& root, const std::string& name, std::vector<std::string>& problems) {
  static const std::regex starts(R"(^(\s*[-*+] |\s*[0-9]+\. |#|\||    |\s*```|\s*<!--))");
  const auto all = lines(readText(root / name));
  std::size_t run = 0, first = 0;
  bool code = false;
  for (std::size_t i = 0; i <= all.size(); ++i) {
    const std::string line = i < all.size() ? all[i] : "";
    if (startsWith(line, "```")) code = !code;
    const bool ends = line.find_first_not_of(' ') == std::string::npos || code || std::regex_search(line, starts);
    if (ends && run > kLongestParagraph)
      problems.push_back(name + ":" + std::to_string(first + 1) + ": a paragraph of " + std::to_string(run) +
                         " lines (at most " + std::to_string(kLongestParagraph) + ")");
    if (ends) {
      // A list item starts a paragraph of its own.
      const bool item = !code && std::regex_search(line, std::regex(R"(^\s*([-*+]|[0-9]+\.) )"));
      run = item ? 1 : 0;
      first = i;
    } else {
      if (run == 0) first = i;
      ++run;
    }
  }
}

struct Library {
  std::string name;
  std::string folder;  // relative to the source root
  std::string test;    // its CTest name, or empty
};

std::vector<Library> readLibraries(const fs::path& file) {
  std::vector<Library> libraries;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Library library;
    if (!(words >> library.name >> library.folder >> library.test)) continue;
    if (library.test == "-") library.test.clear();
    libraries.push_back(library);
  }
  return libraries;
}

// "app/shelf" for app/shelf/uishelf/..., empty for a file not in such a folder.
std::string subsystemFolder(const std::string& path) {
  if (!startsWith(path, "app/") && !startsWith(path, "platform/")) return {};
  const auto first = path.find('/');
  const auto second = path.find('/', first + 1);
  return second == std::string::npos ? std::string() : path.substr(0, second);
}

// The headers of each subsystem folder that code of app/ and platform/ outside it
// includes.
std::map<std::string, std::set<std::string>> publicHeaders(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*"((?:app|platform)/[^"]+\.h)\")");
  std::map<std::string, std::set<std::string>> headers;
  for (const char* top : {"app", "platform"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string from = subsystemFolder(pathIn(entry.path(), root));
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);) {
        if (line.find("include") == std::string::npos || !std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        const std::string to = subsystemFolder(target);
        if (!to.empty() && to != from && fs::exists(root / target)) headers[to].insert(target);
      }
    }
  }
  return headers;
}

void checkReadmes(const fs::path& root, const std::vector<Library>& libraries, std::vector<std::string>& problems) {
  std::map<std::string, std::vector<Library>> bySubsystem;
  for (const auto& library : libraries) {
    const std::string folder = subsystemFolder(library.folder + "/");
    if (!folder.empty()) bySubsystem[folder].push_back(library);
  }
  const auto headers = publicHeaders(root);
  for (const auto& [folder, members] : bySubsystem) {
    const fs::path readme = root / folder / "README.md";
    if (!fs::exists(readme)) {
      problems.push_back(folder + "/README.md: missing (what the folder holds, its public headers, its tests)");
      continue;
    }
    const std::string text = readText(readme);
    const std::string name = folder + "/README.md";
    checkLength(root, name, kSubsystemReadmeLines, problems);
    if (const auto found = headers.find(folder); found != headers.end()) {
      std::vector<std::string> missing;
      for (const auto& header : found->second) {
        const std::string file = fs::path(header).filename().string();
        if (text.find(file) == std::string::npos) missing.push_back(file);
      }
      if (!missing.empty()) {
        std::string list;
        for (const auto& file : missing) list += (list.empty() ? "" : ", ") + file;
        problems.push_back(name + ": leaves out the public headers " + list);
      }
    }
    const std::string tests = "tests/" + folder + "/";
    if (fs::exists(root / tests) && text.find(tests) == std::string::npos)
      problems.push_back(name + ": does not name its tests' folder " + tests);
    for (const auto& library : members)
      if (!library.test.empty() && text.find(library.test) == std::string::npos)
        problems.push_back(name + ": does not name the test " + library.test + " of " + library.name);
  }
}

struct Screen {
  std::string name;
  std::string subsystem;
  std::string reach;  // how a person reaches it, as the client tells
};

std::vector<Screen> readScreens(const fs::path& file) {
  std::vector<Screen> screens;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const auto second = line.find('\t', tab + 1);
    screens.push_back({line.substr(0, tab), line.substr(tab + 1, second == std::string::npos ? second : second - tab - 1),
                       second == std::string::npos ? "" : line.substr(second + 1)});
  }
  std::sort(screens.begin(), screens.end(), [](const Screen& a, const Screen& b) {
    return std::tie(a.subsystem, a.name) < std::tie(b.subsystem, b.name);
  });
  return screens;
}

// docs/screens.tsv: a screen's name, a tab, notes for opening it by name: its
// arguments and the sample data it shows (Markdown).
std::map<std::string, std::string> readWays(const fs::path& file) {
  std::map<std::string, std::string> ways;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab != std::string::npos) ways[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return ways;
}

// The README's table: the screens with notes for opening them by name, by area.
std::string readmeTable(const std::vector<Screen>& screens, const std::map<std::string, std::string>& ways) {
  std::string table = "| area | screen | by name |\n|---|---|---|\n";
  for (const auto& screen : screens)
    if (const auto way = ways.find(screen.name); way != ways.end())
      table += "| " + screen.subsystem + " | `" + screen.name + "` | " + way->second + " |\n";
  return table;
}

// docs/screens.md: every registered screen.
std::string screensPage(const std::vector<Screen>& screens, const std::map<std::string, std::string>& ways) {
  std::string page =
      "# Screens\n\n"
      "Every screen of the registry, by the subsystem that registers it. `scripts/screen-table`\n"
      "writes this page from `client --list-screens` (how a person reaches a screen, from the\n"
      "client's own table) and `docs/screens.tsv` (notes for opening it by name);\n"
      "`--open-screen NAME` opens any of them on the first tab.\n\n"
      "| subsystem | screen | how to reach it | by name |\n|---|---|---|---|\n";
  for (const auto& screen : screens) {
    const auto way = ways.find(screen.name);
    page += "| " + screen.subsystem + " | `" + screen.name + "` | " + screen.reach + " | " +
            (way == ways.end() ? "" : way->second) + " |\n";
  }
  return page;
}

// The README with its table between the markers replaced; nothing without markers.
std::optional<std::string> withTable(const std::string& readme, const std::string& table) {
  const auto begin = readme.find(kTableBegin);
  const auto end = readme.find(kTableEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return std::nullopt;
  const auto from = begin + std::string(kTableBegin).size() + 1;
  return readme.substr(0, from) + table + readme.substr(end);
}

void checkScreens(const fs::path& root, const fs::path& screensFile, std::vector<std::string>& problems) {
  const auto screens = readScreens(screensFile);
  if (screens.empty()) {
    problems.push_back(screensFile.string() + ": no screen registered");
    return;
  }
  const auto ways = readWays(root / "docs/screens.tsv");
  std::set<std::string> names;
  for (const auto& screen : screens) names.insert(screen.name);
  for (const auto& [name, way] : ways)
    if (!names.count(name)) problems.push_back("docs/screens.tsv: " + name + " is no registered screen");
  const std::string readme = readText(root / "README.md");
  const auto expected = withTable(readme, readmeTable(screens, ways));
  if (!expected)
    problems.push_back(std::string("README.md: no screen table between \"") + kTableBegin + "\" and \"" + kTableEnd + "\"");
  else if (*expected != readme)
    problems.push_back("README.md: the screen table is not the registry's (run scripts/screen-table)");
  if (readText(root / "docs/screens.md") != screensPage(screens, ways))
    problems.push_back("docs/screens.md: not the registry's screens (run scripts/screen-table)");
}

int writeScreens(const fs::path& root, const fs::path& screensFile) {
  const auto screens = readScreens(screensFile);
  const auto ways = readWays(root / "docs/screens.tsv");
  const auto readme = withTable(readText(root / "README.md"), readmeTable(screens, ways));
  if (screens.empty() || !readme) {
    std::cerr << "docs: no screens in " << screensFile << " or no table markers in README.md\n";
    return 1;
  }
  std::ofstream(root / "README.md", std::ios::binary) << *readme;
  std::ofstream(root / "docs/screens.md", std::ios::binary) << screensPage(screens, ways);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-screens") return writeScreens(argv[2], argv[3]);
  if (argc != 4) {
    std::cerr << "usage: docs_check <source root> <library folders file> <screens file>\n"
                 "       docs_check --write-screens <source root> <screens file>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const auto libraries = readLibraries(argv[2]);
  if (libraries.empty()) {
    std::cerr << "docs: no library in " << argv[2] << "\n";
    return 2;
  }
  std::vector<std::string> problems;
  checkLineLengths(root, problems);
  checkReadmes(root, libraries, problems);
  checkLength(root, "README.md", kReadmeLines, problems);
  checkParagraphs(root, "README.md", problems);
  checkLength(root, "docs/ARCHITECTURE.md", kArchitectureLines, problems);
  checkScreens(root, argv[3], problems);
  for (const auto& problem : problems) std::cout << problem << "\n";
  if (!problems.empty()) {
    std::cout << "docs: " << problems.size() << " problems\n";
    return 1;
  }
  std::cout << "docs: " << libraries.size() << " libraries, their READMEs and the screen tables in order\n";
  return 0;
}
