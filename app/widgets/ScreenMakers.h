#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

class UINavigationController;

// A typed request for one screen, declared by the screen's owner in its records or
// public header: the screen's name, the fields the screen needs (records among
// them, which travel as they are) and the arguments a stub records and
// `argumentsOf` answers. A request that a web page or a push also hands over as
// JSON has `static Request fromJson(const Json&)`.
template <class Request>
concept ScreenRequest = requires(const Request& request) {
  { Request::kScreen } -> std::convertible_to<const char*>;
  { request.toJson() } -> std::convertible_to<Json>;
};

// The registry of screen makers: screens of one subsystem open screens of another
// by name, so two subsystems whose screens open each other never include each
// other. The subsystem that owns a screen registers its maker; until then a name
// makes a `RecordingScreenStub`, so the shell starts and tests run before every
// screen exists. Screens with a typed request are registered with
// `registerRequest` and made with `make(request)`; the others take JSON arguments.
// Main thread only.
class ScreenMakers {
 public:
  using Maker = std::function<std::shared_ptr<UIViewController>(const Json& arguments)>;

  // Screens the shell makes at start (tab roots).
  static constexpr const char* kHomepage = "MyHomepageViewController";
  static constexpr const char* kSubscribedRes = "MySubscribedResViewController";
  static constexpr const char* kMyNotes = "MyNotesViewController";
  static constexpr const char* kSimpleSession = "SimpleSessionViewController";
  // Screens the root asks for.
  static constexpr const char* kUserCenter = "UserCenterViewController";
  static constexpr const char* kEnterSection = "EnterSectionViewController";
  static constexpr const char* kMyGroup = "MyGroupViewController";
  static constexpr const char* kMyContacts = "MyContactsViewController";
  static constexpr const char* kFocusMainPage = "FocusMainPageViewController";

  static void registerMaker(const std::string& name, Maker maker);
  // The owner's maker of a screen with a typed request; also reached by name with
  // JSON when the request has `fromJson`.
  template <ScreenRequest Request>
  static void registerRequest(std::function<std::shared_ptr<UIViewController>(const Request&)> maker) {
    Maker fromJson;
    if constexpr (requires(const Json& arguments) { Request::fromJson(arguments); })
      fromJson = [maker](const Json& arguments) { return maker(Request::fromJson(arguments)); };
    registerTyped(Request::kScreen, typeid(Request),
                  [maker](const void* request) { return maker(*static_cast<const Request*>(request)); },
                  std::move(fromJson));
  }
  // The registered maker's screen for the request, else a stub that records the
  // request's arguments.
  template <ScreenRequest Request>
  static std::shared_ptr<UIViewController> make(const Request& request) {
    return makeTyped(Request::kScreen, typeid(Request), &request, request.toJson());
  }
  static void removeMaker(const std::string& name);
  static bool hasMaker(const std::string& name);
  // The registered maker's screen, else a stub that records the request.
  static std::shared_ptr<UIViewController> make(const std::string& name, const Json& arguments = Json::object());
  // A maker's argument `key` when it is a text; "" otherwise.
  static std::string textArgument(const Json& arguments, const char* key);

  // Brings a made screen to the top of a stack: popped back to when the stack holds
  // it already (a screen that is one for the process, like the shelf), else pushed;
  // nothing for no screen.
  static void bringToTop(UINavigationController& stack, const std::shared_ptr<UIViewController>& screen);

  // The name and the arguments a living screen was made with (by a maker or as a
  // stub), so a screen of another subsystem is recognised without its class: ""
  // and null for a screen the registry did not make.
  static std::string nameOf(const UIViewController& screen);
  static Json argumentsOf(const UIViewController& screen);

 private:
  using TypedMaker = std::function<std::shared_ptr<UIViewController>(const void* request)>;
  static void registerTyped(const std::string& name, std::type_index type, TypedMaker maker, Maker fromJson);
  static std::shared_ptr<UIViewController> makeTyped(const std::string& name, std::type_index type,
                                                     const void* request, const Json& arguments);
};

// The stand-in of a screen that is not built yet: it keeps the name and the
// arguments it was made with, and every stub made is listed (tests read the list).
class RecordingScreenStub : public UIViewController {
 public:
  RecordingScreenStub(std::string screenName, Json arguments);

  const std::string& screenName() const { return screenName_; }
  const Json& arguments() const { return arguments_; }

  struct Record {
    std::string screenName;
    Json arguments;
  };
  static std::vector<Record> madeStubs();
  static void clearRecords();

 private:
  std::string screenName_;
  Json arguments_;
};
