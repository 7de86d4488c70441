/*
 * Runs a Dovecot IMAP server and a Python SMTP peer as child processes on loopback and gives tests
 * access to their mail through files. The constructor finds the server's user, makes the folder,
 * picks the ports, writes the configuration and starts both; each step uses what the earlier ones
 * stored. Tests and servers share password entries, the refused list, Maildirs and delivery
 * records below folder_, so users and messages can be added without a restart. When the tests run
 * as root, files they write there go through handOver so that the server's user can use them.
 */
#include "tests/support/MailServer.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/LoopbackPort.h"
#include "tests/support/TestAuthority.h"

// Handed to execve, so both servers inherit the test program's environment.
extern char** environ;

namespace mail_server_detail {

// Absolute paths, because execve does not search PATH.
constexpr const char* kDovecot = "/usr/sbin/dovecot";
constexpr const char* kPython = "/usr/bin/python3";

// The SMTP peer: aiosmtpd with implicit TLS and AUTH PLAIN against the users'
// password files, offering SMTPUTF8 when told to, and (with a port for it) the same
// on a port of its own where the client must say STARTTLS before anything else; RCPT of an address listed in
// "<folder>/refused" is refused; each accepted mail goes to dovecot-lda once per
// recipient, its bytes as received to "<folder>/smtp-mail/<n>.eml", and the
// recipients of each mail are appended to "<folder>/smtp-deliveries".
constexpr const char* kSmtpPeer = R"peer(
import os, signal, ssl, subprocess, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, port, cert, key, config, utf8, starttls_port = sys.argv[1:8]

def authenticator(server, session, envelope, mechanism, auth_data):
    if mechanism != "PLAIN" or not isinstance(auth_data, LoginPassword):
        return AuthResult(success=False, handled=False)
    user = auth_data.login.decode("utf-8", "replace")
    password = auth_data.password.decode("utf-8", "replace")
    if not user or "/" in user or user.startswith("."):
        return AuthResult(success=False, handled=False)
    try:
        with open(os.path.join(folder, "passwd.d", user)) as entry:
            stored = entry.read().split(":")[1]
    except (OSError, IndexError):
        return AuthResult(success=False, handled=False)
    return AuthResult(success=stored == "{PLAIN}" + password, handled=False)

def refused():
    try:
        with open(os.path.join(folder, "refused")) as listing:
            return {line.strip() for line in listing}
    except OSError:
        return set()

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in refused():
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        for rcpt in envelope.rcpt_tos:
            done = subprocess.run(["/usr/lib/dovecot/dovecot-lda", "-c", config, "-d", rcpt],
                                  input=envelope.original_content)
            if done.returncode != 0:
                return "451 4.3.0 Delivery failed"
        kept = os.path.join(folder, "smtp-mail")
        os.makedirs(kept, exist_ok=True)
        with open(os.path.join(kept, "%06d.eml" % len(os.listdir(kept))), "wb") as mail:
            mail.write(envelope.original_content)
        with open(os.path.join(folder, "smtp-deliveries"), "a") as log:
            log.write(" ".join(envelope.rcpt_tos) + "\n")
        return "250 OK"

context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
controllers = [Controller(Handler(), hostname="127.0.0.1", port=int(port), ssl_context=context,
                          authenticator=authenticator, auth_required=True, auth_require_tls=False,
                          enable_SMTPUTF8=utf8 == "1")]
if starttls_port != "0":
    controllers.append(Controller(Handler(), hostname="127.0.0.1", port=int(starttls_port), tls_context=context,
                                  require_starttls=True, authenticator=authenticator, auth_required=True,
                                  auth_require_tls=True, enable_SMTPUTF8=utf8 == "1"))
for controller in controllers:
    controller.start()
print("smtp peer ready", flush=True)
signal.sigwait({signal.SIGTERM, signal.SIGINT})
for controller in controllers:
    controller.stop()
)peer";


