#include "app/friends/FriendScreens.h"

#include "app/contacts/records/PersonInfo.h"
#include "app/friends/AddFriendsViewController.h"
#include "app/friends/FriendCheckListViewController.h"
#include "app/friends/FriendsViewController.h"
#include "app/friends/ParticularConcernViewController.h"
#include "app/friends/SendCheckMessageViewController.h"
#include "app/friends/records/FriendsRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

void FriendScreens::install() {
  ScreenMakers::registerMaker(FriendsViewController::kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    const Json args = arguments.is_object() ? arguments : Json::object();
    auto screen = std::make_shared<FriendsViewController>();
    screen->isFriendFollow = DictionaryValues::flag(args, "isFriendFollow");
    screen->nextActionType = DictionaryValues::integer(args, "nextActionType");
    screen->isSelectMode = DictionaryValues::flag(args, "isSelectMode");
    screen->isFromSendNotification = DictionaryValues::flag(args, "isFromSendNotification");
    screen->friendGroupId = DictionaryValues::text(args, "friendGroupId");
    if (args.contains("viewType")) screen->viewType = DictionaryValues::integer(args, "viewType");
    // Persons picked already (the chat member picker's shared selection), with their marks.
    if (args.contains("selectedListArray") && args["selectedListArray"].is_array()) {
      for (const Json& entry : args["selectedListArray"]) {
        if (!entry.is_object()) continue;
        auto person = std::make_shared<PersonInfo>();
        person->uid = DictionaryValues::text(entry, "uid");
        person->name = DictionaryValues::text(entry, "name");
        person->hasSelected = DictionaryValues::flag(entry, "hasSelected");
        person->alwaysSelected = DictionaryValues::flag(entry, "alwaysSelected");
        if (!person->uid.empty()) screen->selectedListArray.push_back(std::move(person));
      }
    }
    return screen;
  });
  // Pickers opened from below (the group invitation) hand their receiver over.
  ScreenMakers::registerRequest<FriendsRequest>([](const FriendsRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<FriendsViewController>();
    screen->isSelectMode = request.isSelectMode;
    screen->viewType = request.viewType;
    screen->selectedListArray = request.selectedListArray;
    screen->delegate = request.delegate;
    return screen;
  });
  ScreenMakers::registerMaker(ParticularConcernViewController::kScreen,
                              [](const Json&) -> std::shared_ptr<UIViewController> {
                                return std::make_shared<ParticularConcernViewController>();
                              });
  ScreenMakers::registerMaker(SendCheckMessageViewController::kScreen,
                              [](const Json& arguments) -> std::shared_ptr<UIViewController> {
                                const Json args = arguments.is_object() ? arguments : Json::object();
                                auto screen = std::make_shared<SendCheckMessageViewController>();
                                screen->friendid = DictionaryValues::text(args, "friendid");
                                screen->friendPuid = DictionaryValues::text(args, "friendPuid");
                                return screen;
                              });
  ScreenMakers::registerMaker(FriendCheckListViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<FriendCheckListViewController>();
  });
  // The messages tab hands no friends.
  ScreenMakers::registerMaker(AddFriendsViewController::kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<AddFriendsViewController>();
  });
}
