// The layers of app/ (docs/ARCHITECTURE.md, Two layers), checked on the sources and
// the library graph:
//
//   layers_check <source root> <libraries file> [<most app libraries in a chain>]
//
// Besides the rules of the layers table, a file outside the shell never includes
// another subsystem's screen: it reads that subsystem's data through its records or
// service headers. The one include of a screen it may have is the base of a screen
// it specialises (a header whose class derives from a class of the included header).
//
// A subsystem stands on two floors. A file of its data floor (app/<subsystem>/data/, its
// records apart) includes data/ of its own and other subsystems, app/foundation/ and
// platform/ but for platform/ui/: never a view, a widget or a screens/ file. The rooms of
// app/ (a subsystem's records, data and screens floors, or the parts of one not yet on
// two floors) include each other in no loop, of two subsystems or of more. A file of a
// screens floor never includes the request senders (HttpClient, ServiceCall): it asks its
// subsystem's data floor.
//
// Headers of the tree are included in quotes by their path from the root: never in
// angle brackets, never relative to the includer.
//
// Over app/, platform/, service/, tests/, bench/ and fuzz/ alike, every include of a library's file comes from
// that library or one it declares directly (not one reachable further down), every
// library it declares is included somewhere in it, and a header lives in the folder
// of the library that defines it.
//
// Each subsystem of app/ names, under "## Public headers" in its README.md, the headers
// code of other subsystems may include (its records, its typed screen requests, a
// small service header), each as a backticked file name after the backticked folder
// it is in ("`records/`: `BookInfo.h`"); an include of any other header from outside
// the subsystem is refused, and so is a listed header that does not exist or that no
// other subsystem includes (the list is what they include, no longer).
//
// The libraries file has one line per library: its name, its folder, then every
// library it declares; one per program of tests/, bench/ and fuzz/ ("program", its name,
// what it links) and one per source file of those programs ("source", the file, the
// program). A header of tests/ without a source of its own is checked as a part of each
// program that includes it. Each problem is printed as one line naming the file and the include (or the
// libraries); the exit status is 1 when there is any. There is no list of faults
// let through: the tree is in order or the test fails.
//
// The deepest chain of app libraries (each declaring the next) is printed, and is a
// fault when it is longer than the figure given: a change low in a deep graph rebuilds
// and re-links most of the client, so the figure only ever comes down.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string file;  // relative to the source root
  int line = 0;
  std::string target;  // as written
  bool angled = false;  // <...> rather than "..."
};

struct Source {
  std::string path;
  std::vector<Include> includes;
  std::vector<std::pair<std::string, std::string>> classes;  // class, base
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The folders below a subsystem's that hold a library of their own ("course/homes"),
// found in main: each is a part of its own.
std::set<std::string>& nestedLibraryFolders() {
  static std::set<std::string> folders;
  return folders;
}

// "shelf" for app/shelf/..., "shelf/data/records" for app/shelf/data/records/... (and
// "shelf/records" for a subsystem not yet on two floors), "course/screens/homes" for a
// nested library's folder app/course/screens/homes/...; empty outside app/.
std::string partOf(const std::string& path) {
  if (!startsWith(path, "app/")) return {};
  auto slash = path.find('/', 4);
  if (slash == std::string::npos) return "main";
  std::string sub = path.substr(4, slash - 4);
  if (startsWith(path.substr(slash + 1), "records/")) return sub + "/records";
  if (startsWith(path.substr(slash + 1), "data/records/")) return sub + "/data/records";
  std::string nested;  // the longest nested library folder the file is in
  // Called for every include of every file: no string made per folder.
  const std::string_view below = std::string_view(path).substr(4);
  for (const std::string& folder : nestedLibraryFolders())
    if (folder.size() > nested.size() && below.size() > folder.size() && below.compare(0, folder.size(), folder) == 0 &&
        below[folder.size()] == '/')
      nested = folder;
  return nested.empty() ? sub : nested;
}

std::string subsystemOf(const std::string& part) { return part.substr(0, part.find('/')); }
bool isRecords(const std::string& path) {
  auto part = partOf(path);
  return part.size() > 8 && part.compare(part.size() - 8, 8, "/records") == 0;
}

std::string stem(const std::string& path) { return path.substr(0, path.rfind('.')); }

// The floor of a file of app/: "data" below app/<subsystem>/data/ (its records apart),
// "screens" below app/<subsystem>/screens/, empty elsewhere.
std::string floorOf(const std::string& path) {
  if (!startsWith(path, "app/") || isRecords(path)) return {};
  const auto slash = path.find('/', 4);
  if (slash == std::string::npos) return {};
  const std::string rest = path.substr(slash + 1);
  if (startsWith(rest, "data/")) return "data";
  if (startsWith(rest, "screens/")) return "screens";
  return {};
}

// The room a file of app/ stands in for the loops between subsystems: its subsystem's
// records, data or screens floor, or (a subsystem not yet on two floors) its part.
std::string roomOf(const std::string& path) {
  const std::string part = partOf(path);
  const std::string floor = floorOf(path);
  return floor.empty() ? part : subsystemOf(part) + "/" + floor;
}

// The top folders of the tree, whose headers are included by their path from the root.
bool inTree(const std::string& target) {
  for (const char* top : {"app/", "platform/", "service/", "tests/", "bench/", "fuzz/", "tools/"})
    if (startsWith(target, top)) return true;
  return false;
}

Source readSource(const fs::path& root, const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
  static const std::regex derived(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+|protected\s+|private\s+)?(?:[\w:]+::)?(\w+))");
  Source source;
  source.path = fs::relative(file, root).generic_string();
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::smatch m;
    if (line.find('#') != std::string::npos && std::regex_search(line, m, include))
      source.includes.push_back({source.path, number, m[1].matched ? m[1].str() : m[2].str(), !m[1].matched});
    if (line.find("class") == std::string::npos && line.find("struct") == std::string::npos) continue;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), derived); it != std::sregex_iterator(); ++it)
      source.classes.emplace_back((*it)[1], (*it)[2]);
  }
  return source;
}

