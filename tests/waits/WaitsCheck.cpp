// The roads wait for events, never for a fixed time: a road (tests/e2e) that has tapped,
// popped or sent something waits for what it needs to see (the screen that comes, the
// answer the page heard, the screens still), each wait ending as soon as it holds.
//
//   waits_check <source root>
//
// Refused in every .cpp and .h below tests/e2e/: running the main loop for a fixed time
// (`runFor(`) on a line that does not say it steps a virtual clock (`isVirtual()`), where
// no time passes by itself and stepping it is what the screens' timers need; sleeping
// the thread (`sleep_for(`, `sleep_until(`, `usleep(`, `nanosleep(`, `sleep(`); and a wait
// for a condition that never holds (`runUntil([] { return false; }, …)`), a fixed time in
// disguise. Each is printed as one line naming the file, the line and the form; the exit
// status is 1 when there is any. A line's text after "//" is a comment, not code.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Form {
  std::regex pattern;
  std::string name;
  std::string instead;
};

const std::vector<Form>& forms() {
  static const std::vector<Form> table = {
      {std::regex(R"(\brunFor\s*\()"), "runFor(",
       "a road waits for the event it needs (runUntil of its condition, awaitTopScreen, awaitTopIs, "
       "awaitThenStill, awaitStillScreens: tests/e2e/RoadWaits.h), not for a fixed time"},
      {std::regex(R"(\b(sleep_for|sleep_until|usleep|nanosleep|sleep)\s*\()"), "sleep",
       "a road does not sleep: it waits for the event it needs (tests/e2e/RoadWaits.h)"},
      {std::regex(R"(\brunUntil\s*\(\s*\[[^\]]*\]\s*(\(\s*\))?\s*\{\s*return\s+false\s*;\s*\})"),
       "runUntil of false", "a wait for a condition that never holds is a fixed time: wait for the event"},
  };
  return table;
}

// The line without its comment (what follows "//" outside a string literal).
std::string codeOf(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && quoted) {
      ++i;
      continue;
    }
    if (line[i] == '"') quoted = !quoted;
    if (!quoted && line.compare(i, 2, "//") == 0) return line.substr(0, i);
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: waits_check <source root>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path roads = root / "tests" / "e2e";
  if (!fs::is_directory(roads)) {
    std::cerr << "waits_check: no folder " << roads << "\n";
    return 2;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(roads))
    if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int problems = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const std::string code = codeOf(line);
      for (const Form& form : forms()) {
        if (!std::regex_search(code, form.pattern)) continue;
        if (form.name == "runFor(" && code.find("isVirtual()") != std::string::npos) continue;
        std::cout << fs::relative(file, root).string() << ":" << number << ": " << form.name << ": " << form.instead
                  << "\n";
        ++problems;
      }
    }
  }
  if (problems > 0) {
    std::cout << "waits: " << problems << " problems\n";
    return 1;
  }
  return 0;
}
