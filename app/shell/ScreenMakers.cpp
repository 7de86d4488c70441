/*
 * Creates screens by name from registered maker functions, so a caller needs no knowledge of the
 * concrete class. A name with no usable maker yields a RecordingScreenStub, which adds its name
 * and arguments to a shared list when constructed. That list can be read back or cleared, and
 * outlasts the stubs themselves.
 */
#include "app/shell/ScreenMakers.h"

#include <map>
#include <mutex>

namespace screen_makers_detail {

// Function-local, so the map exists by the first registration, even one made during static
// initialisation.
std::map<std::string, ScreenMakers::Maker>& makers() {
  static std::map<std::string, ScreenMakers::Maker> registered;
  return registered;
}

// Guards the stub records only, not the maker map.
std::mutex gStubMutex;
std::vector<RecordingScreenStub::Record>& stubRecords() {
  static std::vector<RecordingScreenStub::Record> records;
  return records;
}

}  // namespace screen_makers_detail

void ScreenMakers::registerMaker(const std::string& name, Maker maker) {
  // Registering a name again replaces its earlier maker.
  screen_makers_detail::makers()[name] = std::move(maker);
}

void ScreenMakers::removeMaker(const std::string& name) { screen_makers_detail::makers().erase(name); }

bool ScreenMakers::hasMaker(const std::string& name) { return screen_makers_detail::makers().count(name) > 0; }

std::shared_ptr<UIViewController> ScreenMakers::make(const std::string& name, const Json& arguments) {
  const auto& registered = screen_makers_detail::makers();
  // An empty maker counts for hasMaker() but still falls through to the stub here.
  if (const auto found = registered.find(name); found != registered.end() && found->second) {
    return found->second(arguments);
  }
  return std::make_shared<RecordingScreenStub>(name, arguments);
}

RecordingScreenStub::RecordingScreenStub(std::string screenName, Json arguments)
    : screenName_(std::move(screenName)), arguments_(std::move(arguments)) {
  std::lock_guard lock(screen_makers_detail::gStubMutex);
  screen_makers_detail::stubRecords().push_back({screenName_, arguments_});
}

std::vector<RecordingScreenStub::Record> RecordingScreenStub::madeStubs() {
  std::lock_guard lock(screen_makers_detail::gStubMutex);
  return screen_makers_detail::stubRecords();
}

void RecordingScreenStub::clearRecords() {
  std::lock_guard lock(screen_makers_detail::gStubMutex);
  screen_makers_detail::stubRecords().clear();
}
