/*
 * Runs a chromedriver child process and speaks WebDriver to it in hand-written HTTP requests, one
 * fresh socket for each. The constructor starts the driver first and then a browser session. The
 * session id it gets marks the object as ready and goes into the path of later commands. Calls on
 * the page pass through command(), which turns the driver's reply into a value or nothing and
 * keeps the driver's error text. The destructor undoes the steps in reverse order.
 */
#include "tests/support/HeadlessBrowser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/Strings.h"
#include "tests/support/LoopbackPort.h"

extern char** environ;

namespace headless_browser {

constexpr const char* kDriver = "/usr/bin/chromedriver";
constexpr const char* kBrowser = "/usr/bin/chromium";

// One request to chromedriver over a plain socket (the client's HTTP stack may be
// connected to the local service for every host): the status and the body.
std::pair<int, std::string> driverExchange(int port, const std::string& method, const std::string& path,
                                           const std::string& body) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {0, ""};
  const sockaddr_in address = loopback_port::address(port);
  // The limit applies to each recv, not to the whole exchange. When it runs out, recv returns -1,
  // the loop below ends and whatever has arrived so far is judged.
  timeval wait{120, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string answer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
    // MSG_NOSIGNAL makes a connection closed by the driver an error return; without it SIGPIPE
    // would end the test program. After a short or failed send nothing is read, so the result is
    // {0, ""}.
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      // Read to the end of the body its Content-Length announces (the driver may
      // keep the connection open).
      char buffer[8192];
      // npos is the largest size_t, so until the head has been parsed the loop reads on regardless
      // of size. If no Content-Length ever turns up, it ends when the peer closes or the wait runs
      // out.
      size_t wanted = std::string::npos;
      for (ssize_t n; answer.size() < wanted && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<size_t>(n));
        const size_t end = answer.find("\r\n\r\n");
        if (wanted != std::string::npos || end == std::string::npos) continue;
        const std::string head = Strings::lowercase(answer.substr(0, end));
        const size_t field = head.find("content-length:");
        // The 15 skips "content-length:", and strtoull skips the blank after it. With the head
        // ending at offset 80 and a length of 25, wanted is 80 + 4 + 25 = 109 bytes. The head was
        // lowercased because field names may come in any case.
        if (field != std::string::npos) wanted = end + 4 + std::strtoull(head.c_str() + field + 15, nullptr, 10);
      }
    }
  }
  ::close(fd);
  const size_t headEnd = answer.find("\r\n\r\n");
  if (!answer.starts_with("HTTP/1.1 ") || headEnd == std::string::npos) return {0, ""};
  // "HTTP/1.1 " is 9 characters long, so atoi starts at the status: "HTTP/1.1 200 OK" gives 200.
  // Status 0 is kept for exchanges without a usable head.
  return {std::atoi(answer.c_str() + 9), answer.substr(headEnd + 4)};
}

}  // namespace headless_browser

HeadlessBrowser::HeadlessBrowser() {
  namespace fs = std::filesystem;
  // Checked before anything is created: on this return profile_ is empty and driver_ is -1, so the
  // destructor has nothing to undo.
  if (!fs::exists(headless_browser::kDriver) || !fs::exists(headless_browser::kBrowser)) {
    error_ = "chromium or chromedriver is not installed (scripts/setup installs them)";
    return;
  }
  profile_ = (fs::temp_directory_path() / ("qm-browser-" + std::to_string(::getpid()))).string();
  fs::create_directories(profile_);
  if (startDriver()) startSession();
}

HeadlessBrowser::~HeadlessBrowser() {
  // The session must be deleted while the driver still runs to carry it out. Waiting for the
  // driver's exit then reaps the child before its profile folder is removed. The driver_ > 0 test
  // matters because kill with pid -1 would signal every process this user may signal.
  if (!session_.empty()) command("DELETE", "/session/" + session_);
  if (driver_ > 0) {
    ::kill(driver_, SIGTERM);
    ::waitpid(driver_, nullptr, 0);
  }
  // With an error_code remove_all reports a failed removal there and does not throw out of the
  // destructor.
  std::error_code ignored;
  if (!profile_.empty()) std::filesystem::remove_all(profile_, ignored);
}

