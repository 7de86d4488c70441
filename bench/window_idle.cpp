// The client in its desktop window at rest and in motion. One run starts Xvfb, the
// local service and the client program (`client --window`, as scripts/run does, with
// QM_FRAME_LOG set), logs in with the demo account through the window's own screens
// (XTest presses and keys at the places of the 320 × 568-point screens, in the window's
// pixels at the scale the window chose, as its frame log names it) and then measures:
//   still/home, still/pdf, still/epub  the client's CPU over 10 s with nothing moving
//                                      (at most 1 % of a core)
//   scroll/home, scroll/notes          3,000 points of drags on the home list and on
//                                      the notes tab's: frames a second and the part
//                                      of the screen each frame draws again (at least
//                                      58; less than the whole), the part whose pixels
//                                      it moves, and the client's CPU a frame
//   tap/first_frame                    press to the first changed frame, against one
//                                      frame plus the handler's work plus the drawing
//   page_turns/ours, /reference        10 s of the PDF reader turning a page a second,
//                                      against poppler and plain Cairo drawing those
//                                      pages and as many frames of their slide
//   memory/books                       resident size after opening and closing every
//                                      book of the shelf three times (at most 120 MB,
//                                      growing at most 1 % from the first pass)
//   memory/session                     after every tab and two books, the proportional
//                                      size (PSS) of the client, its page host and the
//                                      web engine's processes together (at most 150 MB)
// Times are the client's CPU seconds (manual time). Needs the client, local-service
// and service_books targets built beside this program. QM_BENCH_SCALE=N runs the
// window at that scale; QM_BENCH_PICTURES=DIR keeps the screen after every tap, the
// frame log and the client's output; QM_BENCH_SMAPS=DIR keeps the client's memory map
// (/proc/PID/smaps) at each pass of the memory benchmark, and each session process's
// after the session's; QM_BENCH_HEAPTRACK=DIR runs the
// client under heaptrack's preload and keeps its trace as it was after the login
// (login.raw) and at each pass (pass-N.raw): `heaptrack_interpret < pass-1.raw | gzip >
// pass-1.gz`, then `heaptrack_print -f pass-1.gz -l 1` lists what the heap held then.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poppler.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/VirtualScreen.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path buildFolder() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }
fs::path sourceFolder() { return QM_SOURCE_DIR; }

double monotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A program started in the background, ended (SIGTERM, then waited for) with its owner.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const fs::path& log) {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // `environment` replaces the variables it names: with two entries of one name the
    // child reads the first, so an outer DISPLAY (scripts/bench-all's Xvfb) would send
    // the client's window to another screen than the one the benchmark reads.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view entry = *e;
      const std::string_view name = entry.substr(0, entry.find('=') + 1);
      const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& given) {
        return std::string_view(given).substr(0, name.size()) == name;
      });
      if (!replaced) env.emplace_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

