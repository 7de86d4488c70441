#include "tests/support/ChatServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/core/HtmlEntities.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/TestAuthority.h"

extern char** environ;

namespace chat_server_detail {

constexpr const char* kProsody = "/usr/bin/prosody";
constexpr const char* kProsodyctl = "/usr/bin/prosodyctl";

// A Lua string literal of any bytes (decimal escapes for all but plain characters).
std::string luaString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == ' ' || c == '@' || c == '.' || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03u", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  return out + "\"";
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts `arguments` with stdout and stderr appended to `logPath`.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& logPath) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

// The server itself: like spawn, and it ends with the test program, also when
// that crashes, so no server outlives its test.
pid_t spawnServer(const std::vector<std::string>& arguments, const std::string& logPath) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Only async-signal-safe calls between fork and exec.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (in < 0 || out < 0) ::_exit(127);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(out, STDERR_FILENO);
  ::execve(argv[0], argv.data(), environ);
  ::_exit(127);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <class Predicate>
bool waitUntil(Predicate predicate, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The rooms' join rule, a module of the conference component: registering with a
// room (what the kit's join does) makes a stranger a member only where the room's
// description, the JSON object of its flags, has "showQRCode" 1, as a group chat
// that shows its QR code and invite code has; elsewhere a stranger is told that
// the room is for its members. Members made by the service, and members who
// register again, pass as before.
constexpr const char* kJoinRuleModule = "muc_code_join";
constexpr const char* kJoinRuleSource = R"lua(local json = require "util.json";

module:hook("muc-pre-set-affiliation", function(event)
	if event.previous_affiliation ~= "none" or event.affiliation ~= "member" then return; end
	if type(event.data) ~= "table" or event.data.reserved_nickname == nil then return; end
	local flags = json.decode(event.room:get_description() or "");
	if type(flags) == "table" and tonumber(flags.showQRCode) == 1 then return; end
	module:log("info", "%s may not join %s: the room does not show its code", event.jid, event.room.jid);
	event.allowed = false;
	event.error = { type = "auth", condition = "registration-required" };
end);
)lua";

// The admin shell's wire (what prosodyctl's shell speaks over the server's socket): an
// XML stream of <repl-input> lines, each answered by any number of <repl-output>
// lines and one <repl-result>, typed "error" when the line failed.
constexpr const char* kShellStreamHeader =
    "<?xml version='1.0'?><stream:stream xmlns='xmpp:prosody.im/admin' "
    "xmlns:stream='http://etherx.jabber.org/streams' xml:lang='en'>";

