#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The one shutdown order of process-wide objects that keep threads. Each such object registers
// how to stop its threads (stop and join) while it lives; `run` stops them all, the one registered
// last first, and then waits until the shared worker threads have finished their work. The
// application's terminate runs it before anything else ends, and so does the tear-down of tests
// before they reset the home, so no thread still works when what it uses goes away.
class Shutdown {
 public:
  // Keeps a step registered while it lives.
  class Registration {
   public:
    Registration() = default;
    ~Registration();
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    bool isValid() const { return id_ != 0; }
    void release();

   private:
    friend class Shutdown;
    explicit Registration(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  static constexpr double kWorkSeconds = 30;  // the longest wait for the worker threads

  // `stop` may run more than once (each `run`) and must then do nothing.
  [[nodiscard]] static Registration add(std::string name, std::function<void()> stop);
  // Every registered step, the latest first, then the wait for the worker threads. On the main
  // thread the main loop runs meanwhile, so work that hands its result to it can end. False when
  // the worker threads were still busy after kWorkSeconds.
  static bool run();
  // True from the start of a `run` to its end (on any thread). Work that would begin something
  // long then (a transfer, say) ends it at once instead, so that the wait finds the workers done.
  static bool isRunning();
};