template <class Predicate>
bool waitFor(Predicate done, double seconds) {
  const double end = monotonicSeconds() + seconds;
  while (monotonicSeconds() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The client's CPU seconds so far (user and system, every thread).
double cpuSecondsOf(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream in(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double user = 0, system = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) user = std::stod(field);
    if (i == 15) system = std::stod(field);
  }
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The page faults a process has taken so far (minor and major, every thread).
double faultsOf(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream in(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double faults = 0;
  for (int i = 3; i <= 12 && in >> field; ++i) {
    if (i == 10 || i == 12) faults += std::stod(field);
  }
  return faults;
}

// The figure of one "Key: N kB" line of a process's file in /proc, in MB (0 when absent).
double procMegabytes(pid_t pid, const std::string& file, const std::string& key) {
  std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/" + file));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
  }
  return 0;
}

// A process's proportional share of the memory it maps (its pages shared with others
// divided among them), in MB.
double proportionalMegabytes(pid_t pid) { return procMegabytes(pid, "smaps_rollup", "Pss:"); }

// A process and every process it started, theirs too (the page host and the web
// engine's processes below the client), as their ids and names.
std::vector<std::pair<pid_t, std::string>> processTree(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // (process, parent)
  std::vector<std::pair<pid_t, std::string>> names;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = readFile(entry.path() / "stat");
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    const pid_t pid = std::stoi(name);
    parents.emplace_back(pid, parent);
    names.emplace_back(pid, stat.substr(open + 1, close - open - 1));
  }
  std::vector<std::pair<pid_t, std::string>> tree;
  std::vector<pid_t> wanted{root};
  while (!wanted.empty()) {
    const pid_t pid = wanted.back();
    wanted.pop_back();
    for (const auto& [each, name] : names) {
      if (each == pid) tree.emplace_back(each, name);
    }
    for (const auto& [child, parent] : parents) {
      if (parent == pid) wanted.push_back(child);
    }
  }
  return tree;
}

double residentMegabytes(pid_t pid) { return procMegabytes(pid, "status", "VmRSS:"); }

// The lines of the client's frame log (see DesktopWindow.cpp).
struct FrameRecord {
  double start, end, area, screen, moved;
};
struct InputRecord {
  double start, end;
};
struct FrameLog {
  double scale = 0;  // the window's pixels a point
  std::vector<FrameRecord> frames;
  std::vector<InputRecord> inputs;
  std::vector<InputRecord> trims;  // the memory given back at rest: start and end
};
FrameLog readFrameLog(const fs::path& path) {
  FrameLog log;
  std::istringstream in(readFile(path));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "scale") {
      words >> log.scale;
    } else if (kind == "frame") {
      FrameRecord f{};
      if (words >> f.start >> f.end >> f.area >> f.screen) {
        if (!(words >> f.moved)) f.moved = 0;
        log.frames.push_back(f);
      }
    } else if (kind == "input") {
      InputRecord i{};
      if (words >> i.start >> i.end) log.inputs.push_back(i);
    } else if (kind == "trim") {
      InputRecord t{};
      if (words >> t.start >> t.end) log.trims.push_back(t);
    }
  }
  return log;
}

// The device's screen, in points.
constexpr int kScreenWidth = 320, kScreenHeight = 568;

// Presses, drags and keys through XTest on the client's window at the top left, at
// points of the device's screen (the window's pixels divided by its scale).
class Pointer {
 public:
  explicit Pointer(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}
  ~Pointer() {
    if (x_) XCloseDisplay(x_);
  }
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;
  bool ok() const { return x_ != nullptr; }
  void setScale(double scale) { scale_ = scale; }