// The server runs as this user: never root.
bool serverUser(uid_t& uid, gid_t& gid, std::string& user, std::string& groupName) {
  // Without a passwd entry the constructor gives up and ok() stays false.
  const passwd* entry = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
  if (!entry) return false;
  uid = entry->pw_uid;
  gid = entry->pw_gid;
  user = entry->pw_name;
  const struct group* groupEntry = ::getgrgid(gid);
  // A group without a name is written as its number, such as "1000" for gid 1000.
  groupName = groupEntry ? groupEntry->gr_name : std::to_string(gid);
  return true;
}

// Like the chat fixture's server: it ends with the test program, also when that
// crashes. As root, the child takes the server user's identity before exec.
pid_t spawnServer(const std::vector<std::string>& arguments, const std::string& logPath, uid_t uid, gid_t gid) {
  // Built before the fork, since allocating in the child is not async-signal-safe. The pointers
  // borrow from `arguments`, which outlives the execve.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const bool dropPrivileges = ::geteuid() == 0;
  const pid_t pid = ::fork();
  // Returns in the parent and also when fork failed (-1); start() takes anything not above 0 as a
  // failure.
  if (pid != 0) return pid;
  // Only async-signal-safe calls between fork and exec.
  const int in = ::open("/dev/null", O_RDONLY);
  // Opened before the identity changes, so the child can still write to a log that root owns.
  // O_APPEND keeps the output of earlier starts.
  const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (in < 0 || out < 0) ::_exit(127);
  // The order matters: after setuid the process may no longer change its groups. The death signal
  // is requested after this because Linux clears it when the credentials change.
  if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died between fork and prctl, no signal would come; the changed parent id tells.
  // Linux ties the signal to the forking thread, so the thread that calls start() must live as
  // long as the servers are needed.
  if (::getppid() != parent) ::_exit(127);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(out, STDERR_FILENO);
  ::execve(argv[0], argv.data(), environ);
  ::_exit(127);
}

// Tries the predicate before looking at the clock, so it runs at least once even with 0 seconds.
// It is not called again after it returned true, which the reaping predicate in stop() relies on.
template <class Predicate>
bool waitUntil(Predicate predicate, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A file that does not exist reads as an empty string, which is how the delivery log looks before
// the first mail.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Maildir's flag letters, in the order the format wants them.
std::string flagLetters(int flags) {
  // The letters come out in ASCII order whatever bits are set: Seen | Answered (1 + 2 = 3) gives
  // "RS", and 0 gives an empty string.
  std::string letters;
  if (flags & MailServer::Draft) letters += 'D';
  if (flags & MailServer::Flagged) letters += 'F';
  if (flags & MailServer::Answered) letters += 'R';
  if (flags & MailServer::Seen) letters += 'S';
  if (flags & MailServer::Deleted) letters += 'T';
  return letters;
}

}  // namespace mail_server_detail

const MailServer::Setup& MailServer::ours() {
  static const Setup setup{"Ours", '/', "", false, false, false, "Sent Messages", "Drafts", "Deleted Messages"};
  return setup;
}

const MailServer::Setup& MailServer::inboxNamespace() {
  // The values follow the field order of Setup; the three trues are specialUse, startTLS and
  // smtpUTF8. The folder paths carry the prefix, which writeConfiguration and maildirOf take off
  // again.
  static const Setup setup{"InboxNamespace", '.', "INBOX.", true, true, true, "INBOX.Sent", "INBOX.Drafts",
                           "INBOX.Trash"};
  return setup;
}

const std::vector<MailServer::Setup>& MailServer::setups() {
  static const std::vector<Setup> all = {ours(), inboxNamespace()};
  return all;
}

namespace mail_server_detail {

// The map is never freed, so no MailServer is destroyed during static destruction. A server not
// ended by stopRunning() falls to the death signal, and its folder stays behind.
std::map<std::string, std::unique_ptr<MailServer>>& runningServers() {
  static auto* const servers = new std::map<std::string, std::unique_ptr<MailServer>>();
  return *servers;
}

}  // namespace mail_server_detail

