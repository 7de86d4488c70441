#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "service/LocalService.h"
#include "tests/support/ScratchAppHome.h"

class UIDriver;
class UIWebView;

// The value of an environment variable the e2e test is started with (resources,
// source folder, sample books, the client program), or `fallback`.
std::string e2eEnvironment(const char* name, const std::string& fallback = "");

// Runs the client until `done`, for at most `seconds` of real time (real time for the
// service's answers, `ui`'s virtual time for the screens' animations and timers).
bool e2eAwait(UIDriver& ui, const std::function<bool()>& done, double seconds);

// Runs the client until its screens are still: the work that is ready done and no
// animation of a window under way (a push or pop, a fade, a hint, a list settling),
// for at most 3 s of real time. What a picture, or the first look at a new screen,
// waits for.
void awaitStillScreens();
// Waits for the page as it stands now: its engine has finished the document handed
// to it, then drew a frame asked for after that (a page's own late changes, as a font
// its reader sets once loaded, are in it). Runs on `ui`'s virtual time when given.
// False when the view has no engine or that did not come within `seconds`.
bool awaitPageStanding(UIWebView& page, UIDriver* ui = nullptr, double seconds = 30);

// Whether a scroll view on screen is still moving into its resting place (settling
// back into its range, decelerating), which its own timer does, not a layer's animation.
bool scrollingOnScreen();

// Keeps the reader's resource folder that the current home's first client start
// made, once per process, for the homes of the sessions after (ServiceSession puts
// it in each before the client starts).
void keepReaderResourcesOfThisHome();

// The date every road runs on (2026-12-20 10:00 in the client's time zone), so that
// the times and dates its pictures show are the same on every run.
inline constexpr double kRoadClockStart = 1797732000;

// What every end-to-end test runs the client in: the local service started on a free
// loopback port (its state in a temporary folder), every host of the client
// connected to it, a fresh app home with the cookie jar the client program keeps,
// the bundle's resources, a keychain of its own, a Wi-Fi network and a disk of a
// fixed size. The destructor undoes it all.
class ServiceSession {
 public:
  using Log = std::function<void(const std::string& line)>;
  // Whose time the service and the client tell. Road: real time told from
  // kRoadClockStart (the process's clock, which a road may switch to virtual time),
  // read by both. System: the system clock, for a road that starts the client
  // program, which keeps the system's time.
  enum class Time { Road, System };
  // `name` names the temporary folders; `log` gets the service's request lines
  // (by default they go to standard error).
  explicit ServiceSession(const std::string& name, Log log = {}, Time time = Time::Road);
  ~ServiceSession();
  ServiceSession(const ServiceSession&) = delete;
  ServiceSession& operator=(const ServiceSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  LocalService& service() { return *service_; }
  ScratchAppHome& home() { return *home_; }
  const std::filesystem::path& scratchFolder() const { return root_; }  // removed at the end

 private:
  std::filesystem::path root_;
  std::unique_ptr<LocalService> service_;
  std::unique_ptr<ScratchAppHome> home_;
  std::string error_;
  double engineCeiling_;  // the web engine's script ceiling before the session
};

// How long a road's page may take to answer a script (the engine's own ceiling is 5 s).
inline constexpr double kRoadScriptCeiling = 60;
