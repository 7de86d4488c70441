/*
 * Keeps a process-wide list of stop functions behind one mutex; a run calls a copy of it from back
 * to front and then waits for the worker threads. The id in a Registration is its only link to its
 * entry, which is erased when the Registration is released, overwritten or destroyed. A separate
 * atomic count tells whether a run is under way, without taking the mutex.
 */
#include "platform/core/Shutdown.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"

namespace {

struct ShutdownStep {
  uint64_t id;
  std::string name;
  std::function<void()> stop;
};

struct ShutdownSteps {
  std::mutex mutex;
  std::vector<ShutdownStep> steps;  // in order of registration
  // Starts at 1 because id 0 marks an empty Registration.
  uint64_t nextId = 1;
};

ShutdownSteps& shutdownSteps() {
  static ShutdownSteps* steps = new ShutdownSteps();  // never destroyed: used at exit
  return *steps;
}

// A count, not a flag: when two runs overlap, the end of the first must not hide the second.
std::atomic<int> runsUnderWay{0};

// Counts one run as under way while it lives.
struct RunUnderWay {
  RunUnderWay() { runsUnderWay.fetch_add(1); }
  ~RunUnderWay() { runsUnderWay.fetch_sub(1); }
  RunUnderWay(const RunUnderWay&) = delete;
  RunUnderWay& operator=(const RunUnderWay&) = delete;
};

void removeStep(uint64_t id) {
  ShutdownSteps& all = shutdownSteps();
  std::lock_guard lock(all.mutex);
  std::erase_if(all.steps, [id](const ShutdownStep& step) { return step.id == id; });
}

}  // namespace

Shutdown::Registration::~Registration() { release(); }

Shutdown::Registration::Registration(Registration&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Shutdown::Registration& Shutdown::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Shutdown::Registration::release() {
  // The id is cleared as it is handed over, so a second release does nothing.
  if (id_ != 0) removeStep(std::exchange(id_, 0));
}

Shutdown::Registration Shutdown::add(std::string name, std::function<void()> stop) {
  ShutdownSteps& all = shutdownSteps();
  std::lock_guard lock(all.mutex);
  const uint64_t id = all.nextId++;
  all.steps.push_back({id, std::move(name), std::move(stop)});
  return Registration(id);
}

bool Shutdown::isRunning() { return runsUnderWay.load() > 0; }

bool Shutdown::run() {
  const RunUnderWay underWay;
  std::vector<ShutdownStep> steps;
  {
    ShutdownSteps& all = shutdownSteps();
    std::lock_guard lock(all.mutex);
    // Steps added after this copy are not called by this run.
    steps = all.steps;
  }
  // Outside the lock: a step may end its object, and with it the registration.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    step->stop();
  }
  if (DispatchQueue::waitForWorkers(kWorkSeconds)) return true;
  Log::warning("shutdown: the worker threads were still busy after " + std::to_string(int(kWorkSeconds)) + " s");
  return false;
}
