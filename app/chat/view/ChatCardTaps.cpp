/*
 * Turns taps on chat cards into pages, working from the JSON the message carries. A forwarded card
 * is unpacked by tapForwardedCard, which picks the payload for its type and hands it to the
 * content handler; the source handler opens where the item came from instead. Pages are built by
 * ScreenMakers from a name with arguments or from a web request, and then go through open to the
 * host's push. Course cards end either in a web page or in the host's switchTag. Payloads come
 * from messages, so missing or mistyped parts are checked for, and a tap that lacks what it needs
 * does nothing.
 */
#include "app/chat/view/ChatCardTaps.h"

#include "app/chat/records/ChatCourse.h"
#include "app/chat/view/ChatMorePanel.h"
#include "app/forwarding/records/TransmitAttachment.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/VeldoUserConfigInfo.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/resource/records/QMFolderParser.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIViewController.h"

namespace {

// Takes a value that isn't an object as well and answers with empty text, so callers can pass a
// nested part without checking it first.
std::string payloadText(const Json &object, const char *key) {
  return object.is_object() ? DictionaryValues::text(object, key) : std::string();
}

// A number of a payload, also written as numeric text; `fallback` when absent.
int64_t payloadNumber(const Json &object, const char *key, int64_t fallback) {
  const Json *value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  // A JSON null counts as absent, so it gives the fallback and not a converted number.
  if (!value || value->is_null()) return fallback;
  return JsonValues::integer(*value);
}

}  // namespace

void ChatCardTaps::open(const std::shared_ptr<UIViewController> &page, bool hideTabBar) const {
  // A maker may answer null when its arguments are not enough, and the tap then ends here.
  if (!page) return;
  // Set before the push, because UIKit reads this property when the page goes onto the stack.
  page->setHidesBottomBarWhenPushed(hideTabBar);
  if (host_.push) host_.push(page);
}

void ChatCardTaps::toggleWebBrowserWithLinkUrl(const std::string &link, const std::string &title, bool hideTabbarFlag) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = 1;
  open(ScreenMakers::make(request), hideTabbarFlag);
}

void ChatCardTaps::toggleWebBrowserWithToolbarType(const std::string &link, const std::optional<std::string> &title,
                                                   int64_t toolbarType) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = toolbarType;
  open(ScreenMakers::make(request));
}

