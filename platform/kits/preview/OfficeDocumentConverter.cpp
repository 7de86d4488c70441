/*
 * Turns an office document into a PDF by running an external program and waiting for it. A
 * conversion finds the executable, makes a work folder, starts the program in its own process
 * group, polls it against a deadline, then looks in the folder for the PDF. The ConvertedDocument
 * made just after the folder removes it in its destructor, so a failed step only has to return
 * null. The mutex guards the program name and time limit, which are copied out before the slow
 * work, not held through it.
 */
#include "platform/kits/preview/OfficeDocumentConverter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/Strings.h"
#include "platform/kits/document/FileURL.h"

extern char** environ;

namespace office_document_converter {

// The end of the process or of the time limit is noticed up to about this much late.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The regular-file test matters because a folder can pass the X_OK check too, where it means
// permission to search.
bool isExecutable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's path: itself when it names a path, else the first match on PATH.
std::string locate(const std::string& program) {
  if (program.empty()) return {};
  // A name with a slash is taken as a path and is not looked up on PATH.
  if (program.find('/') != std::string::npos) return isExecutable(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  // The fallback list serves an unset PATH; one that is set but empty finds nothing.
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty element would make the candidate "/" + program, so it is skipped:
    // "/opt/bin::/usr/bin" tries /opt/bin, then /usr/bin.
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    if (isExecutable(candidate)) return candidate;
  }
  return {};
}

// A fresh private folder below the app's tmp folder.
std::string makeWorkFolder() {
  const std::string tmp = AppHome::tmpPath();
  if (!NSFileManager::defaultManager().createDirectoryAtPath(tmp, true)) return {};
  std::string pattern = tmp + "/office-preview-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards; the folder is open to its owner alone.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Starts the program in a process group of its own, output to /dev/null.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow from the strings in arguments, which must stay unchanged until posix_spawn
  // returns. The list has to end in a null pointer.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's pid. That is what lets waitUntil kill -pid
  // without hitting this process.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so the message is built from the result and not
  // from errno.
  const int failed = posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    Log::error("preview: cannot start " + program + ": " + std::strerror(failed));
    return -1;
  }
  return pid;
}

// Waits for the process until the clock reaches `deadline`; then kills its group.
// True when it ended by itself with status 0.
bool waitUntil(pid_t pid, double deadline) {
  int status = 0;
  for (;;) {
    // With WNOHANG the call gives 0 while the child runs. The check comes before the deadline
    // test, so a child that has already ended counts even when the time is up.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return false;
    if (Clock::nowSeconds() >= deadline) {
      ::kill(-pid, SIGKILL);
      // Reaps the killed child, so that it does not stay as a zombie; a wait interrupted by a
      // signal is repeated.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      Log::warning("preview: the office conversion ran out of time");
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // Children it left behind (LibreOffice's own processes) go with the group.
  ::kill(-pid, SIGKILL);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The PDF the program wrote into the folder, if any.
std::string writtenPdf(const std::string& folder) {
  // The name is searched for, not derived from the document's. The profile subfolder is passed
  // over because only regular files directly in the folder count.
  for (const auto& entry : NSFileManager::defaultManager().contentsOfDirectoryAtPath(folder).entries) {
    if (entry.type == NSFileManager::ItemType::kRegular && Strings::hasSuffix(Strings::asciiLowercase(entry.path), ".pdf")) {
      return folder + "/" + entry.path;
    }
  }
  return {};
}

}  // namespace office_document_converter

ConvertedDocument::~ConvertedDocument() {
  if (!folder_.empty()) NSFileManager::defaultManager().removeItemAtPath(folder_);
}

OfficeDocumentConverter& OfficeDocumentConverter::shared() {
  static OfficeDocumentConverter converter;
  return converter;
}

bool OfficeDocumentConverter::isAvailable() const { return !office_document_converter::locate(program()).empty(); }

std::shared_ptr<ConvertedDocument> OfficeDocumentConverter::convertToPdf(const std::string& documentPath) const {
  namespace detail = office_document_converter;
  const std::string executable = detail::locate(program());
  std::error_code error;
  // A relative path is resolved against the current directory and tidied by text alone:
  // "/a/../b.docx" becomes "/b.docx".
  const std::string document = std::filesystem::absolute(documentPath, error).lexically_normal().string();
  if (executable.empty() || error || !NSFileManager::defaultManager().fileExistsAtPath(document)) return nullptr;
  const std::string folder = detail::makeWorkFolder();
  if (folder.empty()) return nullptr;
  // Owns the folder from here on: every way out below removes it, but success.
  auto result = std::make_shared<ConvertedDocument>(folder);
  // The limit is read once here, so a later setTimeLimit does not affect a conversion under way.
  const double deadline = Clock::nowSeconds() + timeLimit();
  const pid_t pid = detail::spawn(executable, {
                                                  executable,
                                                  "-env:UserInstallation=" + FileURL::fromPath(folder + "/profile"),
                                                  "--headless",
                                                  "--norestore",
                                                  "--convert-to",
                                                  "pdf",
                                                  "--outdir",
                                                  folder,
                                                  document,
                                              });
  if (pid <= 0 || !detail::waitUntil(pid, deadline)) return nullptr;
  result->pdfPath_ = detail::writtenPdf(folder);
  if (result->pdfPath_.empty()) return nullptr;
  return result;
}

void OfficeDocumentConverter::setProgram(std::string program) {
  // Conversions may read these settings from a background queue while another thread sets them,
  // hence the lock here and in the getters.
  std::lock_guard lock(mutex_);
  program_ = std::move(program);
}

void OfficeDocumentConverter::setTimeLimit(double seconds) {
  std::lock_guard lock(mutex_);
  timeLimit_ = seconds;
}

void OfficeDocumentConverter::reset() {
  std::lock_guard lock(mutex_);
  program_ = kDefaultProgram;
  timeLimit_ = kDefaultTimeLimit;
}

std::string OfficeDocumentConverter::program() const {
  // Returns a copy made under the lock; a reference could be read while setProgram changes the
  // string.
  std::lock_guard lock(mutex_);
  return program_;
}

double OfficeDocumentConverter::timeLimit() const {
  std::lock_guard lock(mutex_);
  return timeLimit_;
}