std::string xmlUnescaped(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& [entity, c] : kEntities) {
        if (text.compare(i, std::strlen(entity), entity) == 0) {
          out += c;
          i += std::strlen(entity);
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// One element of the shell's answers taken from the front of `input`, the stream's
// own header and declaration skipped; false while it has not all arrived.
struct ShellElement {
  std::string name;
  bool error = false;
  std::string text;
};
bool takeShellElement(std::string& input, ShellElement& element) {
  for (;;) {
    const size_t open = input.find('<');
    if (open == std::string::npos) {
      input.clear();
      return false;
    }
    input.erase(0, open);
    const size_t tagEnd = input.find('>');
    if (tagEnd == std::string::npos) return false;
    const std::string tag = input.substr(0, tagEnd + 1);
    if (tag.rfind("<?", 0) == 0 || tag.rfind("<stream:stream", 0) == 0) {
      input.erase(0, tagEnd + 1);
      continue;
    }
    const size_t nameEnd = tag.find_first_of(" />", 1);
    element.name = tag.substr(1, nameEnd - 1);
    element.error = tag.find("type='error'") != std::string::npos || tag.find("type=\"error\"") != std::string::npos;
    if (tag.size() >= 2 && tag[tag.size() - 2] == '/') {
      element.text.clear();
      input.erase(0, tagEnd + 1);
      return true;
    }
    const std::string close = "</" + element.name + ">";
    const size_t closeAt = input.find(close, tagEnd + 1);
    if (closeAt == std::string::npos) return false;
    element.text = xmlUnescaped(input.substr(tagEnd + 1, closeAt - tagEnd - 1));
    input.erase(0, closeAt + close.size());
    return true;
  }
}

bool sendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Appends what the socket has within `seconds`; false on an end, an error or no answer.
bool receiveSome(int fd, std::string& input, double seconds) {
  pollfd ready{fd, POLLIN, 0};
  const int polled = ::poll(&ready, 1, static_cast<int>(seconds * 1000));
  if (polled <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  input.append(buffer, static_cast<size_t>(n));
  return true;
}

// Clears the server for the next test, in the shell's global environment: closes
// every session, deletes every account (which purges its roster and archive) and
// destroys every room twice, the second time to remove the tombstones the first left
// (which would keep a room's id from being made again).
constexpr const char* kResetLua =
    "> local um = require \"core.usermanager\"; local host = %s; "
    "for _, session in pairs(prosody.full_sessions) do session:close() end; "
    "local names = {}; for name in um.users(host) do names[#names + 1] = name end; "
    "for _, name in ipairs(names) do um.delete_user(name, host) end; "
    "local muc = prosody.hosts[%s].modules.muc; "
    "for _ = 1, 2 do local rooms = {}; for room in muc.all_rooms() do rooms[#rooms + 1] = room end; "
    "for _, room in ipairs(rooms) do room:destroy() end end; "
    "return \"reset-done\"";

}  // namespace chat_server_detail

ChatServer& ChatServer::shared() {
  static ChatServer server;
  return server;
}

const char* ChatServer::nameOf(Setup setup) {
  switch (setup) {
    case Setup::Standard:
      return "Standard";
    case Setup::OfflineStore:
      return "OfflineStore";
  }
  return "Unknown";
}

ChatServer::ChatServer(Setup setup) : setup_(setup) {
  namespace detail = chat_server_detail;
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-chat-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  std::filesystem::create_directories(folder_ + "/data");
  std::filesystem::create_directories(folder_ + "/certs");
  std::filesystem::create_directories(folder_ + "/plugins");
  std::ofstream(folder_ + "/plugins/mod_" + detail::kJoinRuleModule + ".lua") << detail::kJoinRuleSource;
  // A free port is only free when it is handed out: another test's server or client may
  // take it before this one binds it, so a start that finds its port taken picks again.
  for (int attempt = 0; attempt < 3 && !ok_; ++attempt) {
    clientPort_ = loopback_port::freePort();
    httpsPort_ = loopback_port::freePort();
    while (httpsPort_ == clientPort_) httpsPort_ = loopback_port::freePort();
    ok_ = writeConfiguration() && start();
    if (!ok_ && !portWasTaken()) break;
  }
}

bool ChatServer::portWasTaken() const {
  // Only what this start of the server wrote (its log, not the console).
  return logSince(logStart_).find("Failed to open server port") != std::string::npos;
}

bool ChatServer::listensOnItsPorts() const {
  // The server's own lines: a port that answers may be another program's.
  const std::string since = logSince(logStart_);
  const auto activated = [&](const char* service, int port) {
    return since.find(std::string("Activated service '") + service + "' on [" + host() + "]:" +
                      std::to_string(port)) != std::string::npos;
  };
  return activated("c2s", clientPort_) && activated("https", httpsPort_);
}

ChatServer::~ChatServer() {
  stop();
  // QM_KEEP_CHAT_SERVER keeps the folder (configuration, logs) for a look after a failure.
  if (folder_.empty() || std::getenv("QM_KEEP_CHAT_SERVER")) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool ChatServer::writeConfiguration() {
  namespace detail = chat_server_detail;
  const std::string altNames = "DNS:" + domain_ + ",DNS:" + conferenceDomain() + ",DNS:" + uploadDomain() +
                               ",IP:" + host();
  TestAuthority authority;
  authority.anchorFile = folder_ + "/anchor.pem";
  authority.certFile = folder_ + "/certs/server.crt";
  authority.keyFile = folder_ + "/certs/server.key";
  if (!authority.write(folder_, "Chat test authority", domain_, altNames)) return false;
  anchorFile_ = authority.anchorFile;
  const std::string& certFile = authority.certFile;
  const std::string& keyFile = authority.keyFile;

  const std::string ssl = "{ certificate = \"" + certFile + "\"; key = \"" + keyFile + "\" }";
  const bool streamManagement = setup_ == Setup::Standard;
  const bool offlineStorage = setup_ == Setup::OfflineStore;
  config_ = folder_ + "/prosody.cfg.lua";
  std::ofstream out(config_);
  out << "run_as_root = true\n"
      << "pidfile = \"" << folder_ << "/prosody.pid\"\n"
      << "data_path = \"" << folder_ << "/data\"\n"
      << "certificates = \"" << folder_ << "/certs\"\n"
      << "plugin_paths = { \"" << folder_ << "/plugins\" }\nadmins = {}\n"
      << "log = { info = \"" << folder_ << "/prosody.log\" }\n"
      << "interfaces = { \"127.0.0.1\" }\nlocal_interfaces = { \"127.0.0.1\" }\n"
      << "c2s_ports = { " << clientPort_ << " }\n"
      << "c2s_direct_tls_ports = {}\nlegacy_ssl_ports = {}\ns2s_ports = {}\ncomponent_ports = {}\n"
      << "http_ports = {}\nhttps_ports = { " << httpsPort_ << " }\n"
      << "http_interfaces = { \"127.0.0.1\" }\nhttps_interfaces = { \"127.0.0.1\" }\n"
      << "http_external_url = \"https://" << host() << ":" << httpsPort_ << "/\"\n"
      << "c2s_require_encryption = true\nallow_registration = false\n"
      << "authentication = \"internal_hashed\"\nstorage = \"internal\"\n"
      << "modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"disco\"; " << (streamManagement ? "\"smacks\"; " : "")
      << "\"mam\"; \"ping\"; \"admin_shell\"; \"posix\" }\n"
      // The offline store is loaded unless it is disabled.
      << "modules_disabled = { " << (offlineStorage ? "" : "\"offline\"; ") << "\"s2s\" }\n"
      << "ssl = " << ssl << "\nhttps_ssl = " << ssl << "\n"
      << "default_archive_policy = true\narchive_expires_after = \"never\"\n"
      << (streamManagement ? "smacks_hibernation_time = 0\n" : "")
      << "VirtualHost \"" << domain_ << "\"\n  ssl = " << ssl << "\n"
      << "Component \"" << conferenceDomain() << "\" \"muc\"\n"
      << "  modules_enabled = { \"muc_mam\"; \"" << detail::kJoinRuleModule << "\" }\n"
      << "  restrict_room_creation = true\n  muc_log_by_default = true\n"
      // Strangers may register with a room (the join rule above decides which).
      << "  allow_unaffiliated_register = true\n  ssl = " << ssl << "\n"
      << "Component \"" << uploadDomain() << "\" \"http_file_share\"\n"
      << "  http_host = \"" << host() << "\"\n"
      << "  http_file_share_size_limit = 16777216\n  ssl = " << ssl << "\n";
  return static_cast<bool>(out.flush());
}

bool ChatServer::running() const { return pid_ > 0 && loopback_port::answers(clientPort_); }

bool ChatServer::start() {
  namespace detail = chat_server_detail;
  if (config_.empty()) return false;
  if (running()) return true;
  stop();
  logStart_ = logSize();
  pid_ = detail::spawnServer({detail::kProsody, "--config", config_, "-F"}, folder_ + "/stdout.log");
  if (pid_ <= 0) return false;
  const bool up = detail::waitUntil(
      [&] {
        return portWasTaken() || (listensOnItsPorts() && loopback_port::answers(clientPort_) &&
                                   loopback_port::answers(httpsPort_) &&
                                   std::filesystem::exists(folder_ + "/data/prosody.sock"));
      },
      20.0) && !portWasTaken() &&
      // The admin socket's file is there from its bind, before it listens and its
      // shell answers: a test's first account or room went to a socket that refused.
      // Up is when the shell answers, with both hosts there.
      detail::waitUntil(
          [&] {
            std::string answer;
            return shell("> return prosody.hosts[" + detail::luaString(domain_) + "] and prosody.hosts[" +
                             detail::luaString(conferenceDomain()) + "] and \"shell-up\" or \"hosts-missing\"",
                         &answer) &&
                   answer.find("shell-up") != std::string::npos;
          },
          20.0);
  if (!up) stop();
  return up;
}

void ChatServer::stop() {
  namespace detail = chat_server_detail;
  closeShell();
  paused_ = false;
  if (pid_ <= 0) return;
  ::kill(pid_, SIGCONT);
  ::kill(pid_, SIGTERM);
  const pid_t pid = pid_;
  const bool ended = detail::waitUntil([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, 10.0);
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
  std::error_code ignored;
  std::filesystem::remove(folder_ + "/data/prosody.sock", ignored);
}

void ChatServer::pause() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGSTOP);
  paused_ = true;
}

void ChatServer::resume() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
  paused_ = false;
}

bool ChatServer::reset() {
  namespace detail = chat_server_detail;
  if (!ok_) return false;
  if (paused_) resume();
  if (!running() && !start()) return false;
  const std::string line = detail::kResetLua;
  const size_t first = line.find("%s");
  std::string lua = line.substr(0, first) + detail::luaString(domain_);
  const size_t second = line.find("%s", first + 2);
  lua += line.substr(first + 2, second - first - 2) + detail::luaString(conferenceDomain()) + line.substr(second + 2);
  std::string output;
  return shell(lua, &output) && output.find("reset-done") != std::string::npos;
}

bool ChatServer::runTool(const std::vector<std::string>& arguments, std::string* output) const {
  namespace detail = chat_server_detail;
  const std::string outputPath = folder_ + "/tool.out";
  std::error_code ignored;
  std::filesystem::remove(outputPath, ignored);
  std::vector<std::string> argv = {detail::kProsodyctl, "--config", config_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const pid_t pid = detail::spawn(argv, outputPath);
  if (pid <= 0) return false;
  const int status = detail::waitFor(pid);
  if (output) *output = detail::readAll(outputPath);
  return status == 0;
}

bool ChatServer::registerAccount(const std::string& name, const std::string& password) {
  namespace detail = chat_server_detail;
  // A stopped server's accounts are its files, which the tool writes itself.
  if (!running()) return runTool({"register", name, domain_, password}, nullptr);
  // As the tool registers: the name prepared, an account there already given the password.
  const std::string lua = "> local name = require \"util.encodings\".stringprep.nodeprep(" + detail::luaString(name) +
                          "); if not name then return \"bad-name\" end; "
                          "local ok, err = require \"core.usermanager\".create_user(name, " +
                          detail::luaString(password) + ", " + detail::luaString(domain_) +
                          "); return ok and \"registered\" or tostring(err)";
  std::string output;
  return shell(lua, &output) && output.find("registered") != std::string::npos;
}

bool ChatServer::shell(const std::string& line, std::string* output) const {
  std::string text;
  const bool ok = shellLine(line, &text);
  if (output) *output = text;
  return ok;
}

void ChatServer::closeShell() const {
  std::lock_guard lock(shellMutex_);
  if (shellSocket_ >= 0) ::close(shellSocket_);
  shellSocket_ = -1;
  shellInput_.clear();
}

bool ChatServer::shellLine(const std::string& line, std::string* output) const {
  namespace detail = chat_server_detail;
  constexpr double kAnswerSeconds = 30;
  std::lock_guard lock(shellMutex_);
  const auto drop = [this] {
    if (shellSocket_ >= 0) ::close(shellSocket_);
    shellSocket_ = -1;
    shellInput_.clear();
    return false;
  };
  if (shellSocket_ < 0) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder_ + "/data/prosody.sock";
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    shellSocket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (shellSocket_ < 0) return false;
    if (::connect(shellSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !detail::sendAll(shellSocket_, detail::kShellStreamHeader))
      return drop();
  }
  if (!detail::sendAll(shellSocket_, "<repl-input>" + HtmlEntities::escape(line) + "</repl-input>")) return drop();
  std::string text;
  bool failed = false;
  for (;;) {
    detail::ShellElement element;
    while (!detail::takeShellElement(shellInput_, element)) {
      if (!detail::receiveSome(shellSocket_, shellInput_, kAnswerSeconds)) return drop();
    }
    if (element.name != "repl-output" && element.name != "repl-result") {
      // The stream's end or an error of its own: the connection is over.
      if (element.name.rfind("stream:", 0) == 0 || element.name == "/stream:stream") return drop();
      continue;
    }
    failed = failed || element.error;
    if (!element.text.empty()) text += element.text + "\n";
    if (element.name == "repl-result") break;
  }
  if (output) *output = text;
  return !failed;
}

int ChatServer::streamManagedSessions(const std::string& name) const {
  namespace detail = chat_server_detail;
  const std::string lua = "> local n = 0; for _, session in pairs(prosody.full_sessions) do "
                          "if session.username == " +
                          detail::luaString(name) +
                          " and session.smacks then n = n + 1 end end; return \"managed:\" .. n";
  std::string output;
  if (!shell(lua, &output)) return -1;
  const size_t at = output.find("managed:");
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 8);
}

bool ChatServer::createRoom(const Room& room) {
  namespace detail = chat_server_detail;
  const std::string jid = detail::luaString(room.id + "@" + conferenceDomain());
  std::string lua = "> local muc = prosody.hosts[" + detail::luaString(conferenceDomain()) +
                    "].modules.muc; local r = muc.get_room_from_jid(" + jid + ") or muc.create_room(" + jid +
                    "); r:set_persistent(true); r:set_members_only(true); r:set_whois(\"anyone\"); "
                    "r:set_public(true); r:set_name(" +
                    detail::luaString(room.subject) + "); r:set_description(" + detail::luaString(room.description) +
                    "); r:set_affiliation(true, " + detail::luaString(room.owner + "@" + domain_) + ", \"owner\"); ";
  for (const std::string& member : room.members)
    lua += "r:set_affiliation(true, " + detail::luaString(member + "@" + domain_) + ", \"member\"); ";
  lua += "r:save(true); return \"room-made\"";
  std::string output;
  return shell(lua, &output) && output.find("room-made") != std::string::npos;
}

size_t ChatServer::logSize() const {
  std::error_code noLog;
  const auto size = std::filesystem::file_size(folder_ + "/prosody.log", noLog);
  return noLog ? 0 : static_cast<size_t>(size);
}

std::string ChatServer::logSince(size_t size) const {
  const std::string text = chat_server_detail::readAll(folder_ + "/prosody.log");
  return size < text.size() ? text.substr(size) : std::string();
}

std::string ChatServer::logTail(size_t bytes) const {
  const std::string text = chat_server_detail::readAll(folder_ + "/prosody.log");
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}
