#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

// The registry of screen makers: screens of one subsystem open screens of another
// by name, so two subsystems whose screens open each other never include each
// other. The subsystem that owns a screen registers its maker; until then a name
// makes a `RecordingScreenStub`, so the shell starts and tests run before every
// screen exists. Main thread only.
class ScreenMakers {
 public:
  using Maker = std::function<std::shared_ptr<UIViewController>(const Json& arguments)>;

  // Screens the shell makes at start (tab roots).
  static constexpr const char* kHomepage = "MyHomepageViewController";
  static constexpr const char* kSubscribedRes = "MySubscribedResViewController";
  static constexpr const char* kMyNotes = "MyNotesViewController";
  static constexpr const char* kSimpleSession = "SimpleSessionViewController";
  // Screens the root asks for.
  static constexpr const char* kUserLogin = "UserLoginViewController";
  static constexpr const char* kInvitationCode = "InvitationCodeViewController";
  static constexpr const char* kUserCenter = "UserCenterViewController";
  static constexpr const char* kUserCompleteInfor = "UserCompleteInforView";
  static constexpr const char* kUserStart = "UserStartView";
  static constexpr const char* kEnterSection = "EnterSectionViewController";
  static constexpr const char* kMyGroup = "MyGroupViewController";
  static constexpr const char* kMyContacts = "MyContactsViewController";
  static constexpr const char* kFocusMainPage = "FocusMainPageViewController";

  static void registerMaker(const std::string& name, Maker maker);
  static void removeMaker(const std::string& name);
  static bool hasMaker(const std::string& name);
  // The registered maker's screen, else a stub that records the request.
  static std::shared_ptr<UIViewController> make(const std::string& name, const Json& arguments = Json::object());

  // The name and the arguments a living screen was made with (by a maker or as a
  // stub), so a screen of another subsystem is recognised without its class: ""
  // and null for a screen the registry did not make.
  static std::string nameOf(const UIViewController& screen);
  static Json argumentsOf(const UIViewController& screen);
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