// Screens are the classes that derive, directly or through others, from a view
// controller of the platform.
std::set<std::string> screenHeaders(const std::vector<Source>& sources) {
  std::set<std::string> screens = {"UIViewController", "UINavigationController", "UITableViewController",
                                   "UICollectionViewController", "UIPageViewController", "UITabBarController"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& source : sources)
      for (const auto& [name, base] : source.classes)
        if (screens.count(base) && screens.insert(name).second) grew = true;
  }
  std::set<std::string> headers;
  for (const auto& source : sources) {
    if (source.path.size() < 2 || source.path.compare(source.path.size() - 2, 2, ".h") != 0) continue;
    for (const auto& [name, base] : source.classes)
      if (screens.count(base)) headers.insert(source.path);
  }
  return headers;
}

std::string where(const Include& include) {
  return include.file + ":" + std::to_string(include.line) + ": includes \"" + include.target + "\"";
}

// The classes each header declares.
std::map<std::string, std::set<std::string>> declaredClasses(const std::vector<Source>& sources) {
  std::map<std::string, std::set<std::string>> declared;
  for (const auto& source : sources)
    for (const auto& [name, base] : source.classes) declared[source.path].insert(name);
  return declared;
}

// A header that specialises a screen of another subsystem (one of its classes derives
// from a class the included header declares) includes that header: the base is its
// part, not a screen it opens.
bool specialisesScreenOf(const Source& source, const std::string& target,
                         const std::map<std::string, std::set<std::string>>& declared) {
  if (source.path.size() < 2 || source.path.compare(source.path.size() - 2, 2, ".h") != 0) return false;
  const auto found = declared.find(target);
  if (found == declared.end()) return false;
  for (const auto& [name, base] : source.classes)
    if (found->second.count(base)) return true;
  return false;
}

// The data floor's rule: a data/ file includes its own and other subsystems' data/ (their
// records among them), app/foundation/ and platform/ but for its views (platform/ui/).
std::string dataFloorFault(const std::string& target) {
  if (startsWith(target, "platform/ui/") || startsWith(target, "app/widgets/"))
    return "a data/ file never includes platform/ui/ or app/widgets/: views belong on the screens floor";
  if (!startsWith(target, "app/")) return {};
  const std::string to = subsystemOf(partOf(target));
  if (to == "foundation" || isRecords(target) || floorOf(target) == "data") return {};
  return "a data/ file includes only data/ (its own and other subsystems'), app/foundation/ and platform/";
}

