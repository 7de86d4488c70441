/*
 * Builds a two-book calibre library in a scratch folder, then starts one content server per login
 * mode on demand and keeps it until the program ends. The first call to `servers()` makes the
 * folder, the books and the user database; `shared()` copies the library for its mode, starts a
 * server on the copy and remembers it. Child programs are started through `spawn()`, which gives
 * them their own process group and a pipe that the parent has to drain and close. Failures travel
 * as text rather than exceptions and end up in the string that `failure()` returns.
 */
#include "tests/app/bookstore/screens/CalibreServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/ZipWriter.h"
#include "platform/media/PixelBuffer.h"
#include "platform/ui/UIImage.h"
#include "tests/support/LoopbackPort.h"

extern char** environ;

namespace calibre_server_detail {

// Bounds two separate waits: for calibre's lock to come free, and for a server to report that it
// is ready.
constexpr double kStartSeconds = 120;

// The environment of calibre's programs: ours without the sanitizers' settings
// (calibre is Python), with a configuration folder of the run.
std::vector<std::string> childEnvironment(const std::string& configFolder) {
  // Variables are matched by the start of their entry. Inherited CALIBRE_ settings are dropped as
  // well, so that the ones added below are the only ones of that name the child sees.
  std::vector<std::string> out;
  for (char** at = environ; *at; ++at) {
    const std::string entry = *at;
    if (entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("ASAN_", 0) == 0 || entry.rfind("UBSAN_", 0) == 0 ||
        entry.rfind("LSAN_", 0) == 0 || entry.rfind("CALIBRE_", 0) == 0) {
      continue;
    }
    out.push_back(entry);
  }
  out.push_back("CALIBRE_CONFIG_DIRECTORY=" + configFolder);
  // calibre lets one of its programs run per user; each of ours has a library of
  // its own, so the servers of the modes (and calibre programs of other runs) do
  // not share one.
  out.push_back("CALIBRE_NO_SI_DANGER_DANGER=1");
  out.push_back("XDG_RUNTIME_DIR=" + configFolder);
  return out;
}

// Starts a program with its output on a pipe; -1 when it could not be started.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& configFolder, int& output) {
  int pipeEnds[2];
  // Close-on-exec keeps both pipe ends out of the child; the copies made by dup2 on 1 and 2 do not
  // inherit the flag and stay open. When this call fails `output` is left untouched, so callers
  // start it at -1.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child the leader of a new group whose id is its own pid, which lets the
  // destructor signal the whole group through `-pid_`.
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Kept in a local because `envp` holds pointers into these strings until the program has been
  // started.
  const auto environment = childEnvironment(configFolder);
  std::vector<char*> envp;
  for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeEnds[1]);
  // The parent's write end is closed by now; were it open, reads would never see the end of the
  // output. The read end is handed over even when the start failed, so the caller closes it in
  // both cases.
  output = pipeEnds[0];
  return pid;
}

