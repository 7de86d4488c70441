#include "tests/support/ChatServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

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

}  // namespace chat_server_detail

ChatServer::ChatServer() {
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
  // Only what this start of the server wrote.
  std::ifstream log(folder_ + "/stdout.log");
  log.seekg(static_cast<std::streamoff>(logStart_));
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  return text.find("Failed to open server port") != std::string::npos;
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
      << "modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"disco\"; \"smacks\"; \"mam\"; \"ping\"; "
         "\"admin_shell\"; \"posix\" }\n"
      << "modules_disabled = { \"offline\"; \"s2s\" }\n"
      << "ssl = " << ssl << "\nhttps_ssl = " << ssl << "\n"
      << "default_archive_policy = true\narchive_expires_after = \"never\"\n"
      << "smacks_hibernation_time = 0\n"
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
  std::error_code noLog;
  const auto logged = std::filesystem::file_size(folder_ + "/stdout.log", noLog);
  logStart_ = noLog ? 0 : static_cast<size_t>(logged);
  pid_ = detail::spawnServer({detail::kProsody, "--config", config_, "-F"}, folder_ + "/stdout.log");
  if (pid_ <= 0) return false;
  const bool up = detail::waitUntil(
      [&] {
        return portWasTaken() || (loopback_port::answers(clientPort_) && loopback_port::answers(httpsPort_) &&
                                   std::filesystem::exists(folder_ + "/data/prosody.sock"));
      },
      20.0) && !portWasTaken();
  if (!up) stop();
  return up;
}

void ChatServer::stop() {
  namespace detail = chat_server_detail;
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
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void ChatServer::resume() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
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
  return runTool({"register", name, domain_, password}, nullptr);
}

bool ChatServer::shell(const std::string& line, std::string* output) const {
  std::string text;
  const bool ok = runTool({"shell", line}, &text);
  if (output) *output = text;
  return ok;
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

std::string ChatServer::logTail(size_t bytes) const {
  const std::string text = chat_server_detail::readAll(folder_ + "/prosody.log");
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}