MailServer& MailServer::running(const Setup& setup) {
  // The key is the name alone: two set-ups of the same name share the server made for the first.
  auto& slot = mail_server_detail::runningServers()[setup.name];
  // A server that failed to start keeps its slot, so later calls return it with ok() false instead
  // of trying again, until stopRunning().
  if (!slot) slot = std::make_unique<MailServer>(setup);
  return *slot;
}

// Destroys the servers, so references that running() returned are invalid afterwards.
void MailServer::stopRunning() { mail_server_detail::runningServers().clear(); }

std::vector<std::string> MailServer::folders() const {
  return {"INBOX", setup_.sent, setup_.drafts, setup_.trash};
}

MailServer::MailServer(Setup setup) : setup_(std::move(setup)) {
  namespace detail = mail_server_detail;
  // The early returns here and below leave ok_ false and folder_ empty; the destructor then has
  // nothing to remove and start() refuses.
  if (!detail::serverUser(uid_, gid_, userName_, groupName_)) return;
  // mkdtemp replaces the six X in place, hence a writable string instead of a temporary.
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-mail-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  for (const char* sub : {"/run", "/state", "/mail"}) std::filesystem::create_directories(folder_ + sub);
  // freePort closes its socket before returning, so nothing reserves the number and a later pick
  // may repeat it; the loops below compare each new port with those already chosen.
  imapPort_ = loopback_port::freePort();
  smtpPort_ = loopback_port::freePort();
  while (smtpPort_ == imapPort_) smtpPort_ = loopback_port::freePort();
  if (setup_.startTLS) {
    // Port 0 stands for "no STARTTLS" in the configuration, the peer's arguments and the check in
    // start(), so a failed pick, which also gives 0, is repeated.
    while (startTlsPort_ == 0 || startTlsPort_ == imapPort_ || startTlsPort_ == smtpPort_)
      startTlsPort_ = loopback_port::freePort();
    while (smtpStartTlsPort_ == 0 || smtpStartTlsPort_ == imapPort_ || smtpStartTlsPort_ == smtpPort_ ||
           smtpStartTlsPort_ == startTlsPort_)
      smtpStartTlsPort_ = loopback_port::freePort();
  }
  // The only place that sets ok_: a later stop() or start() does not change it.
  ok_ = writeConfiguration() && start();
}

MailServer::~MailServer() {
  // The servers end first, as they may still write into the folder that is removed below.
  stop();
  // QM_KEEP_MAIL_SERVER keeps the folder (configuration, logs) for a look after a failure.
  if (folder_.empty() || std::getenv("QM_KEEP_MAIL_SERVER")) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void MailServer::handOver(const std::string& path) const {
  // Without root the servers run as the tests' own user, who already owns the files.
  if (::geteuid() != 0) return;
  std::error_code ignored;
  // lchown changes a link itself, not the file it points to. For a directory, everything below it
  // follows.
  if (::lchown(path.c_str(), uid_, gid_) != 0) return;
  if (!std::filesystem::is_directory(path, ignored)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ignored))
    if (::lchown(entry.path().c_str(), uid_, gid_) != 0) return;
}