bool HeadlessBrowser::startDriver() {
  port_ = loopback_port::freePort();
  const std::vector<std::string> arguments = {headless_browser::kDriver, "--port=" + std::to_string(port_),
                                              "--allowed-ips=127.0.0.1", "--log-level=OFF"};
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, so that vector must stay unchanged and
  // alive until posix_spawn has returned.
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&driver_, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns the error number itself. The pid is unspecified after a failure, so it is
  // set back to -1 to keep the destructor from signalling a stranger.
  if (spawned != 0) {
    driver_ = -1;
    error_ = "chromedriver did not start";
    return false;
  }
  // 100 tries with 100 ms between them give the driver about 10 seconds to listen. If it never
  // does, driver_ stays set and the destructor still ends the process.
  for (int i = 0; i < 100; ++i) {
    if (loopback_port::answers(port_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  error_ = "chromedriver did not answer";
  return false;
}

bool HeadlessBrowser::startSession() {
  const Json arguments = Json::array({"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                                      "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                                      "--disable-background-networking", "--disable-component-update",
                                      "--disable-sync", "--disable-default-apps", "--disable-domain-reliability",
                                      "--disable-client-side-phishing-detection", "--metrics-recording-only",
                                      "--disable-features=OptimizationHints,MediaRouter,Translate,AutofillServerCommunication",
                                      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                                      "--proxy-server=http://127.0.0.1:9", "--user-data-dir=" + profile_});
  const Json capabilities = {
      {"capabilities",
       {{"alwaysMatch",
         {{"browserName", "chrome"},
          {"goog:chromeOptions", {{"binary", headless_browser::kBrowser}, {"args", arguments}}}}}}}};
  const std::optional<Json> answer = command("POST", "/session", capabilities);
  // command() has already unwrapped the outer "value", so sessionId is looked up directly in the
  // answer.
  if (!answer || !answer->is_object() || !answer->contains("sessionId")) {
    error_ = "chromium did not start: " + (answer ? answer->dump() : std::string("no answer"));
    return false;
  }
  session_ = answer->value("sessionId", "");
  return !session_.empty();
}

// A POST without a body sends "{}", since WebDriver expects a JSON object there. The parse does
// not throw: an empty text from a failed exchange is discarded and gives nothing. A reply of
// {"value": null} is still a success, holding a null Json, which is why open() and click() test
// has_value() and not the content.
std::optional<Json> HeadlessBrowser::command(const std::string& method, const std::string& path, const Json& body) {
  const auto [status, text] =
      headless_browser::driverExchange(port_, method, path, method == "POST" ? (body.is_null() ? "{}" : body.dump()) : "");
  Json parsed = Json::parse(text, nullptr, false);
  if (status != 200 || parsed.is_discarded() || !parsed.is_object()) {
    if (parsed.is_object() && parsed.contains("value")) error_ = parsed["value"].dump();
    return std::nullopt;
  }
  return parsed.value("value", Json());
}

bool HeadlessBrowser::open(const std::string& url) {
  return ok() && command("POST", "/session/" + session_ + "/url", Json{{"url", url}}).has_value();
}

std::optional<std::string> HeadlessBrowser::element(const std::string& selector) {
  if (!ok()) return std::nullopt;
  const std::optional<Json> found =
      command("POST", "/session/" + session_ + "/element", Json{{"using", "css selector"}, {"value", selector}});
  // WebDriver returns the element as an object with a single entry, a fixed key and the id as its
  // value, so the first entry's value is the id.
  if (!found || !found->is_object() || found->empty()) return std::nullopt;
  return found->begin()->get<std::string>();
}

bool HeadlessBrowser::sendKeys(const std::string& element, const std::string& text) {
  return command("POST", "/session/" + session_ + "/element/" + element + "/value", Json{{"text", text}}).has_value();
}

bool HeadlessBrowser::click(const std::string& element) {
  return command("POST", "/session/" + session_ + "/element/" + element + "/click", Json::object()).has_value();
}

// A null result can mean no session, a failed command or a script that returned nothing.
Json HeadlessBrowser::script(const std::string& body) {
  if (!ok()) return Json();
  return command("POST", "/session/" + session_ + "/execute/sync", Json{{"script", body}, {"args", Json::array()}})
      .value_or(Json());
}
