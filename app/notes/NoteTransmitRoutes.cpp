/*
 * Turns the payload of something shared in a note into the screen it leads to. contentRoute picks
 * the screen for the shared thing itself, sourceRoute the one for where it came from, both by the
 * same type number. Either returns a Route holding a screen and its tab-bar choice, which open()
 * then pushes. A payload or type that leads nowhere gives an empty Route, and open() ignores it,
 * so callers can pass the result on unchecked.
 */
#include "app/notes/NoteTransmitRoutes.h"

#include "app/foundation/BaseUserConfigInfo.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UINavigationController.h"

namespace {

// A missing key, or a parent that is not an object, reads as empty text, so nested lookups need no
// checks of their own.
std::string noteRouteText(const Json& object, const char* key) {
  return object.is_object() ? NSStringValueForKey(object, key).value_or("") : "";
}

// The caller picks a fallback that its own cases can tell apart from a real value.
int64_t noteRouteNumber(const Json& object, const char* key, int64_t fallback) {
  if (!object.is_object()) return fallback;
  auto value = NSNumberValueForKey(object, key);
  return value ? JsonValues::integer(*value) : fallback;
}

NoteTransmitRoutes::Route noteRouteNamed(const char* name, Json arguments, bool hidesTabBar = true) {
  return {ScreenMakers::make(name, arguments), hidesTabBar};
}

}  // namespace

void NoteTransmitRoutes::open(const Route& route, UINavigationController* stack) {
  if (!route.screen || !stack) return;
  // The flag must be set before the push, because UIKit reads it when the screen goes onto the
  // stack.
  route.screen->setHidesBottomBarWhenPushed(route.hidesTabBar);
  stack->pushViewController(route.screen, true);
}

// Length is counted in UTF-16 units, not bytes, so Chinese names are not cut early. A name exactly
// at the limit stays whole; one unit more is cut to the limit and gets "...", which makes the
// result three longer than the limit.
std::string NoteTransmitRoutes::notebookTitle(const std::string& name) {
  if (Strings::utf16Length(name) <= kNotebookTitleLimit) return name;
  return Strings::prefixUtf16(name, kNotebookTitleLimit) + "...";
}

NoteTransmitRoutes::Route NoteTransmitRoutes::webRoute(const std::string& link, const std::string& title,
                                                       bool hidesTabBar) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = 1;
  return {ScreenMakers::make(request), hidesTabBar};
}

NoteTransmitRoutes::Route NoteTransmitRoutes::contentRoute(const Json& payload, int64_t type) {
  if (!payload.is_object()) return {};
  switch (type) {
    case 1: {
      const std::string topicId = noteRouteText(payload, "id");
      if (topicId.empty()) return {};
      // The group may be missing or of another kind; its id, bbsId and name then go out empty and
      // the topic still opens. Just the topic id is required.
      const Json group = payload.value("att_group", Json::object());
      return noteRouteNamed("TopicReplyListViewController",
                            Json{{"topicId", topicId},
                                 {"groupID", noteRouteText(group, "id")},
                                 {"groupBBSID", noteRouteText(group, "bbsId")},
                                 {"groupName", noteRouteText(group, "name")},
                                 {"isReply", false},
                                 {"needGetUserAuthority", true},
                                 {"isTopTopic", false},
                                 {"canOperateTopicTopState", true},
                                 {"isFromTopicList", true}});
    }
    case 2:
      return noteRouteNamed("NoteReplyViewController", Json{{"isAttachment", false},
                                                            {"noteCid", noteRouteText(payload, "cid")},
                                                            {"uid", noteRouteText(payload, "creatorId")},
                                                            {"noteBookName", noteRouteText(payload, "noteBookName")}});
    case 3: {
      // The fallback is -1 and not 0, because 0 is a real category that opens the subject; a
      // payload without a category must open nothing.
      const int64_t category = noteRouteNumber(payload, "category", -1);
      if (category == 1)
        return webRoute(noteRouteText(payload, "chapterLink"), noteRouteText(payload, "chapterTitle"),
                        noteRouteNumber(payload, "tabBarShowFlag", 0) != 1);
      if (category == 0)
        return webRoute(noteRouteText(payload, "subjectLink"), noteRouteText(payload, "subjectTitle"), true);
      return {};
    }
    case 8: {
      const bool discussion = noteRouteText(payload, "tag") == "topicDiscuss";
      // The screen receives the whole payload as its notice. A title is passed just for a topic
      // discussion, and otherwise the argument is absent, not empty.
      Json arguments{{"notice", payload}, {"isReply", true}};
      if (discussion) arguments["title"] = kTopicDiscussTitle;
      return noteRouteNamed("NoticeReplyListViewController", arguments);
    }
    case 10: {
      // An attachment that yields no notebook gives a null pointer here, which has to be caught
      // before its fields are read.
      const auto notebook = NoteFileInfo::noteFileInfoWithAttachment(payload);
      if (!notebook) return {};
      return noteRouteNamed("ShareNoteListViewController", Json{{"notebookCid", notebook->fileCid},
                                                                {"title", notebookTitle(notebook->fileName)},
                                                                {"type", 1},
                                                                {"cellType", 1}});
    }
    case 11: {
      // The folder is handed on as the text found under "content", without being parsed here.
      const std::string content = noteRouteText(payload, "content");
      if (content.empty()) return {};
      return noteRouteNamed("ResInShareFolderViewController", Json{{"folderInfo", content}});
    }
    case 16:
      return webRoute(noteRouteText(payload, "appUrl"), noteRouteText(payload, "name"), true);
    default:
      return {};
  }
}

// Types 8, 10 and 11 have a content screen but no source, so they end in the empty Route.
NoteTransmitRoutes::Route NoteTransmitRoutes::sourceRoute(const Json& payload, int64_t type) {
  if (!payload.is_object()) return {};
  switch (type) {
    case 1: {
      // Here the group itself is the target, so its id is required, whereas the content route for
      // the same payload can do without it.
      const std::string groupId = noteRouteText(payload.value("att_group", Json::object()), "id");
      if (groupId.empty()) return {};
      return noteRouteNamed(ScreenMakers::kEnterSection, Json{{"groupId", groupId}});
    }
    case 2: {
      const std::string creator = noteRouteText(payload, "creatorId");
      // The profile is opened as the user's own when the creator's id equals the current user's
      // id.
      return noteRouteNamed("UserInforViewController", Json{{"isSelfInfo", creator == BaseUserConfigInfo::getUserUID()},
                                                            {"editBtnHidden", true},
                                                            {"quiteBtnHidden", true},
                                                            {"userUUID", creator},
                                                            {"userName", noteRouteText(payload, "creatorName")}});
    }
    case 3:
      // The source is the subject whatever the category, so a shared chapter leads back to the
      // subject it belongs to.
      return webRoute(noteRouteText(payload, "subjectLink"), noteRouteText(payload, "subjectTitle"), true);
    case 16:
      return webRoute(noteRouteText(payload, "appUrl"), noteRouteText(payload, "name"), true);
    default:
      return {};
  }
}