// The headers that send requests to a service: the data floor's clients and flows use them,
// a screen never does.
bool sendsRequests(const std::string& target) {
  return target == "platform/net/HttpClient.h" || target == "app/foundation/ServiceCall.h";
}

// The loops of includes between subsystems, of any length: the rooms (floors, or parts of
// a subsystem not yet on two floors) are the nodes, an include from one room into another
// an edge. Each strongly connected set of rooms that spans two subsystems or more is a
// loop, reported once as the shortest round from its first room.
std::vector<std::string> checkLoops(const std::map<std::pair<std::string, std::string>, std::vector<Include>>& edges) {
  std::map<std::string, std::vector<std::string>> next;
  for (const auto& [rooms, includes] : edges) next[rooms.first].push_back(rooms.second);
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> sets;
  int counter = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    index[node] = low[node] = counter++;
    stack.push_back(node);
    onStack.insert(node);
    for (const auto& to : next[node]) {
      if (!index.count(to)) {
        visit(to);
        low[node] = std::min(low[node], low[to]);
      } else if (onStack.count(to)) {
        low[node] = std::min(low[node], index[to]);
      }
    }
    if (low[node] != index[node]) return;
    std::vector<std::string> set;
    for (std::string top; top != node;) {
      top = stack.back();
      stack.pop_back();
      onStack.erase(top);
      set.push_back(top);
    }
    if (set.size() > 1) sets.push_back(set);
  };
  std::vector<std::string> nodes;
  for (const auto& [node, tos] : next) nodes.push_back(node);
  for (const auto& node : nodes)
    if (!index.count(node)) visit(node);

  std::vector<std::string> problems;
  for (auto& set : sets) {
    std::sort(set.begin(), set.end());
    std::set<std::string> subsystems;
    for (const auto& room : set) subsystems.insert(subsystemOf(room));
    if (subsystems.size() < 2) continue;  // a subsystem's own libraries are held by the library graph
    const std::set<std::string> members(set.begin(), set.end());
    // The shortest round from the set's first room back to it.
    const std::string& start = set.front();
    std::map<std::string, std::string> from;
    std::vector<std::string> queue = {start};
    std::string last;
    for (size_t at = 0; at < queue.size() && last.empty(); ++at)
      for (const auto& to : next[queue[at]]) {
        if (!members.count(to)) continue;
        if (to == start) {
          last = queue[at];
          break;
        }
        if (!from.count(to)) {
          from[to] = queue[at];
          queue.push_back(to);
        }
      }
    std::vector<std::string> round = {start};
    for (std::string room = last; room != start; room = from[room]) round.insert(round.begin() + 1, room);
    round.push_back(start);
    std::ostringstream line;
    if (round.size() == 3) {
      line << "app/" << round[0] << " and app/" << round[1] << " include each other: ";
    } else {
      line << "a loop of includes between subsystems: ";
      for (size_t step = 0; step < round.size(); ++step) line << (step ? " -> app/" : "app/") << round[step];
      line << ": ";
    }
    for (size_t step = 0; step + 1 < round.size(); ++step) {
      const auto& includes = edges.at({round[step], round[step + 1]});
      if (step) line << "; ";
      line << where(includes.front());
      if (includes.size() > 1) line << " (and " << includes.size() - 1 << " more)";
    }
    problems.push_back(line.str());
  }
  return problems;
}