bool MailServer::writeConfiguration() {
  TestAuthority authority;
  // Comes first because the configuration and the peer's arguments name the certificate files made
  // here.
  if (!authority.write(folder_, "Mail test authority", "localhost", "DNS:localhost,IP:" + host())) return false;
  anchorFile_ = authority.anchorFile;
  certFile_ = authority.certFile;
  keyFile_ = authority.keyFile;
  std::ofstream(folder_ + "/smtp_peer.py") << mail_server_detail::kSmtpPeer;
  config_ = folder_ + "/dovecot.conf";
  std::filesystem::create_directories(folder_ + "/passwd.d");
  std::ofstream out(config_);
  // Every service runs as the one server user, so Dovecot needs no root. The first_valid ids are
  // set to that user's, since Dovecot refuses mail users below its lower limit. %u is the login
  // name: it selects the file addUser writes to passwd.d and the home that maildirOf builds. The
  // "<" before a certificate path makes Dovecot read the file's content.
  out << "base_dir = " << folder_ << "/run\n"
      << "state_dir = " << folder_ << "/state\n"
      << "log_path = " << folder_ << "/dovecot.log\n"
      << "listen = " << host() << "\n"
      << "protocols = imap\n"
      << "ssl = required\n"
      << "ssl_cert = <" << authority.certFile << "\n"
      << "ssl_key = <" << authority.keyFile << "\n"
      << "default_internal_user = " << userName_ << "\n"
      << "default_internal_group = " << groupName_ << "\n"
      << "default_login_user = " << userName_ << "\n"
      << "first_valid_uid = " << uid_ << "\n"
      << "first_valid_gid = " << gid_ << "\n"
      << "auth_mechanisms = plain login\n"
      // A refused login is answered at once: the server's 2 s penalty made each test
      // of a wrong password wait for nothing.
      << "auth_failure_delay = 0\n"
      << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " << folder_ << "/passwd.d/%u\n}\n"
      << "userdb {\n  driver = static\n  args = uid=" << uid_ << " gid=" << gid_ << " home=" << folder_
      << "/mail/%u\n}\n"
      << "mail_location = maildir:~/Maildir\n"
      << "namespace inbox {\n  inbox = yes\n  separator = " << setup_.separator << "\n";
  if (!setup_.prefix.empty()) out << "  prefix = " << setup_.prefix << "\n";
  // Example for the names below: with prefix "INBOX.", "INBOX.Sent" is declared as "Sent"; with an
  // empty prefix zero characters are cut and "Sent Messages" stays whole.
  const std::pair<const std::string*, const char*> uses[] = {
      {&setup_.sent, "\\Sent"}, {&setup_.drafts, "\\Drafts"}, {&setup_.trash, "\\Trash"}};
  for (const auto& [path, use] : uses) {
    // Named within the namespace, without its prefix.
    out << "  mailbox \"" << path->substr(path->rfind(setup_.prefix, 0) == 0 ? setup_.prefix.size() : 0)
        << "\" {\n    auto = create\n";
    if (setup_.specialUse) out << "    special_use = " << use << "\n";
    out << "  }\n";
  }
  // The chroot settings are emptied because chroot needs root. Without STARTTLS the imap listener
  // gets port 0, which turns it off in Dovecot.
  out << "}\n"
      << "service imap-login {\n  chroot =\n  inet_listener imap {\n    port = " << startTlsPort_ << "\n  }\n"
      << "  inet_listener imaps {\n    port = " << imapPort_ << "\n    ssl = yes\n  }\n}\n"
      << "service anvil {\n  chroot =\n}\n";
  // A stream stays failed after a bad write, so this one test covers all the output above.
  if (!out.flush()) return false;
  // mkdtemp made the folder accessible to its creator only; as root, the server's user could not
  // even enter it without this.
  handOver(folder_);
  return true;
}