  void tap(int x, int y) {
    move(x, y);
    std::this_thread::sleep_for(30ms);
    button(true);
    std::this_thread::sleep_for(60ms);
    button(false);
  }
  // From one point to another in `steps` motions over `seconds`, held still before
  // the release when `hold` (no fling).
  void drag(int x0, int y0, int x1, int y1, double seconds, int steps, bool hold) {
    move(x0, y0);
    std::this_thread::sleep_for(20ms);
    button(true);
    for (int i = 1; i <= steps; ++i) {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds / steps));
      move(x0 + (x1 - x0) * static_cast<double>(i) / steps, y0 + (y1 - y0) * static_cast<double>(i) / steps);
    }
    if (hold) std::this_thread::sleep_for(120ms);
    button(false);
  }
  void type(const std::string& text) {
    for (char c : text) {
      const char name[2] = {c, 0};
      const KeyCode code = XKeysymToKeycode(x_, XStringToKeysym(name));
      XTestFakeKeyEvent(x_, code, True, 0);
      XTestFakeKeyEvent(x_, code, False, 0);
      XFlush(x_);
      std::this_thread::sleep_for(20ms);
    }
  }
  // The window's pixels as a PPM file (to see where a run went astray).
  void savePicture(const fs::path& path) {
    const int width = pixels(kScreenWidth), height = pixels(kScreenHeight);
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        out.put(static_cast<char>(p >> 16 & 255)).put(static_cast<char>(p >> 8 & 255)).put(static_cast<char>(p & 255));
      }
    }
    XDestroyImage(image);
  }
  // The pixel at a point as 0xRRGGBB.
  unsigned long pixelAt(int x, int y) {
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), pixels(x), pixels(y), 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return p & 0xffffff;
  }
  int greyAt(int x, int y) {
    const unsigned long p = pixelAt(x, y);
    return static_cast<int>(((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3);
  }
  bool isBlueAt(int x, int y) {
    const unsigned long p = pixelAt(x, y);
    return (p & 255) > 180 && (p >> 16 & 255) < 100;
  }

 private:
  int pixels(double points) const { return static_cast<int>(std::lround(points * scale_)); }
  void move(double x, double y) {
    XTestFakeMotionEvent(x_, 0, pixels(x), pixels(y), 0);
    XFlush(x_);
  }
  void button(bool down) {
    XTestFakeButtonEvent(x_, 1, down ? True : False, 0);
    XFlush(x_);
  }
  Display* x_;
  double scale_ = 1;
};

// Places on the screens, in points. kShelfRow is the home page's "我的书架" row, the
// sixth of the demo user's home, once the page moved up by kShelfScroll; it moves when
// the service's home rows change (a run that then misses the shelf is withdrawn;
// QM_BENCH_PICTURES shows where it went).
constexpr int kShelfScroll = 200;
struct Place {
  int x, y;
};
constexpr Place kStartLogin{160, 480}, kChooseUnit{60, 94}, kCity{60, 86}, kUnit{60, 133}, kAccount{160, 138},
    kPassword{100, 192}, kLogIn{160, 252}, kAlertCancel{92, 328}, kHomeTab{40, 545}, kNotesTab{120, 545},
    kShelfRow{50, 372}, kBack{20, 42}, kMiddle{160, 300};
// The shelf's rows, newest first (the sample books' list from its end); the EPUB and
// text reader opens with its bars hidden.
struct Book {
  Place row;
  bool barsHidden;
};
constexpr Book kPdf{{140, 250}, false}, kEpub{{140, 325}, true};
constexpr Book kShelf[] = {{{140, 100}, false}, {{140, 175}, false}, kPdf,
                           kEpub,               {{140, 400}, true},  {{140, 475}, false}};
// The shelf's "+" button, blue on its navigation bar: its centre and its upright
// (a menu button's three bars, blue at the centre too, are white between them).
constexpr Place kShelfAdd{300, 42};
constexpr Place kShelfAddUpright[] = {{300, 39}, {300, 45}};

// Xvfb, the local service and the client, logged in on the home tab.
class Session {
 public:
  static Session& shared() {
    static Session session;
    return session;
  }
  const std::string& error() const { return error_; }
  pid_t client() const { return client_ ? client_->pid() : -1; }
  Pointer& pointer() { return *pointer_; }
  // The window's pixels a point.
  double scale() const { return scale_; }
  FrameLog log() const { return readFrameLog(folder_ / "frames.log"); }

  // QM_BENCH_HEAPTRACK=DIR: the client's heaptrack trace so far, kept as DIR/NAME.raw.
  static constexpr const char* kHeaptrackPreload = "/usr/lib/heaptrack/libheaptrack_preload.so";
  static fs::path heaptrackTrace() {
    const char* folder = std::getenv("QM_BENCH_HEAPTRACK");
    return folder && *folder ? fs::path(folder) / "client.raw" : fs::path();
  }
  void keepHeaptrack(const std::string& name) const {
    const fs::path trace = heaptrackTrace();
    std::error_code ignored;
    if (!trace.empty())
      fs::copy_file(trace, trace.parent_path() / (name + ".raw"), fs::copy_options::overwrite_existing, ignored);
  }

  // Until no frame has been drawn for `quiet` seconds (false after `seconds`).
  bool settle(double quiet = 0.6, double seconds = 20) {
    return waitFor(
        [&] {
          const FrameLog l = log();
          const double last = l.frames.empty() ? 0 : l.frames.back().end;
          return monotonicSeconds() - last > quiet;
        },
        seconds);
  }
  // A tap, then the screen's answer: a first frame after it, then stillness.
  void tap(Place p) {
    const double before = monotonicSeconds();
    pointer_->tap(p.x, p.y);
    waitFor(
        [&] {
          const FrameLog l = log();
          return !l.frames.empty() && l.frames.back().start > before;
        },
        3);
    settle();
    keepPicture();
  }
  // QM_BENCH_PICTURES=DIR keeps the screen after every tap and move of the home page.
  void keepPicture() {
    if (const char* folder = std::getenv("QM_BENCH_PICTURES"); folder && *folder) {
      pointer_->savePicture(fs::path(folder) / ("tap-" + std::to_string(++taps_) + ".ppm"));
    }
  }
  // The home page moved up by kShelfScroll points (a held drag, no fling), so that
  // its shelf row shows above the tab bar; moveHomeBack() undoes it.
  void moveHomeUp() {
    pointer_->drag(160, 450, 160, 450 - kShelfScroll, 0.5, 30, true);
    settle();
    keepPicture();
  }
  void moveHomeBack() {
    pointer_->drag(160, 450 - kShelfScroll, 160, 450, 0.5, 30, true);
    settle();
  }
  // The shelf from the home tab, and a book of it in its reader; leaveShelf() goes
  // back to the home tab as it was.
  void openShelf() {
    moveHomeUp();
    tap(kShelfRow);
    expectShelf();
  }
  void leaveShelf() {
    tap(kBack);
    moveHomeBack();
  }
  void openBook(const Book& book) { tap(book.row); }
  // Back from the reader to the shelf.
  void closeBook(const Book& book) {
    if (book.barsHidden) tap(kMiddle);
    tap(kBack);
    expectShelf();
  }
  // A run that went astray (a book not where the table says) is told, not measured.
  // The shelf is known by its add button's blue "+". The tap's answer (a first frame,
  // then stillness) can end on a loaded machine before the shelf comes in, so the
  // wait is for the shelf itself, then for stillness again.
  void expectShelf() {
    const auto shown = [&] {
      bool blue = pointer_->isBlueAt(kShelfAdd.x, kShelfAdd.y);
      for (Place p : kShelfAddUpright) blue = blue && pointer_->isBlueAt(p.x, p.y);
      return blue;
    };
    if (shown()) return;
    if (waitFor(shown, 20)) {
      settle();
      return;
    }
    if (error_.empty()) error_ = "the shelf did not show";
  }

 private:
  Session() {
    folder_ = fs::temp_directory_path() / ("qm-bench-window-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    xvfb_ = std::make_unique<VirtualScreen>(640, 1136);
    if (xvfb_->display().empty()) {
      error_ = "Xvfb did not start";
      return;
    }
    display_ = xvfb_->display();
    const fs::path build = buildFolder(), source = sourceFolder();
    const fs::path portFile = folder_ / "port";
    service_ = std::make_unique<Child>(
        std::vector<std::string>{(build / "bin/local-service").string(), "--data", (source / "service/data").string(),
                                 "--state", (folder_ / "state").string(), "--books",
                                 (build / "service-books").string(), "--port-file", portFile.string()},
        std::vector<std::string>{}, folder_ / "service.log");
    if (!waitFor([&] { return fs::exists(portFile) && fs::file_size(portFile) > 0; }, 20)) {
      error_ = "the local service did not start";
      return;
    }
    const std::string port = readFile(portFile);
    std::vector<std::string> arguments{(build / "bin/client").string(), "--home", (folder_ / "home").string(),
                                       "--resources", (source / "resources").string(), "--service",
                                       "http://127.0.0.1:" + port.substr(0, port.find_first_of("\r\n")), "--window"};
    // QM_BENCH_SCALE=N asks the window for that scale; by default it chooses its own.
    if (const char* scale = std::getenv("QM_BENCH_SCALE"); scale && *scale) {
      arguments.insert(arguments.end(), {"--scale", scale});
    }
    std::vector<std::string> environment{"DISPLAY=" + display_, "QM_FRAME_LOG=" + (folder_ / "frames.log").string()};
    if (const fs::path trace = heaptrackTrace(); !trace.empty()) {
      environment.push_back("LD_PRELOAD=" + std::string(kHeaptrackPreload));
      environment.push_back("DUMP_HEAPTRACK_OUTPUT=" + trace.string());
    }
    client_ = std::make_unique<Child>(arguments, environment, folder_ / "client.log");
    pointer_ = std::make_unique<Pointer>(display_);
    if (!pointer_->ok() || !waitFor([&] { return !log().frames.empty(); }, 30) || !settle(1.0, 30)) {
      error_ = "the client's window did not show";
      return;
    }
    scale_ = log().scale;
    if (scale_ <= 0) {
      error_ = "the client's frame log names no scale";
      return;
    }
    pointer_->setScale(scale_);
    logIn();
    keepHeaptrack("login");
  }

  ~Session() {
    client_.reset();
    service_.reset();
    pointer_.reset();
    xvfb_.reset();
    std::error_code ignored;
    // With the pictures, the frame log and the client's output too.
    if (const char* folder = std::getenv("QM_BENCH_PICTURES"); folder && *folder) {
      for (const char* name : {"frames.log", "client.log"}) fs::copy_file(folder_ / name, fs::path(folder) / name, fs::copy_options::overwrite_existing, ignored);
    }
    fs::remove_all(folder_, ignored);
  }

  void logIn() {
    for (Place p : {kStartLogin, kChooseUnit, kCity, kUnit, kAccount}) tap(p);
    pointer_->type("demo");
    tap(kPassword);
    pointer_->type("read2026");
    tap(kLogIn);
    // The demo user's push arrives as an alert over the dimmed home tab.
    if (waitFor([&] { return pointer_->greyAt(5, 450) < 160; }, 30)) {
      settle();
      tap(kAlertCancel);
    }
    settle(1.0);
    if (!client_->running()) error_ = "the client ended while logging in";
  }

  fs::path folder_;
  std::string display_;
  std::string error_;
  std::unique_ptr<VirtualScreen> xvfb_;
  std::unique_ptr<Child> service_, client_;
  std::unique_ptr<Pointer> pointer_;
  int taps_ = 0;
  double scale_ = 1;
};

Session* session(benchmark::State& state) {
  Session& s = Session::shared();
  if (!s.error().empty()) {
    state.SkipWithError(s.error().c_str());
    return nullptr;
  }
  return &s;
}

// A measurement made off the screens it meant (the run went astray) is withdrawn.
void withdrawIfAstray(benchmark::State& state, const Session& s) {
  if (!s.error().empty()) state.SkipWithError(s.error().c_str());
}

// The client's CPU seconds over `seconds` of doing `during` (nothing by default).
double clientCpu(Session& s, double seconds, const std::function<void()>& during = {}) {
  const double before = cpuSecondsOf(s.client());
  const double end = monotonicSeconds() + seconds;
  if (during) during();
  std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, end - monotonicSeconds())));
  return cpuSecondsOf(s.client()) - before;
}