std::vector<std::string> checkIncludes(const std::vector<Source>& sources) {
  std::vector<std::string> problems;
  auto screens = screenHeaders(sources);
  const auto declared = declaredClasses(sources);
  std::set<std::string> screenStems;
  for (const auto& header : screens) screenStems.insert(stem(header));
  std::map<std::pair<std::string, std::string>, std::vector<Include>> between;

  for (const auto& source : sources) {
    const std::string part = partOf(source.path);
    const std::string floor = floorOf(source.path);
    for (const auto& include : source.includes) {
      const std::string& target = include.target;
      if (!startsWith(target, "app/") && !startsWith(target, "platform/")) continue;
      if (isRecords(source.path) && !startsWith(target, "platform/core/") && !isRecords(target))
        problems.push_back(where(include) + ": a record includes only platform/core/ and other records");
      if (subsystemOf(part) == "foundation" && startsWith(target, "app/") &&
          subsystemOf(partOf(target)) != "foundation" && !isRecords(target))
        problems.push_back(where(include) + ": the foundation includes only records and platform/, never a screen, view or widget");
      if (floor == "data")
        if (const std::string fault = dataFloorFault(target); !fault.empty()) problems.push_back(where(include) + ": " + fault);
      if (floor == "screens" && sendsRequests(target))
        problems.push_back(where(include) + ": a screen asks its subsystem's data floor, which sends the requests");
      // The shared screens of the widgets (the registry's stub screen among them) are
      // below every subsystem; the shell, above all, makes and holds any screen.
      const bool otherScreen = screens.count(target) && subsystemOf(partOf(target)) != subsystemOf(part) &&
                               subsystemOf(partOf(target)) != "widgets" && part != "shell" && part != "main" &&
                               subsystemOf(part) != "shell" && !specialisesScreenOf(source, target, declared);
      if (otherScreen && screenStems.count(stem(source.path)))
        problems.push_back(where(include) + ": a screen opens another subsystem's screen through ScreenMakers");
      else if (otherScreen && subsystemOf(part) != "foundation" && floor != "data")  // their own rules say more
        problems.push_back(where(include) +
                           ": another subsystem's data is read through its records or service headers, never its screens");
      if (!startsWith(target, "app/")) continue;
      const std::string from = roomOf(source.path), to = roomOf(target);
      if (!to.empty() && to != from) between[{from, to}].push_back(include);
    }
  }
  const auto loops = checkLoops(between);
  problems.insert(problems.end(), loops.begin(), loops.end());
  return problems;
}

// Headers of the tree are included by their path from the root, in quotes: an angled
// include of one, or one relative to the includer's folder, would pass the checks that
// read the root-relative form and break when a folder moves.
std::vector<std::string> checkIncludeForms(const fs::path& root, const std::vector<Source>& sources) {
  std::vector<std::string> problems;
  for (const auto& source : sources)
    for (const auto& include : source.includes) {
      const std::string& target = include.target;
      if (include.angled) {
        if (inTree(target))
          problems.push_back(where(include) + ": a header of the tree is included in quotes, by its path from the root");
        continue;
      }
      if (inTree(target)) continue;
      const fs::path beside = (root / source.path).parent_path() / target;
      if (startsWith(target, "./") || startsWith(target, "../") || fs::exists(beside))
        problems.push_back(where(include) + ": a header of the tree is included by its path from the root, never relative to the includer");
    }
  return problems;
}

// A subsystem's public headers: the paths, relative to app/<subsystem>/, its README
// lists under "## Public headers" (empty without a README or that heading).
std::set<std::string> listedPublicHeaders(const fs::path& readme) {
  static const std::regex name("`([^`]+)`");
  std::set<std::string> headers;
  std::ifstream in(readme);
  bool inList = false;
  std::string folder;  // the last folder named: the headers after it are in it
  for (std::string line; std::getline(in, line);) {
    if (startsWith(line, "## ")) {
      inList = line == "## Public headers";
      continue;
    }
    if (!inList) continue;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), name); it != std::sregex_iterator(); ++it) {
      const std::string token = (*it)[1];
      if (token.back() == '/') folder = token;
      else if (token.size() > 2 && token.compare(token.size() - 2, 2, ".h") == 0) headers.insert(folder + token);
    }
  }
  return headers;
}

std::vector<std::string> checkPublicHeaders(const fs::path& root, const std::vector<Source>& appSources) {
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> listed;  // subsystem -> its public headers
  for (const auto& entry : fs::directory_iterator(root / "app")) {
    if (!entry.is_directory()) continue;
    const std::string subsystem = entry.path().filename().string();
    auto& headers = listed[subsystem] = listedPublicHeaders(entry.path() / "README.md");
    for (const auto& header : headers)
      if (!fs::exists(entry.path() / header))
        problems.push_back("app/" + subsystem + "/README.md: lists the public header " + header +
                           ", which is not in app/" + subsystem + "/");
  }
  std::map<std::string, std::set<std::string>> reached;  // subsystem -> its headers others include
  for (const auto& source : appSources) {
    const std::string from = subsystemOf(partOf(source.path));
    for (const auto& include : source.includes) {
      if (!startsWith(include.target, "app/")) continue;
      const std::string to = subsystemOf(partOf(include.target));
      const auto headers = listed.find(to);
      if (to == from || to == "main" || headers == listed.end()) continue;
      const std::string header = include.target.substr(4 + to.size() + 1);
      reached[to].insert(header);
      if (!headers->second.count(header))
        problems.push_back(where(include) + ": not among the public headers app/" + to + "/README.md lists");
    }
  }
  // The list is what other subsystems include: a header they no longer include leaves it.
  for (const auto& [subsystem, headers] : listed)
    for (const auto& header : headers)
      if (!reached[subsystem].count(header) && fs::exists(root / "app" / subsystem / header))
        problems.push_back("app/" + subsystem + "/README.md: lists the public header " + header +
                           ", which no other subsystem includes");
  return problems;
}