bool MailServer::start() {
  namespace detail = mail_server_detail;
  if (config_.empty()) return false;
  // Each check opens and closes a real connection; a STARTTLS port of 0 counts as answering.
  const auto answering = [this] {
    return loopback_port::answers(imapPort_) && loopback_port::answers(smtpPort_) &&
           (startTlsPort_ == 0 || loopback_port::answers(startTlsPort_)) &&
           (smtpStartTlsPort_ == 0 || loopback_port::answers(smtpStartTlsPort_));
  };
  // A server that has crashed leaves its pid here, so only the connections show that both still
  // work. A call on a running pair changes nothing.
  if (pid_ > 0 && smtpPid_ > 0 && answering()) return true;
  // If one of the two is gone, both are restarted, on the same ports and folder, so users and mail
  // survive.
  stop();
  // -F keeps Dovecot in the foreground; otherwise it would detach and pid_ would not be the
  // process that stop() has to signal.
  pid_ = detail::spawnServer({detail::kDovecot, "-F", "-c", config_}, folder_ + "/stdout.log", uid_, gid_);
  // The seven values after the script must keep the order in which it unpacks sys.argv[1:8].
  smtpPid_ = detail::spawnServer({detail::kPython, folder_ + "/smtp_peer.py", folder_, std::to_string(smtpPort_),
                                  certFile_, keyFile_, config_, setup_.smtpUTF8 ? "1" : "0",
                                  std::to_string(smtpStartTlsPort_)},
                                 folder_ + "/smtp.log", uid_, gid_);
  // If only one fork worked, its pid stays stored, and the next stop(), at the latest the
  // destructor's, ends it.
  if (pid_ <= 0 || smtpPid_ <= 0) return false;
  // Dovecot and the Python peer start in well under a second; on a machine loaded far
  // past its cores (every core building and a suite beside it) it has taken over 20 s.
  const bool up = detail::waitUntil(answering, 60.0);
  if (!up) stop();
  return up;
}

void MailServer::stop() {
  namespace detail = mail_server_detail;
  // Pointers to the members, so that each can be set to -1 once its process is gone; this makes a
  // repeated stop() harmless.
  for (pid_t* process : {&pid_, &smtpPid_}) {
    if (*process <= 0) continue;
    ::kill(*process, SIGTERM);
    const pid_t pid = *process;
    // With WNOHANG waitpid gives 0 while the process still runs and its pid once it has ended,
    // which also reaps it.
    const bool ended = detail::waitUntil([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, 10.0);
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows comes to an end.
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    *process = -1;
  }
}

void MailServer::refuseRecipient(const std::string& address) {
  // The peer reads the list anew at each RCPT, so a new line counts at once. It compares whole
  // addresses, case included.
  std::ofstream(folder_ + "/refused", std::ios::app) << address << "\n";
  handOver(folder_ + "/refused");
}

std::vector<std::string> MailServer::smtpDeliveries() const {
  // A mail to two recipients is one line with a space between the addresses; before the first
  // delivery the list is empty.
  std::vector<std::string> lines;
  std::istringstream text(mail_server_detail::readAll(folder_ + "/smtp-deliveries"));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> MailServer::smtpMailFiles() const {
  std::vector<std::string> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/smtp-mail", ignored))
    files.push_back(entry.path().string());
  // Directory order is unspecified. The peer pads its numbers to six digits, so "000002.eml" sorts
  // before "000010.eml".
  std::sort(files.begin(), files.end());
  return files;
}

bool MailServer::dropConnections(const std::string& address) const {
  const std::string doveadm = "/usr/bin/doveadm -c '" + config_ + "' ";
  const std::string kick = doveadm + "kick '" + address + "' >>'" + folder_ + "/doveadm.log' 2>&1";
  if (std::system(kick.c_str()) != 0) return false;
  // The kick only signals the user's processes: the connections are dropped once the server
  // lists none of them (the next login would otherwise meet the kick's end).
  const std::string who = doveadm + "who '" + address + "' 2>>'" + folder_ + "/doveadm.log'";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // pclose runs at the end of each turn and reaps the shell; a null pointer from popen is not
    // passed to it.
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(who.c_str(), "r"), pclose);
    if (!listing) return false;
    std::string text;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, listing.get())) text += buffer;
    if (text.find(address) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The server still listed the address after ten seconds, so a caller must not count on the
  // connections being gone.
  return false;
}