void reportStill(benchmark::State& state, Session& s) {
  for (auto _ : state) {
    s.settle(1.0);
    const size_t framesBefore = s.log().frames.size();
    const double cpu = clientCpu(s, 10);
    state.SetIterationTime(cpu);
    state.counters["cpu_percent"] = cpu / 10 * 100;
    state.counters["frames"] = static_cast<double>(s.log().frames.size() - framesBefore);
  }
}

void BM_StillHome(benchmark::State& state) {
  if (Session* s = session(state)) reportStill(state, *s);
}

// A book of the shelf open in its reader, still, then closed again.
void stillBook(benchmark::State& state, const Book& book) {
  Session* s = session(state);
  if (!s) return;
  s->openShelf();
  s->openBook(book);
  reportStill(state, *s);
  s->closeBook(book);
  withdrawIfAstray(state, *s);
  s->leaveShelf();
}
void BM_StillPdf(benchmark::State& state) { stillBook(state, kPdf); }
void BM_StillEpub(benchmark::State& state) { stillBook(state, kEpub); }

// Ten drags of 300 points on the shown list, down and up, each over half a second
// with pointer motions at 120 a second, so the frame clock and not the input sets
// the pace: its frames a second, the part of the screen each frame draws again and
// the part whose pixels it moves, and the client's CPU a frame.
void reportScroll(benchmark::State& state, Session& s) {
  for (auto _ : state) {
    s.settle(1.0);
    std::vector<std::pair<double, double>> drags;
    const double cpu = clientCpu(s, 0, [&] {
      for (int i = 0; i < 10; ++i) {
        const int from = i % 2 ? 150 : 450, to = i % 2 ? 450 : 150;
        const double start = monotonicSeconds();
        s.pointer().drag(160, from, 160, to, 0.5, 60, true);
        drags.emplace_back(start, monotonicSeconds());
      }
    });
    s.settle();
    const FrameLog log = s.log();
    double frames = 0, seconds = 0, area = 0, largest = 0, moved = 0;
    for (const auto& [start, end] : drags) {
      int inDrag = 0;
      for (const FrameRecord& f : log.frames) {
        if (f.start < start + 0.05 || f.end > end - 0.12) continue;  // moving frames only
        ++inDrag;
        area += f.area / f.screen;
        moved += f.moved / f.screen;
        largest = std::max(largest, f.area / f.screen);
      }
      frames += inDrag;
      seconds += end - 0.12 - (start + 0.05);
    }
    state.SetIterationTime(cpu);
    state.counters["frames_per_second"] = frames / seconds;
    state.counters["mean_redrawn_fraction"] = frames > 0 ? area / frames : 0;
    state.counters["largest_redrawn_fraction"] = largest;
    state.counters["mean_moved_fraction"] = frames > 0 ? moved / frames : 0;
    state.counters["ms_per_frame"] = frames > 0 ? cpu / frames * 1e3 : 0;
  }
}

