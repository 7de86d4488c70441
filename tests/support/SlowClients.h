#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Many clients on 127.0.0.1 that open a request and stall in it: half stop inside
// their request head, half inside the body that follows a whole head. They hold
// their connections until this goes away (or the server's time limits end them).
// Raises the process's soft limit of open files when the clients need more.
class SlowClients {
 public:
  // `bodyHead`: the whole head of the stalled body's request, "\r\n\r\n" included
  // (it should declare a body longer than what is sent); `headStart`: the opening
  // of the stalled head (the request line and some fields, never its blank line).
  SlowClients(int port, size_t count, std::string headStart, std::string bodyHead);
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  // The clients that connected and sent their opening.
  size_t opened() const { return fds_.size(); }
  // Sends one more byte on every connection (a header byte or a body byte), so
  // none of them is idle.
  void trickle();
  // The clients whose connection the server has neither answered nor closed.
  size_t held() const;

 private:
  std::vector<int> fds_;
  std::vector<bool> inBody_;
};