// Maildir++ keeps a folder in "<root>/.<name>", the namespace's prefix left out and
// its levels joined by dots.
std::string MailServer::maildirOf(const std::string& address, const std::string& folder) const {
  const std::string root = folder_ + "/mail/" + address + "/Maildir";
  // In Maildir++ the inbox is the root itself, not a folder below it.
  if (folder == "INBOX") return root;
  // "INBOX.Sent" becomes "Sent" and ends in "/.Sent"; with separator '/', a folder "Work/Old" ends
  // in "/.Work.Old".
  std::string name = folder.rfind(setup_.prefix, 0) == 0 ? folder.substr(setup_.prefix.size()) : folder;
  std::replace(name.begin(), name.end(), setup_.separator, '.');
  return root + "/." + name;
}

bool MailServer::addUser(const std::string& address, const std::string& password) {
  {
    // A file per user: Dovecot reads each once, so adding users never races its
    // check for a changed file.
    std::ofstream passwd(folder_ + "/passwd.d/" + address);
    // The SMTP peer takes the second colon field and compares it with "{PLAIN}" plus the given
    // password, so this one line serves both servers. Adding an address again replaces its
    // password and keeps its mail.
    passwd << address << ":{PLAIN}" << password << "::::::\n";
    if (!passwd.flush()) return false;
  }
  for (const std::string& name : folders()) {
    const std::string dir = maildirOf(address, name);
    for (const char* sub : {"/cur", "/new", "/tmp"}) std::filesystem::create_directories(dir + sub);
    // An empty maildirfolder file marks a Maildir++ subfolder; the inbox has none.
    if (name != "INBOX") std::ofstream(dir + "/maildirfolder").flush();
  }
  handOver(folder_ + "/passwd.d/" + address);
  handOver(folder_ + "/mail/" + address);
  return true;
}

bool MailServer::addMessage(const std::string& address, const std::string& folder, const std::string& rfc822,
                            int flags, double internalDate) {
  namespace detail = mail_server_detail;
  const std::string dir = maildirOf(address, folder);
  // Folders are not made here: the address must have been added and the folder must exist.
  if (!std::filesystem::is_directory(dir + "/cur")) return false;
  const long when = internalDate > 0 ? static_cast<long>(internalDate) : static_cast<long>(std::time(nullptr));
  // Names sort in the order of adding, which is the order of the sequence numbers.
  char name[96];
  // Size 10, serial 1, pid 42 and flags Seen | Flagged at second 1000 give
  // "1000.M000001P42.qmtest,S=10:2,FS". S= tells Dovecot the file's size, and the flags follow
  // ":2,".
  std::snprintf(name, sizeof name, "%ld.M%06uP%d.qmtest,S=%zu:2,", when, ++serial_, static_cast<int>(::getpid()),
                rfc822.size());
  const std::string path = dir + "/cur/" + name + detail::flagLetters(flags);
  {
    // Binary, so that the file has exactly the size its name states.
    std::ofstream file(path, std::ios::binary);
    file << rfc822;
    if (!file.flush()) return false;
  }
  // Dovecot takes a Maildir message's received date from the modification time, so it is set once
  // the content is written.
  utimbuf times{when, when};
  ::utime(path.c_str(), &times);
  handOver(path);
  return true;
}

// Leaves out tmp, where unfinished deliveries lie. A folder that does not exist counts 0.
size_t MailServer::messageFileCount(const std::string& address, const std::string& folder) const {
  size_t count = 0;
  std::error_code ignored;
  for (const char* sub : {"/cur", "/new"})
    for (const auto& entry : std::filesystem::directory_iterator(maildirOf(address, folder) + sub, ignored)) {
      (void)entry;
      ++count;
    }
  return count;
}

std::string MailServer::logTail(size_t bytes) const {
  std::string text = mail_server_detail::readAll(folder_ + "/dovecot.log");
  text += mail_server_detail::readAll(folder_ + "/smtp.log");
  // The SMTP log comes last and so is kept first: of 3000 bytes from Dovecot and 2000 from the
  // peer, a limit of 4000 leaves the last 2000 of Dovecot's and all of the peer's.
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}