void BM_ScrollHome(benchmark::State& state) {
  if (Session* s = session(state)) reportScroll(state, *s);
}

// The notes tab's list (its notebooks and notes), then back to the home tab.
void BM_ScrollNotes(benchmark::State& state) {
  Session* s = session(state);
  if (!s) return;
  s->tap(kNotesTab);
  reportScroll(state, *s);
  s->tap(kHomeTab);
}

void BM_TapToFirstFrame(benchmark::State& state) {
  Session* s = session(state);
  if (!s) return;
  for (auto _ : state) {
    double worst = 0, worstOver = -1e9;
    for (int i = 0; i < 6; ++i) {
      s->settle();
      const size_t inputsBefore = s->log().inputs.size();
      s->tap(i % 2 ? kHomeTab : kNotesTab);
      const FrameLog log = s->log();
      // The first changed frame after the tap, and the press or release that began
      // before it (a press that highlights nothing changes nothing; a frame may be
      // drawn while a handler still runs).
      if (inputsBefore >= log.inputs.size()) continue;
      const double tapStart = log.inputs[inputsBefore].start;
      for (const FrameRecord& f : log.frames) {
        if (f.start < tapStart) continue;
        const InputRecord* cause = nullptr;
        for (size_t k = inputsBefore; k < log.inputs.size(); ++k) {
          if (log.inputs[k].start <= f.start) cause = &log.inputs[k];
        }
        if (!cause) break;
        const double latency = f.end - cause->start;
        const double budget = 1.0 / 60 + (cause->end - cause->start) + (f.end - f.start);
        worst = std::max(worst, latency);
        worstOver = std::max(worstOver, latency - budget);
        break;
      }
    }
    state.SetIterationTime(worst);
    state.counters["worst_latency_ms"] = worst * 1e3;
    state.counters["worst_over_budget_ms"] = worstOver * 1e3;
  }
  s->tap(kHomeTab);
}

