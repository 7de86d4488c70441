/*
 * Hands mail drafts and text messages to the desktop's own programs and reports the outcome
 * through completions. A mail draft becomes an argument list, with its attachments written to
 * files first, and runProgramAndWait runs the program on a global queue; the exit status decides
 * the result. A text message becomes a single address opened through the application, so its
 * result only says whether the opening worked. The SMS availability answer is cached for all
 * instances under one mutex.
 */
#include "platform/kits/compose/DesktopComposeSenders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/kits/compose/MimeMail.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIApplication.h"

extern char** environ;

namespace desktop_compose_senders_detail {

std::mutex gSmsMutex;
std::optional<bool> gSmsAvailable;  // guarded; asked once

}  // namespace desktop_compose_senders_detail

// A name with a slash is tested as a path; a bare name is tried in each PATH folder in turn. Empty
// PATH entries are skipped, so "/usr/bin::/bin" tests two folders and not the current one.
bool programExists(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Output is appended to what the string already holds. An exit code of 3 returns 3, while a
// program ended by a signal returns -1, the same as one that could not be started.
int runProgramAndWait(const std::string& program, const std::vector<std::string>& arguments, std::string* output) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  // The argv entries point into the caller's strings, which must stay unchanged until the spawn
  // call returns.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends close on exec, but the copy made by dup2 does not, so the child keeps only its
  // standard output. If no pipe can be made, the program still runs and nothing is captured.
  if (output && ::pipe2(pipeFds, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  }
  pid_t pid = 0;
  const int failed = program.find('/') == std::string::npos
                         ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end before reading, or the read loop would never see end of
  // file.
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (failed != 0) {
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    return -1;
  }
  if (output && pipeFds[0] >= 0) {
    char buffer[4096];
    ssize_t n;
    // Reading to the end comes before waitpid: a child blocked on a full pipe would otherwise
    // never exit.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) output->append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool XdgEmailSender::isAvailable() const { return programExists(program_); }

// The built message goes unused because the program takes the draft's fields as separate
// arguments.
void XdgEmailSender::send(const MailDraft& draft, const std::string& message, Completion completion) {
  (void)message;
  std::vector<std::string> arguments = {"--utf8", "--subject", draft.subject, "--body",
                                        draft.isHTML ? MimeMail::plainTextOfHtml(draft.body) : draft.body};
  for (const std::string& a : draft.ccRecipients) arguments.insert(arguments.end(), {"--cc", a});
  for (const std::string& a : draft.bccRecipients) arguments.insert(arguments.end(), {"--bcc", a});
  for (const auto& attachment : draft.attachments) {
    // The mail program reads the file later, so it stays in tmp (0600).
    const std::string name = SafePath::component(attachment.fileName).value_or("attachment");
    // A fresh folder for each attachment lets two files of the same name coexist and keep their
    // names.
    const std::string folder = AppHome::tmpPath() + "/mail-" + SecureRandom::uuidString();
    if (::mkdir(folder.c_str(), 0700) != 0) continue;
    const std::string path = folder + "/" + name;
    // The option is added only once the file is written, so the program is not pointed at a
    // missing file.
    if (PrivateFile::writeAtomically(path, std::string(attachment.data.begin(), attachment.data.end()))) {
      arguments.insert(arguments.end(), {"--attach", path});
    }
  }
  for (const std::string& a : draft.toRecipients) {
    if (MimeMail::isPlainAddress(a)) arguments.push_back(a);
  }
  // Copied so that the queued work does not depend on this sender still existing.
  const std::string program = program_;
  MainQueueReply::run(
      DispatchQueue::global(), [program, arguments] { return runProgramAndWait(program, arguments); },
      [completion, program](int status) {
        if (status == 0) {
          completion(true, {});
          return;
        }
        Log::warning("mail: " + program + " ended with status " + std::to_string(status));
        completion(false, program + " ended with status " + std::to_string(status));
      });
}

std::string SmsAddressSender::address(const std::vector<std::string>& recipients, const std::string& body) {
  std::string joined;
  for (const std::string& r : recipients) {
    if (!joined.empty()) joined += ",";
    // Each recipient is encoded before joining, which keeps the separating commas literal: "123"
    // and "456" with the body "hi" give "sms:123,456?body=hi".
    joined += QueryBuilder::encodeComponent(r);
  }
  std::string out = "sms:" + joined;
  if (!body.empty()) out += "?body=" + QueryBuilder::encodeComponent(body);
  return out;
}

// Passing nullopt clears the cached answer, so the next isAvailable() asks the desktop again.
void SmsAddressSender::setAvailableForTesting(std::optional<bool> available) {
  std::lock_guard lock(desktop_compose_senders_detail::gSmsMutex);
  desktop_compose_senders_detail::gSmsAvailable = available;
}

bool SmsAddressSender::isAvailable() const {
  // The lock is held while xdg-mime runs, so a second caller waits for the first answer instead of
  // starting its own query. A failed query is cached as false too.
  std::lock_guard lock(desktop_compose_senders_detail::gSmsMutex);
  if (!desktop_compose_senders_detail::gSmsAvailable) {
    std::string handler;
    const int status = programExists("xdg-mime")
                           ? runProgramAndWait("xdg-mime", {"query", "default", "x-scheme-handler/sms"}, &handler)
                           : -1;
    // Exit status 0 alone is not enough; blank output also counts as no handler.
    desktop_compose_senders_detail::gSmsAvailable = status == 0 && !Strings::trimWhitespaceAndNewlines(handler).empty();
  }
  return *desktop_compose_senders_detail::gSmsAvailable;
}

void SmsAddressSender::send(const std::vector<std::string>& recipients, const std::string& body,
                            Completion completion) {
  const bool opened = UIApplication::sharedApplication().openURL(address(recipients, body));
  // Posted to the main loop rather than called here, so the completion does not run inside send().
  RunLoop::main().post([completion, opened] { completion(opened); });
}