// Runs a program to its end; its output when it exited with 0, else nothing.
bool run(const std::vector<std::string>& arguments, const std::string& configFolder, std::string& output) {
  int fd = -1;
  const pid_t pid = spawn(arguments, configFolder, fd);
  if (pid < 0) {
    if (fd >= 0) ::close(fd);
    output = "cannot start " + arguments.front();
    return false;
  }
  char buffer[4096];
  // Read to the end before waiting: a child that fills the pipe would block, and waiting for it
  // first would never return. Text is appended, and it stays in `output` on failure too, where
  // callers search it or quote it.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal counts as failed, whatever it printed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// calibredb runs one at a time per user on the whole machine (calibre's own lock,
// whatever the library): another run's calibredb, of another test program or of
// another user's build, makes it refuse at once. Tried again until the lock is free.
bool runWhenCalibreIsFree(const std::vector<std::string>& arguments, const std::string& configFolder,
                          std::string& output) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
  while (true) {
    // `run()` appends, so without this the lock message of an earlier round would still be found
    // and a different error would be retried until the deadline.
    output.clear();
    if (run(arguments, configFolder, output)) return true;
    const bool locked = output.find("Another calibre program") != std::string::npos;
    // The deadline is looked at after an attempt, so there is at least one, and a running attempt
    // is not cut short.
    if (!locked || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

std::string chapter(const std::string& title, const std::string& text) {
  // Title and text go in unescaped, so they must already be valid as XML text; the same holds for
  // the strings in `writeEpub()`.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>" +
         title + "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>\n";
}

bool writeEpub(const std::string& path, const std::string& title, const std::string& author, const std::string& text) {
  ZipWriter zip(path);
  // The title doubles as the book's identifier, so the two books need different titles. The hrefs
  // are relative to this file's own folder, OEBPS.
  const std::string opf =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" "
      "unique-identifier=\"uid\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" + title +
      "</dc:title><dc:creator>" + author + "</dc:creator><dc:language>zh</dc:language><dc:identifier id=\"uid\">" +
      title + "</dc:identifier></metadata><manifest><item id=\"c1\" href=\"chapter.xhtml\" "
      "media-type=\"application/xhtml+xml\"/><item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
      "</manifest><spine toc=\"ncx\"><itemref idref=\"c1\"/></spine></package>\n";
  const std::string ncx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">"
      "<head/><docTitle><text>" + title + "</text></docTitle><navMap><navPoint id=\"p1\" playOrder=\"1\"><navLabel><text>" +
      title + "</text></navLabel><content src=\"chapter.xhtml\"/></navPoint></navMap></ncx>\n";
  // EPUB wants `mimetype` as the first entry of the archive, so the order of this chain matters.
  // It stops at the first step that fails, and true means that the archive was closed as well.
  return zip.isOpen() && zip.addFile("mimetype", std::string_view("application/epub+zip")) &&
         zip.addFile("META-INF/container.xml",
                     std::string_view("<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
                                      "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                                      "<rootfile full-path=\"OEBPS/content.opf\" "
                                      "media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n")) &&
         zip.addFile("OEBPS/content.opf", std::string_view(opf)) && zip.addFile("OEBPS/toc.ncx", std::string_view(ncx)) &&
         zip.addFile("OEBPS/chapter.xhtml", std::string_view(chapter(title, text))) && zip.close();
}

// A JPEG of the cover colour, 300 × 400.
bool writeCover(const std::string& path) {
  auto pixels = PixelBuffer::create(300, 400);
  if (!pixels) return false;
  // Packed as alpha, red, green, blue from the top byte down: 40, 160 and 90 give 0xFF28A05A.
  const uint32_t colour = 0xFF000000u | uint32_t(CalibreServer::kCoverRed) << 16 |
                          uint32_t(CalibreServer::kCoverGreen) << 8 | CalibreServer::kCoverBlue;
  std::fill(pixels->data(), pixels->data() + size_t(pixels->width()) * size_t(pixels->height()), colour);
  const auto image = UIImage::imageWithPixels(std::move(*pixels));
  const std::vector<uint8_t> jpeg = image ? UIImageJPEGRepresentation(*image, 0.9) : std::vector<uint8_t>();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  return !jpeg.empty() && bool(out);
}

// The run's folder with the library and the user database, made once.
struct Fixture {
  std::string folder, config, library, users, failure;
  bool made = false;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-calibre-XXXXXX").string();
    // mkdtemp writes the real name over the X's in `pattern`. `folder` is set after it succeeded,
    // so the destructor removes nothing but a folder made here.
    if (!::mkdtemp(pattern.data())) {
      failure = "no scratch folder";
      return;
    }
    folder = pattern;
    config = folder + "/config";
    library = folder + "/library";
    users = folder + "/users.sqlite";
    std::filesystem::create_directories(config);
    const std::string first = folder + "/first.epub", second = folder + "/second.epub", cover = folder + "/cover.jpg";
    if (!writeEpub(first, CalibreServer::kFirstTitle, "张若虚", "春江潮水连海平，海上明月共潮生。") ||
        !writeEpub(second, CalibreServer::kSecondTitle, "李白", CalibreServer::kSecondText) || !writeCover(cover)) {
      failure = "the books were not written";
      return;
    }
    std::string output;
    if (!runWhenCalibreIsFree({"calibredb", "add", "--library-path", library, "--cover", cover, first, second}, config,
                              output)) {
      failure = "calibredb add: " + output;
      return;
    }
    output.clear();
    // Arguments reach the program without a shell, so the space in the password needs no quoting.
    // The `--` separates the server's options from the arguments of the user command.
    if (!run({"calibre-server", "--userdb", users, "--manage-users", "--", "add", CalibreServer::kUser,
              CalibreServer::kPassword},
             config, output)) {
      failure = "calibre-server --manage-users: " + output;
      return;
    }
    made = true;
  }
  ~Fixture() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

struct Servers {
  // Declared first: the servers stop before their folder goes.
  Fixture fixture;
  std::map<CalibreServer::Login, std::unique_ptr<CalibreServer>> running;
  std::string failure;
  std::mutex mutex;
};

// Built on the first call from any thread, which runs the calibre commands of `Fixture`, and
// destroyed at exit, which stops the servers.
Servers& servers() {
  static Servers all;
  return all;
}

}  // namespace calibre_server_detail

// Worth reading after `shared()` returned nullptr: a later success does not clear the text.
const std::string& CalibreServer::failure() { return calibre_server_detail::servers().failure; }

CalibreServer* CalibreServer::shared(Login login) {
  namespace detail = calibre_server_detail;
  auto& all = detail::servers();
  // Held through the whole start, so a second caller for the same mode waits and then finds the
  // server instead of starting another.
  std::lock_guard lock(all.mutex);
  if (auto found = all.running.find(login); found != all.running.end()) return found->second.get();
  if (!all.fixture.made) {
    all.failure = all.fixture.failure;
    return nullptr;
  }
  // Each server has a copy of the library: calibre keeps its library to one server.
  const std::string name = login == Login::None ? "none" : login == Login::Digest ? "digest" : "basic";
  const std::string library = all.fixture.folder + "/library-" + name;
  std::error_code ec;
  std::filesystem::copy(all.fixture.library, library, std::filesystem::copy_options::recursive, ec);
  // The constructor is private, which rules out `make_unique`. If the start fails, leaving this
  // scope destroys the object, and its destructor ends a child that was already running.
  std::unique_ptr<CalibreServer> server(new CalibreServer());
  if (ec || !server->start(login, library, all.fixture.users, all.failure)) return nullptr;
  return (all.running[login] = std::move(server)).get();
}

bool CalibreServer::start(Login login, const std::string& library, const std::string& users, std::string& failure) {
  namespace detail = calibre_server_detail;
  port_ = loopback_port::freePort();
  // One item per OPDS page makes a listing of both books run to two pages.
  std::vector<std::string> arguments = {"calibre-server", "--listen-on", "127.0.0.1", "--port", std::to_string(port_),
                                        "--max-opds-items", "1", "--disable-use-bonjour"};
  if (login != Login::None) {
    arguments.insert(arguments.end(), {"--enable-auth", "--auth-mode", login == Login::Digest ? "digest" : "basic",
                                       "--userdb", users});
  }
  arguments.push_back(library);
  int output = -1;
  pid_ = detail::spawn(arguments, detail::servers().fixture.config, output);
  if (pid_ < 0) {
    if (output >= 0) ::close(output);
    failure = "calibre-server did not start";
    return false;
  }
  // Its ready line, or its end, or the time given to a start on a busy machine.
  std::string seen;
  bool ready = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(detail::kStartSeconds);
  while (!ready) {
    // Worked out anew in each round, so a server that keeps printing other lines cannot stretch
    // the total wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait{output, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[1024];
    const ssize_t n = ::read(output, buffer, sizeof buffer);
    if (n <= 0) break;
    // Gathered rather than checked piece by piece, because a read may end in the middle of the
    // line, say after "listen".
    seen.append(buffer, static_cast<size_t>(n));
    ready = seen.find("listening on") != std::string::npos;
  }
  if (!ready) {
    ::close(output);
    failure = "calibre-server was not ready: " + seen;
    return false;
  }
  // The rest of its output is read and dropped, so that the server never blocks on it.
  std::thread([output] {
    // The thread owns the descriptor from here and closes it when the output ends. It captures no
    // `this`, so it may outlive the object.
    char buffer[4096];
    while (::read(output, buffer, sizeof buffer) > 0) {
    }
    ::close(output);
  }).detach();
  // The comma expression stores the reason and yields false when the port gives no answer.
  return loopback_port::answers(port_) || (failure = "calibre-server does not answer", false);
}

CalibreServer::~CalibreServer() {
  // Needed before the negation below: 0 would signal the test program's own group, and -1 would
  // become process 1.
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);  // its process group: the server and any worker of its own
  // Waiting reaps the child and makes sure that the server has ended before the fixture's folder
  // is removed.
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::string CalibreServer::opdsUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/opds"; }