// The order the pages are turned in: on to the last page and back.
std::vector<int> turnedPages(int count, int turns) {
  std::vector<int> pages;
  int page = 0, step = 1;
  for (int i = 0; i < turns; ++i) {
    if (page + step < 0 || page + step >= count) step = -step;
    page += step;
    pages.push_back(page);
  }
  return pages;
}

constexpr int kTurns = 10;
// The frames the client drew for its page turns and the window's scale (the
// reference draws as many frames at as many pixels).
int gTurnFrames = 0;
double gTurnScale = 2;
const fs::path kPdfFile = "service-books/hortus-litterarum.pdf";

void BM_PageTurnsOurs(benchmark::State& state) {
  Session* s = session(state);
  if (!s) return;
  s->openShelf();
  s->openBook(kPdf);
  for (auto _ : state) {
    s->settle(1.0);
    const std::vector<int> pages = turnedPages(4, kTurns);
    const size_t framesBefore = s->log().frames.size();
    const double faultsBefore = faultsOf(s->client());
    const double cpu = clientCpu(*s, 0, [&] {
      int at = 0;
      for (int page : pages) {
        const double start = monotonicSeconds();
        if (page > at) s->pointer().drag(280, 300, 40, 300, 0.12, 12, false);
        else s->pointer().drag(40, 300, 280, 300, 0.12, 12, false);
        at = page;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, start + 1 - monotonicSeconds())));
      }
    });
    gTurnFrames = static_cast<int>(s->log().frames.size() - framesBefore);
    gTurnScale = s->scale();
    state.SetIterationTime(cpu);
    state.counters["cpu_percent"] = cpu / kTurns * 100;
    state.counters["frames"] = gTurnFrames;
    state.counters["faults"] = faultsOf(s->client()) - faultsBefore;
  }
  s->closeBook(kPdf);
  withdrawIfAstray(state, *s);
  s->leaveShelf();
}

