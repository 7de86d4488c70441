/*
 * Resolves screen names to view controllers through maps filled by the owning subsystems. A typed
 * request is tried against the typed makers first, then falls back to the JSON makers, and a name
 * without a usable maker gives a recording stub. Both paths note the result in a weak list, from
 * which nameOf and argumentsOf answer. The maps and that list have no lock and rely on use from
 * one thread; only the stub records have a mutex.
 */
#include "app/widgets/ScreenMakers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "app/widgets/ScreenRegistry.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UINavigationController.h"

namespace screen_makers_detail {

std::map<std::string, ScreenMakers::Maker>& makers() {
  static std::map<std::string, ScreenMakers::Maker> registered;
  return registered;
}

// The makers of screens with a typed request, with the request's type.
struct TypedEntry {
  // Compared before the maker runs, because the maker casts its untyped pointer straight to this
  // request type.
  std::type_index type;
  std::function<std::shared_ptr<UIViewController>(const void*)> maker;
};
std::map<std::string, TypedEntry>& typedMakers() {
  static std::map<std::string, TypedEntry> registered;
  return registered;
}

// The subsystem of the scope a registration happens in, and what each name was
// registered under.
std::string gInstallingSubsystem;
std::map<std::string, std::string>& subsystems() {
  static std::map<std::string, std::string> registered;
  return registered;
}

std::mutex gStubMutex;
std::vector<RecordingScreenStub::Record>& stubRecords() {
  static std::vector<RecordingScreenStub::Record> records;
  return records;
}

// The screens made, weakly, with what they were made as.
struct MadeScreen {
  // Weak, so the registry never keeps a closed screen alive.
  std::weak_ptr<UIViewController> screen;
  // Serves only for comparison. A later screen may get the same address, so find also checks that
  // the entry has not expired.
  const UIViewController* address = nullptr;
  std::string name;
  Json arguments;
};
std::vector<MadeScreen>& madeScreens() {
  static std::vector<MadeScreen> made;
  return made;
}

void remember(const std::shared_ptr<UIViewController>& screen, const std::string& name, const Json& arguments) {
  auto& made = madeScreens();
  // Entries of destroyed screens are dropped at each new screen, which keeps the list from growing
  // with every screen ever opened.
  made.erase(std::remove_if(made.begin(), made.end(), [](const MadeScreen& entry) { return entry.screen.expired(); }),
             made.end());
  if (screen) made.push_back({screen, screen.get(), name, arguments});
}

// The pointer leads into the vector and is good only until the next remember call, so callers copy
// what they need at once.
const MadeScreen* find(const UIViewController& screen) {
  for (const auto& entry : madeScreens())
    if (entry.address == &screen && !entry.screen.expired()) return &entry;
  return nullptr;
}

}  // namespace screen_makers_detail

void ScreenMakers::registerMaker(const std::string& name, Maker maker) {
  screen_makers_detail::subsystems()[name] = screen_makers_detail::gInstallingSubsystem;
  // A name has one current registration: the latest replaces an earlier one of either kind, so an
  // old typed maker can't answer for it.
  screen_makers_detail::typedMakers().erase(name);
  screen_makers_detail::makers()[name] = std::move(maker);
}

void ScreenMakers::registerTyped(const std::string& name, std::type_index type, TypedMaker maker, Maker fromJson) {
  screen_makers_detail::subsystems()[name] = screen_makers_detail::gInstallingSubsystem;
  // type_index has no default constructor, so operator[] could not create the entry;
  // insert_or_assign covers both a new and a repeated name.
  screen_makers_detail::typedMakers().insert_or_assign(name, screen_makers_detail::TypedEntry{type, std::move(maker)});
  if (fromJson) {
    screen_makers_detail::makers()[name] = std::move(fromJson);
  } else {
    // A request without fromJson also removes an older JSON maker, so opening the name with JSON
    // gives a stub and not the screen of the earlier registration.
    screen_makers_detail::makers().erase(name);
  }
}