void ChatCardTaps::toggleTopicListWithGroupID(const std::string &groupId) {
  // A topic card without a usable group arrives here with an empty id and opens nothing.
  if (groupId.empty()) return;
  open(ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", groupId}}));
}

// --- Cards ---

void ChatCardTaps::tapForwardedCard(const Json &ext) {
  if (!ext.is_object()) return;
  const auto found = ext.find(TransmitAttachment::kListKey);
  if (found == ext.end() || !found->is_object()) return;
  // An absent type becomes 0 and goes through the same switch as a type that was sent.
  int64_t type = payloadNumber(*found, TransmitAttachment::kTypeKey, 0);
  const char *key = nullptr;
  switch (type) {
    case TransmitAttachment::kTopic:
      key = TransmitAttachment::kTopicKey;
      break;
    case TransmitAttachment::kNote:
      key = TransmitAttachment::kNoteKey;
      break;
    case TransmitAttachment::kNotice:
      key = TransmitAttachment::kNoticeKey;
      break;
    case TransmitAttachment::kNotebook:
      key = TransmitAttachment::kNotebookKey;
      break;
    case TransmitAttachment::kResource:
      key = TransmitAttachment::kResourceKey;
      break;
    case TransmitAttachment::kRegion:
      key = TransmitAttachment::kRegionKey;
      break;
    default:
      // Key and type change together. The content handler ignores types it doesn't list, so
      // passing the original unknown type on would open nothing even with a subject payload found.
      key = TransmitAttachment::kSubjectKey, type = TransmitAttachment::kSubject;
      break;
  }
  const auto payload = found->find(key);
  // A record whose payload is missing or null under the chosen key leaves the tap without effect.
  if (payload != found->end() && !payload->is_null()) didTransmitInfoTapContentWithQuoteInfo(*payload, type);
}

// The payload is the item itself, already taken out of its record. Its fields depend on the type,
// so a payload passed with the wrong type mostly reads as empty text and fallback numbers.
void ChatCardTaps::didTransmitInfoTapContentWithQuoteInfo(const Json &quote, int64_t type) {
  if (!quote.is_object()) return;
  switch (type) {
    case TransmitAttachment::kTopic: {
      const std::string topicId = payloadText(quote, "id");
      // The topic id is the one field required here; a missing group just gives empty names and
      // ids, an empty avatar list and a create time of 0.
      if (topicId.empty()) return;
      const Json group = quote.value(TransmitAttachment::kGroupKey, Json::object());
      // The default above covers an absent group only; a value of another kind comes back as it
      // is, so its kind is checked before it is searched.
      const Json avatars = group.is_object() ? group.value("avatars", Json::array()) : Json::array();
      open(ScreenMakers::make("TopicReplyListViewController",
                              Json{{"topicId", topicId},
                                   {"groupID", payloadText(group, "id")},
                                   {"groupBBSID", payloadText(group, "bbsId")},
                                   {"groupName", payloadText(group, "name")},
                                   {"groupAvatars", avatars.is_array() ? avatars : Json::array()},
                                   {"groupCreatorId", payloadText(group, "creatorId")},
                                   {"groupCreatorName", payloadText(group, "creatorName")},
                                   {"groupCreateTime", payloadNumber(group, "createTime", 0)},
                                   {"isReply", false},
                                   {"needGetUserAuthority", true},
                                   {"isTopTopic", false},
                                   {"canOperateTopicTopState", true},
                                   {"isFromTopicList", true}}));
      return;
    }
    case TransmitAttachment::kNote:
      open(ScreenMakers::make("NoteReplyViewController", Json{{"isAttachment", false},
                                                              {"noteCid", payloadText(quote, "cid")},
                                                              {"uid", payloadText(quote, "creatorId")},
                                                              {"noteBookName", payloadText(quote, "noteBookName")}}));
      return;
    case TransmitAttachment::kSubject: {
      // The fallback of -1 matches neither branch, so a subject without a category opens nothing.
      // Category 1 opens the chapter, with the tab bar kept only when tabBarShowFlag is 1;
      // category 0 opens the subject with the bar hidden.
      const int64_t category = payloadNumber(quote, "category", -1);
      if (category == 1)
        toggleWebBrowserWithLinkUrl(payloadText(quote, "chapterLink"), payloadText(quote, "chapterTitle"),
                                    payloadNumber(quote, "tabBarShowFlag", 0) != 1);
      else if (category == 0)
        toggleWebBrowserWithLinkUrl(payloadText(quote, "subjectLink"), payloadText(quote, "subjectTitle"), true);
      return;
    }
    case TransmitAttachment::kNotice: {
      const auto notice = NoticeInfo::noticeInfoWithAttachment(quote);
      if (!notice) return;
      Json arguments{{"noticeId", notice->noticeId}, {"notice", notice->noticeCard()}};
      // Both the callback and the course it returns may be null; a homework notice then carries an
      // empty classId.
      const auto course = host_.course ? host_.course() : nullptr;
      // The tag selects the toolbar title. With any other tag the argument is left out altogether.
      if (notice->tag == "homework") {
        arguments["classId"] = course ? course->classid : std::string();
        arguments["isHomeWorkNotice"] = true;
        arguments["toolbarTitle"] = kHomeworkTitle;
      } else if (notice->tag == "topicDiscuss") {
        arguments["toolbarTitle"] = ChatMorePanel::kDiscussTitle;
      }
      arguments["isRead"] = notice->isRead;
      arguments["isReply"] = true;
      open(ScreenMakers::make("NoticeReplyListViewController", arguments));
      return;
    }
    case TransmitAttachment::kNotebook: {
      const auto notebook = NoteFileInfo::noteFileInfoWithAttachment(quote);
      if (!notebook) return;
      std::string title = notebook->fileName;
      // The limit counts UTF-16 units: 20 pass unchanged, while 25 become the first 20 plus three
      // dots.
      if (Strings::utf16Length(title) > kNotebookTitleLimit)
        title = Strings::prefixUtf16(title, kNotebookTitleLimit) + "...";
      open(
          ScreenMakers::make("ShareNoteListViewController",
                             Json{{"notebookCid", notebook->fileCid}, {"title", title}, {"type", 1}, {"cellType", 1}}));
      return;
    }
    case TransmitAttachment::kResource: {
      const std::string content = payloadText(quote, "content");
      // The folder text is parsed here just to see that it can be read; the page gets the original
      // text, not the parsed result.
      if (content.empty() || !QMFolderParser::parserFolderInfoInJsonInfo(content)) return;
      open(ScreenMakers::make("ResInShareFolderViewController", Json{{"folderJsonInfo", content}}));
      return;
    }
    case TransmitAttachment::kRegion:
      toggleWebBrowserWithLinkUrl(payloadText(quote, "appUrl"), payloadText(quote, "name"), true);
      return;
    default:
      return;
  }
}

// Topics lead to their group's topic list, notes to their author, subjects and regions to a web
// page. Other types have no source page and fall to the default.
void ChatCardTaps::didTransmitInfoTapSourceWithQuoteInfo(const Json &quote, int64_t type) {
  if (!quote.is_object()) return;
  switch (type) {
    case TransmitAttachment::kTopic:
      toggleTopicListWithGroupID(payloadText(quote.value(TransmitAttachment::kGroupKey, Json::object()), "id"));
      return;
    case TransmitAttachment::kNote: {
      const std::string creator = payloadText(quote, "creatorId");
      // The profile page is told whether the author is the current user by comparing the two ids.
      open(ScreenMakers::make("UserInforViewController",
                              Json{{"userUUID", creator},
                                   {"userName", payloadText(quote, "creatorName")},
                                   {"isSelfInfo", creator == BaseUserConfigInfo::getUserUID()},
                                   {"editBtnHidden", true},
                                   {"quiteBtnHidden", true}}));
      return;
    }
    case TransmitAttachment::kSubject:
      // The category plays no part here: a chapter card opens its chapter from the content handler
      // and the parent subject from this one.
      toggleWebBrowserWithLinkUrl(payloadText(quote, "subjectLink"), payloadText(quote, "subjectTitle"), true);
      return;
    case TransmitAttachment::kRegion:
      toggleWebBrowserWithLinkUrl(payloadText(quote, "appUrl"), payloadText(quote, "name"), true);
      return;
    default:
      return;
  }
}

int64_t ChatCardTaps::courseCardToolbarType(const Json &payload) {
  const int64_t type = payloadNumber(payload, "toolbarType", 1);
  return type == 0 || type == 1 || type == 2 ? type : 1;
}

// An address with a type other than 3 opens a web page. An address with type 3 goes to
// kCourseSheetTag, and no address with type 1 goes to kCourseLinkTag. No address with another type
// does nothing, which includes an absent type, read as 0.
void ChatCardTaps::containControlActionWithAttachment(const Json &attachment) {
  if (!attachment.is_object()) return;
  const auto found = attachment.find(TransmitAttachment::kChatCourseKey);
  if (found == attachment.end() || !found->is_object()) return;
  const Json &payload = *found;
  const int64_t type = payloadNumber(payload, "type", 0);
  const std::string url = payloadText(payload, "url");
  if (!url.empty() && type != 3) {
    // The course pages need the course platform's user id (an id, no secret).
    const std::string link = url + "&uid=" + VeldoUserConfigInfo::getUserUID().value_or("");
    toggleWebBrowserWithToolbarType(link, payloadText(payload, "title"), courseCardToolbarType(payload));
    return;
  }
  if (url.empty() && type != 1) return;
  if (!url.empty() && type != 3) return;
  // Without a courseInfo object the parser is given an empty one, so the host is still called with
  // whatever course that yields.
  const Json courseInfo = payload.value("courseInfo", Json());
  const auto course = courseInfo.is_object() ? ChatCourse::parseWithChatCourseDict(courseInfo)
                                             : ChatCourse::parseWithChatCourseDict(Json::object());
  if (host_.switchTag) host_.switchTag(url.empty() ? kCourseLinkTag : kCourseSheetTag, course);
}