// The same page turns drawn with plain Cairo in one run: each turn renders the page
// with poppler at the reader's size, then draws the frames of the slide (as many as
// the client drew) of the two pages across a window-sized picture.
void BM_PageTurnsReference(benchmark::State& state) {
  const std::string uri = "file://" + (buildFolder() / kPdfFile).string();
  GError* error = nullptr;
  PopplerDocument* document = poppler_document_new_from_file(uri.c_str(), nullptr, &error);
  if (!document) {
    if (error) g_error_free(error);
    state.SkipWithError("cannot open the sample PDF");
    return;
  }
  const std::vector<int> pages = turnedPages(poppler_document_get_n_pages(document), kTurns);
  // Without the client's run (bench-all's random order can put this half first): as many
  // frames as the client draws for a turn, the drag's and the slide's (345-354 for ten
  // turns in its runs). A 0.35 s slide alone (21) made this half a third cheaper then.
  const int frames = gTurnFrames > 0 ? gTurnFrames : kTurns * 35;
  const int width = static_cast<int>(std::lround(kScreenWidth * gTurnScale));
  const int height = static_cast<int>(std::lround(kScreenHeight * gTurnScale));
  const double pageTop = 64 * gTurnScale;  // below the status and navigation bars
  auto pageImage = [&](int index) {
    PopplerPage* page = poppler_document_get_page(document, index);
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    const double scale = width / w;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(h * scale));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    g_object_unref(page);
    return surface;
  };
  for (auto _ : state) {
    const std::clock_t before = std::clock();
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(window);
    cairo_surface_t* shown = pageImage(0);
    for (int turn = 0; turn < kTurns; ++turn) {
      cairo_surface_t* next = pageImage(pages[static_cast<size_t>(turn)]);
      const int slideFrames = frames / kTurns;
      for (int f = 1; f <= slideFrames; ++f) {
        const double x = -width * static_cast<double>(f) / slideFrames;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, shown, x, pageTop);
        cairo_paint(cr);
        cairo_set_source_surface(cr, next, x + width, pageTop);
        cairo_paint(cr);
      }
      cairo_surface_destroy(shown);
      shown = next;
    }
    cairo_surface_destroy(shown);
    cairo_destroy(cr);
    cairo_surface_destroy(window);
    state.SetIterationTime(static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC);
    state.counters["frames"] = frames;
  }
  g_object_unref(document);
}