void ScreenMakers::removeMaker(const std::string& name) {
  screen_makers_detail::subsystems().erase(name);
  screen_makers_detail::makers().erase(name);
  screen_makers_detail::typedMakers().erase(name);
}

bool ScreenMakers::hasMaker(const std::string& name) {
  // Both maps are checked because a typed screen without fromJson appears only in the second.
  return screen_makers_detail::makers().count(name) > 0 || screen_makers_detail::typedMakers().count(name) > 0;
}

std::shared_ptr<UIViewController> ScreenMakers::makeTyped(const std::string& name, std::type_index type,
                                                          const void* request, const Json& arguments) {
  const auto& typed = screen_makers_detail::typedMakers();
  // A request of another type under the same name skips the typed maker and goes on with its JSON
  // form.
  if (const auto found = typed.find(name); found != typed.end() && found->second.type == type) {
    auto screen = found->second.maker(request);
    screen_makers_detail::remember(screen, name, arguments);
    return screen;
  }
  return make(name, arguments);
}

std::shared_ptr<UIViewController> ScreenMakers::make(const std::string& name, const Json& arguments) {
  const auto& registered = screen_makers_detail::makers();
  std::shared_ptr<UIViewController> screen;
  // An empty maker is treated like a missing one and leads to the stub. A null result from a real
  // maker is returned as it is.
  if (const auto found = registered.find(name); found != registered.end() && found->second) {
    screen = found->second(arguments);
  } else {
    screen = std::make_shared<RecordingScreenStub>(name, arguments);
  }
  screen_makers_detail::remember(screen, name, arguments);
  return screen;
}

std::string ScreenMakers::textArgument(const Json& arguments, const char* key) {
  const Json* value = DictionaryValues::member(arguments, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::string ScreenMakers::nameOf(const UIViewController& screen) {
  const auto* entry = screen_makers_detail::find(screen);
  return entry ? entry->name : std::string();
}

Json ScreenMakers::argumentsOf(const UIViewController& screen) {
  const auto* entry = screen_makers_detail::find(screen);
  return entry ? entry->arguments : Json();
}

ScreenRegistry::Scope::Scope(std::string subsystem)
    : outer_(std::exchange(screen_makers_detail::gInstallingSubsystem, std::move(subsystem))) {}

ScreenRegistry::Scope::~Scope() { screen_makers_detail::gInstallingSubsystem = std::move(outer_); }

std::vector<ScreenRegistry::Registration> ScreenRegistry::registrations() {
  std::vector<Registration> all;
  // The map is ordered, so the list comes out sorted by name whatever the order of registration.
  for (const auto& [name, subsystem] : screen_makers_detail::subsystems()) all.push_back({name, subsystem});
  return all;
}

RecordingScreenStub::RecordingScreenStub(std::string screenName, Json arguments)
    : screenName_(std::move(screenName)), arguments_(std::move(arguments)) {
  std::lock_guard lock(screen_makers_detail::gStubMutex);
  // Copies the members, since the constructor's parameters have already been moved from.
  screen_makers_detail::stubRecords().push_back({screenName_, arguments_});
}

std::vector<RecordingScreenStub::Record> RecordingScreenStub::madeStubs() {
  std::lock_guard lock(screen_makers_detail::gStubMutex);
  // The copy is made while the lock is held, so the caller can walk it while further stubs are
  // being recorded.
  return screen_makers_detail::stubRecords();
}

void RecordingScreenStub::clearRecords() {
  std::lock_guard lock(screen_makers_detail::gStubMutex);
  screen_makers_detail::stubRecords().clear();
}

void ScreenMakers::bringToTop(UINavigationController& stack, const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  for (const auto& controller : stack.viewControllers()) {
    // Compares identity, not name: another screen made under the same name is pushed.
    if (controller == screen) {
      stack.popToViewController(controller.get(), true);
      // Leaves right after the pop, so the loop does not go on over a changed stack and the push
      // below is not reached.
      return;
    }
  }
  stack.pushViewController(screen, true);
}
