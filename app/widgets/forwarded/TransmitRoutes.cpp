/*
 * Turns a forwarded card's payload and attachment type into a Route, a built screen plus its tab
 * bar flag, and pushes it. contentRoute and sourceRoute both switch on the type, read the fields
 * they need from the payload, fill a request record and have ScreenMakers build the screen from
 * it; cards that lead to a link go through webRoute. An empty Route means there is nowhere to go,
 * and open ignores it, so a caller can pass the result on unchecked. Nothing is kept between
 * calls.
 */
#include "app/widgets/forwarded/TransmitRoutes.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/data/records/ResInShareFolderRequest.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Gives the fallback when the payload is not an object or no number is found under the key, so
// each caller picks a fallback that means "not given" in its own test.
int64_t transmitRouteNumber(const Json& object, const char* key, int64_t fallback) {
  if (!object.is_object()) return fallback;
  auto value = DictionaryValues::number(object, key);
  return value ? JsonValues::integer(*value) : fallback;
}

}  // namespace

void TransmitRoutes::open(const Route& route, UINavigationController* stack) {
  if (!route.screen || !stack) return;
  // The flag has to be set before the push, because UIKit reads it as the controller goes onto the
  // stack.
  route.screen->setHidesBottomBarWhenPushed(route.hidesTabBar);
  stack->pushViewController(route.screen, true);
}

std::string TransmitRoutes::notebookTitle(const std::string& name) {
  // Length is counted in UTF-16 units, so most emoji count as two. A name of 20 units comes back
  // unchanged; one of 21 becomes its first 20 and three dots, 23 units in all.
  if (Strings::utf16Length(name) <= kNotebookTitleLimit) return name;
  return Strings::prefixUtf16(name, kNotebookTitleLimit) + "...";
}

TransmitRoutes::Route TransmitRoutes::webRoute(const std::string& link, const std::string& title,
                                                       bool hidesTabBar) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = 1;
  return {ScreenMakers::make(request), hidesTabBar};
}

TransmitRoutes::Route TransmitRoutes::courseChatRoute(const Json& payload, const std::string& classId) {
  if (!payload.is_object()) return {};
  std::string address = DictionaryValues::text(payload, "url");
  // The class id goes at the very end of the address, not after the place where the name was
  // found, so this relies on the address ending in "classId=". It must also come before the uid:
  // an address ending in "?classId=" with class 42 and user 7 ends in "?classId=42&uid=7". Without
  // a user the uid value stays empty.
  if (address.find("classId") != std::string::npos) address += classId;
  address += "&uid=" + VeldoUserConfigInfo::getUserUID().value_or("");
  return webRoute(address, DictionaryValues::text(payload, "title"), true);
}

TransmitRoutes::Route TransmitRoutes::contentRoute(const Json& payload, int64_t type) {
  if (!payload.is_object()) return {};
  switch (type) {
    case 1: {
      const std::string topicId = DictionaryValues::text(payload, "id");
      // A topic list can't be asked for without its topic, so a card with no id has no route. The
      // group fields below carry no such check.
      if (topicId.empty()) return {};
      // A card without att_group yields an empty object here, and the group's fields are then read
      // from that.
      const Json group = payload.value("att_group", Json::object());
      TopicReplyListRequest page = TopicReplyListRequest::ofList(topicId, DictionaryValues::text(group, "id"));
      page.groupBBSID = DictionaryValues::text(group, "bbsId");
      page.groupName = DictionaryValues::text(group, "name");
      page.needGetUserAuthority = true;
      return {ScreenMakers::make(page), true};
    }
    case 2:
      return {ScreenMakers::make(NoteReplyRequest{.noteCid = DictionaryValues::text(payload, "cid"),
                                                  .uid = DictionaryValues::text(payload, "creatorId"),
                                                  .isAttachment = false,
                                                  .noteBookName = DictionaryValues::text(payload, "noteBookName")}),
              true};
    case 3: {
      // The fallback is -1 because 0 is a real category: a card without one must match neither
      // branch and end in the empty route.
      const int64_t category = transmitRouteNumber(payload, "category", -1);
      // The tab bar stays visible only when tabBarShowFlag is 1; a missing flag reads as 0 and
      // hides it.
      if (category == 1)
        return webRoute(DictionaryValues::text(payload, "chapterLink"), DictionaryValues::text(payload, "chapterTitle"),
                        transmitRouteNumber(payload, "tabBarShowFlag", 0) != 1);
      if (category == 0)
        return webRoute(DictionaryValues::text(payload, "subjectLink"), DictionaryValues::text(payload, "subjectTitle"), true);
      return {};
    }
    case 8: {
      // The notice page starts from the card (its title follows the card's sender
      // mark) and loads the notice by its id.
      NoticeReplyListRequest page{.noticeId = DictionaryValues::text(payload, "id"),
                                  .notice = NoticeInfo::noticeInfoWithAttachment(payload),
                                  .isReplyMode = true,
                                  .isRead = transmitRouteNumber(payload, "isread", 0)};
      if (DictionaryValues::text(payload, "tag") == "topicDiscuss") page.toolbarTitle = kTopicDiscussTitle;
      return {ScreenMakers::make(page), true};
    }
    case 10: {
      const auto notebook = NoteFileInfo::noteFileInfoWithAttachment(payload);
      // The record may fail to come out of the payload, and both its id and its name are needed
      // for the list.
      if (!notebook) return {};
      return {ScreenMakers::make(ShareNoteListRequest::notebook(notebook->fileCid, notebookTitle(notebook->fileName))), true};
    }
    case 11: {
      const std::string content = DictionaryValues::text(payload, "content");
      if (content.empty()) return {};
      return {ScreenMakers::make(ResInShareFolderRequest::ofCard(content)), true};
    }
    case 16:
      return webRoute(DictionaryValues::text(payload, "appUrl"), DictionaryValues::text(payload, "name"), true);
    default:
      return {};
  }
}

TransmitRoutes::Route TransmitRoutes::sourceRoute(const Json& payload, int64_t type) {
  if (!payload.is_object()) return {};
  switch (type) {
    case 1: {
      const std::string groupId = DictionaryValues::text(payload.value("att_group", Json::object()), "id");
      if (groupId.empty()) return {};
      return {ScreenMakers::make(EnterSectionRequest::byId(groupId)), true};
    }
    case 2: {
      const std::string creator = DictionaryValues::text(payload, "creatorId");
      UserInforRequest person = UserInforRequest::person(creator, "", "", DictionaryValues::text(payload, "creatorName"));
      // Compares the card's creator with the current user's id, so that the page knows when it
      // shows the user's own profile.
      person.isSelfInfo = creator == BaseUserConfigInfo::getUserUID();
      return {ScreenMakers::make(person), true};
    }
    case 3:
      // The category is not looked at here: for a card of category 1 the body opens the chapter,
      // while the source line opens the subject it belongs to.
      return webRoute(DictionaryValues::text(payload, "subjectLink"), DictionaryValues::text(payload, "subjectTitle"), true);
    case 16:
      return webRoute(DictionaryValues::text(payload, "appUrl"), DictionaryValues::text(payload, "name"), true);
    default:
      return {};
  }
}