void BM_MemoryBooks(benchmark::State& state) {
  Session* s = session(state);
  if (!s) return;
  for (auto _ : state) {
    std::vector<double> passes;
    for (int pass = 0; pass < 3; ++pass) {
      s->openShelf();
      for (const Book& book : kShelf) {
        s->openBook(book);
        s->settle(1.0);
        s->closeBook(book);
      }
      // Back on the shelf, at rest (the client gives freed memory back after 2 s still).
      s->settle(3.0);
      passes.push_back(residentMegabytes(s->client()));
      if (const char* folder = std::getenv("QM_BENCH_SMAPS"); folder && *folder) {
        std::ofstream(fs::path(folder) / ("pass-" + std::to_string(pass + 1) + ".smaps"))
            << readFile("/proc/" + std::to_string(s->client()) + "/smaps");
      }
      s->keepHeaptrack("pass-" + std::to_string(pass + 1));
      s->leaveShelf();
    }
    state.SetIterationTime(0);
    state.counters["first_pass_mb"] = passes[0];
    state.counters["third_pass_mb"] = passes[2];
    state.counters["growth_percent"] = (passes[2] / passes[0] - 1) * 100;
    // The trims at rest so far and the longest (it runs on the main thread).
    const FrameLog log = s->log();
    double longest = 0;
    for (const InputRecord& t : log.trims) longest = std::max(longest, t.end - t.start);
    state.counters["trims"] = static_cast<double>(log.trims.size());
    state.counters["longest_trim_ms"] = longest * 1e3;
  }
  withdrawIfAstray(state, *s);
}

// The tabs of the tab bar, left to right.
constexpr Place kTabs[] = {{40, 545}, {120, 545}, {200, 545}, {280, 545}};

// The whole session's memory: every tab shown, then two books of the shelf opened and
// closed, and back on the home tab at rest, the proportional size of the client and of
// every process below it (its page host and the web engine's processes), each and
// together.
void BM_MemorySession(benchmark::State& state) {
  Session* s = session(state);
  if (!s) return;
  for (auto _ : state) {
    for (Place tab : kTabs) {
      s->tap(tab);
      s->settle(1.0);
    }
    s->tap(kHomeTab);
    s->openShelf();
    for (const Book& book : {kPdf, kEpub}) {
      s->openBook(book);
      s->settle(1.0);
      s->closeBook(book);
    }
    s->leaveShelf();
    s->settle(3.0);
    double total = 0;
    for (const auto& [pid, name] : processTree(s->client())) {
      const double megabytes = proportionalMegabytes(pid);
      total += megabytes;
      std::printf("session process %d %s: %.1f MB proportional, %.1f MB resident\n", pid, name.c_str(), megabytes,
                  residentMegabytes(pid));
      if (const char* folder = std::getenv("QM_BENCH_SMAPS"); folder && *folder) {
        std::ofstream(fs::path(folder) / ("session-" + name + "-" + std::to_string(pid) + ".smaps"))
            << readFile("/proc/" + std::to_string(pid) + "/smaps");
      }
    }
    state.SetIterationTime(0);
    state.counters["session_pss_mb"] = total;
  }
  withdrawIfAstray(state, *s);
}

}  // namespace

BENCHMARK(BM_StillHome)->Name("window/still/home")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillPdf)->Name("window/still/pdf")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillEpub)->Name("window/still/epub")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollHome)->Name("window/scroll/home")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollNotes)->Name("window/scroll/notes")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapToFirstFrame)->Name("window/tap/first_frame")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnsOurs)->Name("window/page_turns/ours")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnsReference)->Name("window/page_turns/reference")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryBooks)->Name("window/memory/books")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemorySession)->Name("window/memory/session")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