using Graph = std::map<std::string, std::vector<std::string>>;

struct Libraries {
  Graph graph;                                // library -> the libraries it declares
  std::map<std::string, std::string> folders;  // folder -> library
  Graph programs;                              // test, benchmark and fuzz program -> what it links
  std::map<std::string, std::string> sources;  // a program's source file -> the program
};

Libraries readLibraries(const fs::path& file) {
  Libraries libraries;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, folder;
    if (!(words >> name >> folder)) continue;
    if (name == "source") {
      std::string program;
      if (words >> program) libraries.sources.emplace(folder, program);  // the first program that compiles it
      continue;
    }
    if (name == "program") {
      auto& deps = libraries.programs[folder];
      for (std::string dep; words >> dep;) deps.push_back(dep);
      continue;
    }
    libraries.folders[folder] = name;
    auto& deps = libraries.graph[name];
    for (std::string dep; words >> dep;) deps.push_back(dep);
  }
  return libraries;
}

// Each cycle among the app libraries, reported once by the depth-first search that
// meets it, as the path that closes it.
void findCycles(const Graph& graph, const std::string& node, std::vector<std::string>& path,
                std::map<std::string, int>& state, std::vector<std::string>& problems) {
  state[node] = 1;
  path.push_back(node);
  auto it = graph.find(node);
  if (it != graph.end()) {
    for (const auto& dep : it->second) {
      if (!graph.count(dep)) continue;
      if (state[dep] == 1) {
        auto from = std::find(path.begin(), path.end(), dep);
        std::string cycle;
        for (auto p = from; p != path.end(); ++p) cycle += *p + " -> ";
        problems.push_back("libraries depend on each other: " + cycle + dep);
      } else if (state[dep] == 0) {
        findCycles(graph, dep, path, state, problems);
      }
    }
  }
  path.pop_back();
  state[node] = 2;
}

std::vector<std::string> checkLibraries(const Graph& graph) {
  std::vector<std::string> problems;
  for (const auto& [name, deps] : graph) {
    if (name.size() < 8 || name.compare(name.size() - 8, 8, "_records") != 0) continue;
    for (const auto& dep : deps)
      if (dep != "platform_core" && (dep.size() < 8 || dep.compare(dep.size() - 8, 8, "_records") != 0))
        problems.push_back("library " + name + " links " + dep + ": a records library links only platform_core and other records");
  }
  std::map<std::string, int> state;
  std::vector<std::string> path;
  for (const auto& [name, deps] : graph)
    if (state[name] == 0) findCycles(graph, name, path, state, problems);
  return problems;
}

// The library a file of the tree belongs to: that of the nearest folder above it that
// is a library's, unless a folder with a build file of its own (a program) comes first.
class LibraryOwners {
 public:
  LibraryOwners(const fs::path& root, const Libraries& libraries) : root_(root), libraries_(libraries) {}

  // The library, or the program of tests/, bench/ or fuzz/, a file is compiled into: a
  // program's header is its source's twin.
  std::string compiledInto(const std::string& path) const {
    auto found = libraries_.sources.find(path);
    if (found == libraries_.sources.end() && fs::path(path).extension() == ".h")
      found = libraries_.sources.find(stem(path) + ".cpp");
    return found != libraries_.sources.end() ? found->second : of(path);
  }

