/*
 * Carries the friend and star changes of the page to the contacts service and puts the answers
 * back on the page's buttons. A tap reads both uids on the calling thread and passes a blocking
 * call to `request`, whose answer handler then shows a hint and calls `updateViewState` or
 * `updateConcernState1`. Two flags hold the state: isAttentioned_ for a friend, isConcern_ for a
 * star. The flags move only on a successful reply or on the first state that arrives, so a failed
 * call leaves the buttons as they were.
 */
#include "app/userinfo/screens/PersonalPageFriendship.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"

// `held` keeps this object alive until the reply is handled, so it must already be owned by a
// shared_ptr when a request starts; shared_from_this() throws otherwise. Both functions are copied
// into the closures, so they must capture by value whatever they need.
void PersonalPageFriendship::request(std::function<std::optional<Json>()> request,
                                     std::function<void(PersonalPageFriendship&, const std::optional<Json>&)> answer) {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), [request]() -> std::optional<Json> { return request(); },
      [held = shared_from_this(), answer](std::optional<Json> reply) {
        // Comes before the check for a left page, so the indicator goes off even when the answer
        // itself is dropped.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        if (!held->host_.left()) answer(*held, reply);
      });
}

// Shows buttons and hides only `addFriend`, so it counts on the others starting hidden. The friend
// part must run first because the star part reads isAttentioned_. For (false, true) the star is
// remembered in isConcern_ but no star button appears; a later updateViewState(1) then shows
// `unstar`.
void PersonalPageFriendship::friendStateArrived(bool isFriend, bool isStarred) {
  if (isFriend) {
    isAttentioned_ = true;
    host_.isFriend->setHidden(false);
    host_.addFriend->setHidden(true);
    host_.reload();
  } else if (!host_.ownPage) {
    host_.addFriend->setHidden(false);
  }
  if (isStarred) {
    isConcern_ = true;
    if (isAttentioned_) host_.unstar->setHidden(false);
  } else if (!host_.ownPage && isAttentioned_) {
    host_.star->setHidden(false);
  }
}

// Derives the star pair from isConcern_, which it leaves untouched. With state 1 and isConcern_
// false, `star` shows and `unstar` hides; with state 0 both hide.
void PersonalPageFriendship::updateViewState(int64_t state) {
  host_.isFriend->setHidden(state != 1);
  host_.addFriend->setHidden(state == 1);
  isAttentioned_ = state == 1;
  if (!isAttentioned_) {
    host_.star->setHidden(true);
    host_.unstar->setHidden(true);
  } else {
    host_.star->setHidden(isConcern_);
    host_.unstar->setHidden(!isConcern_);
  }
  host_.reload();
}

// Does not look at isAttentioned_, so calling it for someone who is not a friend would still show
// one of the star buttons.
void PersonalPageFriendship::updateConcernState1(int64_t state) {
  host_.unstar->setHidden(state != 1);
  host_.star->setHidden(state == 1);
  isConcern_ = state == 1;
  host_.reload();
}

// The reply's `result` picks the outcome: 0 shows the error, 1 makes the person a friend at once,
// 2 opens the validation message screen and leaves the flags alone. No reply, or another result,
// changes nothing.
void PersonalPageFriendship::addToMyFriends() {
  const std::string current = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = host_.friendUid();
  request([current, friendUid] { return ContactsAPI::addUserFriendNeedValidate(current, friendUid, "", ""); },
          [](PersonalPageFriendship& friendship, const std::optional<Json>& reply) {
            if (!reply) return;
            switch (DictionaryValues::integer(*reply, "result")) {
              case 0:
                friendship.host_.hint(DictionaryValues::text(*reply, "errorMsg"));
                break;
              case 1:
                friendship.host_.hint(DictionaryValues::text(*reply, "msg"));
                friendship.updateViewState(1);
                break;
              case 2: {
                // A missing `data` or `friendid` ends as an empty id, and the screen is still
                // pushed.
                const Json data = reply->value("data", Json::object());
                const Json* id = DictionaryValues::member(data, "friendid");
                const std::string friendid = id ? JsonValues::text(*id).value_or("") : std::string();
                friendship.host_.push(ScreenMakers::make(SendCheckMessageRequest::to(friendid)));
                break;
              }
              default:
                break;
            }
          });
}

// Sends nothing itself; the service is asked once the host calls `deleteConfirmed`.
void PersonalPageFriendship::cancelUserFriend() { host_.askToDelete(); }

void PersonalPageFriendship::deleteConfirmed() {
  const std::string current = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = host_.friendUid();
  request([current, friendUid] { return ContactsAPI::cancelUserFriend(current, friendUid); },
          [](PersonalPageFriendship& friendship, const std::optional<Json>& reply) {
            if (!reply) return;
            // Any result other than 1 counts as a refusal here and keeps the friend state.
            if (DictionaryValues::integer(*reply, "result") == 1) {
              friendship.host_.hint(DictionaryValues::text(*reply, "msg"));
              friendship.updateViewState(0);
            } else {
              friendship.host_.hint(DictionaryValues::text(*reply, "errorMsg"));
            }
          });
}

void PersonalPageFriendship::addconcern() { starRequest("1"); }

void PersonalPageFriendship::cancelconcern() { starRequest("0"); }

// `topsign` goes both into the call and into the answer handler, so the new state follows what was
// asked: "1" ends in updateConcernState1(1), "0" in updateConcernState1(0).
void PersonalPageFriendship::starRequest(const std::string& topsign) {
  const std::string current = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = host_.friendUid();
  request(
      [current, friendUid, topsign] {
        return ContactsAPI::addConcernFrienfNeedValidate(current, friendUid, "", "", topsign);
      },
      [topsign](PersonalPageFriendship& friendship, const std::optional<Json>& reply) {
        if (!reply) return;
        const int64_t result = DictionaryValues::integer(*reply, "result");
        if (result == 0) {
          const std::string text = DictionaryValues::text(*reply, "errorMsg");
          friendship.host_.hint(text.empty() ? std::string(kStarFailedText) : text);
        } else if (result == 1) {
          // On success the text sits inside `data`, unlike the friend replies, which carry `msg`
          // at the top level.
          const std::string text = DictionaryValues::text(reply->value("data", Json::object()), "msg");
          if (!text.empty()) friendship.host_.hint(text);
          friendship.updateConcernState1(topsign == "1" ? 1 : 0);
        }
      });
}