  std::string of(const std::string& path) const {
    for (fs::path folder = fs::path(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
      const auto found = libraries_.folders.find(folder.generic_string());
      if (found != libraries_.folders.end()) return found->second;
      if (fs::exists(root_ / folder / "CMakeLists.txt")) return {};
    }
    return {};
  }

 private:
  fs::path root_;
  const Libraries& libraries_;
};

bool declares(const Graph& graph, const std::string& library, const std::string& dep) {
  const auto found = graph.find(library);
  return found != graph.end() && std::find(found->second.begin(), found->second.end(), dep) != found->second.end();
}

bool declares(const Libraries& libraries, const std::string& includer, const std::string& dep) {
  return declares(libraries.graph, includer, dep) || declares(libraries.programs, includer, dep);
}

// A header of tests/ with no source of its own is a part of each program that includes
// it: its includes are checked as that program's.
bool isTestHeaderOnly(const std::string& path, const std::set<std::string>& paths) {
  return startsWith(path, "tests/") && fs::path(path).extension() == ".h" && !paths.count(stem(path) + ".cpp");
}

std::vector<std::string> checkDeclaredIncludes(const std::vector<Source>& sources, const Libraries& libraries,
                                               const LibraryOwners& owners) {
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> used;
  std::map<std::string, const Source*> byPath;
  std::set<std::string> paths;
  for (const auto& source : sources) {
    byPath[source.path] = &source;
    paths.insert(source.path);
  }
  std::set<std::pair<std::string, std::string>> reported;  // (include's place, includer)
  std::set<std::pair<std::string, std::string>> seen;      // (header-only header, program)
  std::function<void(const Source&, const std::string&)> check = [&](const Source& source, const std::string& library) {
    for (const auto& include : source.includes) {
      if (isTestHeaderOnly(include.target, paths)) {
        const auto found = byPath.find(include.target);
        if (found != byPath.end() && seen.insert({include.target, library}).second) check(*found->second, library);
        continue;
      }
      const std::string owner = owners.of(include.target);
      if (owner.empty() || owner == library) continue;
      used[library].insert(owner);
      if (!declares(libraries, library, owner) && reported.insert({where(include), library}).second)
        problems.push_back(where(include) + ": it belongs to " + owner + ", which " + library + " does not declare");
    }
  };
  for (const auto& source : sources) {
    if (isTestHeaderOnly(source.path, paths)) continue;  // checked with the programs that include it
    const std::string library = owners.compiledInto(source.path);
    if (!library.empty()) check(source, library);
  }
  for (const auto& [library, deps] : libraries.graph)
    for (const auto& dep : deps)
      if (libraries.graph.count(dep) && !used[library].count(dep))
        problems.push_back("library " + library + " declares " + dep + " and includes nothing of it");
  return problems;
}

// A header whose name's only sources lie in other libraries lives away from its code.
std::vector<std::string> checkHeaderHomes(const std::vector<Source>& sources, const LibraryOwners& owners) {
  std::map<std::string, std::vector<std::string>> byName;  // file name without extension -> paths
  for (const auto& source : sources) byName[fs::path(source.path).stem().string()].push_back(source.path);
  std::vector<std::string> problems;
  for (const auto& [name, paths] : byName) {
    std::vector<std::string> headers, sourceFiles;
    for (const auto& path : paths) (fs::path(path).extension() == ".h" ? headers : sourceFiles).push_back(path);
    if (headers.size() != 1 || sourceFiles.empty()) continue;
    const std::string library = owners.of(headers.front());
    std::set<std::string> elsewhere;
    bool home = false;
    for (const auto& file : sourceFiles) {
      const std::string owner = owners.of(file);
      if (owner == library) home = true;
      else if (!owner.empty()) elsewhere.insert(owner);
    }
    if (!home && !library.empty() && elsewhere.size() == 1)
      problems.push_back(headers.front() + ": defined in " + *elsewhere.begin() + " (" + sourceFiles.front() +
                         "): a header lives in the folder of its library, not in " + library + "'s");
  }
  return problems;
}

// The longest chain of declared libraries below any app library, for the report.
std::vector<std::string> deepestChain(const Graph& graph) {
  std::map<std::string, std::vector<std::string>> memo;
  std::function<const std::vector<std::string>&(const std::string&)> chain = [&](const std::string& node)
      -> const std::vector<std::string>& {
    auto found = memo.find(node);
    if (found != memo.end()) return found->second;
    memo[node] = {node};  // a cycle, reported elsewhere, ends here
    std::vector<std::string> best;
    if (auto it = graph.find(node); it != graph.end())
      for (const auto& dep : it->second)
        if (graph.count(dep) && startsWith(dep, "app_")) {
          const auto& below = chain(dep);
          if (below.size() > best.size()) best = below;
        }
    best.insert(best.begin(), node);
    return memo[node] = best;
  };
  std::vector<std::string> deepest;
  for (const auto& [name, deps] : graph)
    if (startsWith(name, "app_") && chain(name).size() > deepest.size()) deepest = chain(name);
  return deepest;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: layers_check <source root> <libraries file> [<most app libraries in a chain>]\n";
    return 2;
  }
  std::size_t mostDeep = 0;  // no limit
  if (argc == 4) {
    char* end = nullptr;
    mostDeep = std::strtoul(argv[3], &end, 10);
    if (*argv[3] == '\0' || *end != '\0' || mostDeep == 0) {
      std::cerr << "layers: the most app libraries in a chain is a positive number, not \"" << argv[3] << "\"\n";
      return 2;
    }
  }
  const fs::path root = argv[1];
  std::vector<Source> sources;
  // The checks' own fixture trees break the rules on purpose: they are read as trees of their own.
  const std::set<std::string> fixtures = {"tests/layers/fixture", "tests/layers/docs-fixture", "tests/layers/sizes-fixture",
                                         "tests/oneway/fixture", "tests/waits/fixture"};
  for (const char* top : {"app", "platform", "service", "tests", "bench", "fuzz"}) {
    if (!fs::is_directory(root / top)) continue;
    for (auto it = fs::recursive_directory_iterator(root / top); it != fs::recursive_directory_iterator(); ++it) {
      const auto& entry = *it;
      if (entry.is_directory() && fixtures.count(fs::relative(entry.path(), root).generic_string())) {
        it.disable_recursion_pending();
        continue;
      }
      if (top == std::string("app")) {
        const std::string folder = fs::relative(entry.path().parent_path(), root / "app").generic_string();
        if (entry.path().filename() == "CMakeLists.txt" && folder.find('/') != std::string::npos &&
            folder.find("/records") == std::string::npos) {
          std::ifstream in(entry.path());
          const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          if (text.find("qm_library(") != std::string::npos) nestedLibraryFolders().insert(folder);
        }
      }
      auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) sources.push_back(readSource(root, entry.path()));
    }
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  const Libraries libraries = readLibraries(argv[2]);
  if (libraries.graph.empty()) {
    std::cerr << "layers: no library in " << argv[2] << "\n";
    return 2;
  }
  std::vector<Source> appSources;
  std::copy_if(sources.begin(), sources.end(), std::back_inserter(appSources),
               [](const Source& source) { return startsWith(source.path, "app/"); });
  const LibraryOwners owners(root, libraries);
  auto problems = checkIncludes(appSources);
  const auto formProblems = checkIncludeForms(root, sources);
  problems.insert(problems.end(), formProblems.begin(), formProblems.end());
  const auto publicProblems = checkPublicHeaders(root, appSources);
  problems.insert(problems.end(), publicProblems.begin(), publicProblems.end());
  for (auto more : {checkLibraries(libraries.graph), checkDeclaredIncludes(sources, libraries, owners),
                    checkHeaderHomes(sources, owners)})
    problems.insert(problems.end(), more.begin(), more.end());
  const auto deepest = deepestChain(libraries.graph);
  std::string chain;
  for (const auto& name : deepest) chain += " " + name;
  if (mostDeep != 0 && deepest.size() > mostDeep)
    problems.push_back("the deepest chain of app libraries is " + std::to_string(deepest.size()) +
                       " deep, more than the " + std::to_string(mostDeep) + " allowed:" + chain);
  for (const auto& problem : problems) std::cout << problem << "\n";
  std::cout << "layers: the deepest chain of app libraries is " << deepest.size() << " deep";
  if (mostDeep != 0) std::cout << " (at most " << mostDeep << ")";
  std::cout << ":" << chain << "\n";
  if (!problems.empty()) {
    std::cout << "layers: " << problems.size() << " problems in " << sources.size() << " files and "
              << libraries.graph.size() << " libraries\n";
    return 1;
  }
  std::cout << "layers: " << sources.size() << " files and " << libraries.graph.size() << " libraries in order\n";
  return 0;
}
