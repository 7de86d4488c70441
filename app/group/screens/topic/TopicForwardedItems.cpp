/*
 * Turns a tap on a forwarded item into a screen request or web address and hands it to the host's
 * callbacks. The item arrives as JSON, and its type number decides which keys are read. A group's
 * topic takes a longer path through openTopicPage, which also draws on the topic now shown and on
 * the user's rights.
 */
#include "app/group/screens/topic/TopicForwardedItems.h"

#include <algorithm>

#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/subscriptions/data/records/ResInShareFolderRequest.h"
#include "platform/core/DictionaryValues.h"

namespace {

constexpr size_t kTopicForwardedNotebookTitle = 20;

// The first `count` code points of a UTF-8 text.
std::string topicForwardedPrefix(const std::string& text, size_t count) {
  // Steps over whole characters by their lead byte, so a cut never splits one: for "a文b" and a
  // count of 2 the position goes 0, 1, 4 and four bytes are returned. A last character that is
  // broken off can push the position past the end, hence the min below.
  size_t at = 0, seen = 0;
  while (at < text.size() && seen < count) {
    const auto lead = static_cast<unsigned char>(text[at]);
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ++seen;
  }
  return text.substr(0, std::min(at, text.size()));
}

size_t topicForwardedLength(const std::string& text) {
  size_t seen = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so "a文b" counts 3 although it has 5
  // bytes.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++seen;
  return seen;
}

}  // namespace

void TopicForwardedItems::openTopicPage(const std::string& id, const std::shared_ptr<GroupInfo>& group) {
  if (id.empty()) return;
  TopicReplyListRequest request = TopicReplyListRequest::ofList(id, group ? group->groupId : "");
  const std::shared_ptr<TopicInfo> topic = host_.topic();
  if (topic) {
    // The new page is given the creator named in the attachment of the topic shown here, not one
    // from the forwarded item; without an object there, both fields keep their defaults.
    if (const auto subject = topic->defaultAttachmentSubject(); subject && subject->is_object()) {
      request.showUserName = DictionaryValues::text(*subject, "creatorName");
      request.showUserID = DictionaryValues::text(*subject, "creatorId");
    }
  }
  // A shown topic's own rights win, even when they are null; the page's rights serve only while no
  // topic is in.
  request.userAuth = topic ? topic->userAuthority : host_.rights();
  request.groupInfo = group;
  host_.open(TopicReplyListViewController::fromRequest(request));
}

void TopicForwardedItems::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  switch (type) {
    case 1: {
      // Without "att_group" the group's fields are read from an empty object, and the page still
      // opens if the quote has an id.
      const Json group = quote.value("att_group", Json::object());
      auto info = std::make_shared<GroupInfo>();
      info->groupId = DictionaryValues::text(group, "id");
      info->groupBBSIdStr = DictionaryValues::text(group, "bbsId");
      info->groupName = DictionaryValues::text(group, "name");
      info->createrId = DictionaryValues::text(group, "creatorId");
      info->createrName = DictionaryValues::text(group, "creatorName");
      info->groupCreateTime = DictionaryValues::integer(group, "createTime");
      openTopicPage(DictionaryValues::text(quote, "id"), info);
      return;
    }
    case 2:
      host_.open(ScreenMakers::make(NoteReplyRequest{.noteCid = DictionaryValues::text(quote, "cid"), .uid = DictionaryValues::text(quote, "creatorId"), .isAttachment = false, .noteBookName = DictionaryValues::text(quote, "noteBookName")}));
      return;
    case 8: {
      const auto notice = NoticeInfo::noticeInfoWithAttachment(quote);
      // An attachment that yields no notice opens nothing.
      if (!notice) return;
      NoticeReplyListRequest page{.noticeId = notice->noticeId, .notice = notice, .isReplyMode = true, .isRead = notice->isRead};
      // A notice sent to a topic's discussion keeps that page's title.
      if (DictionaryValues::text(quote, "tag") == "topicDiscuss") page.toolbarTitle = TransmitRoutes::kTopicDiscussTitle;
      host_.open(ScreenMakers::make(page));
      return;
    }
    case 10: {
      std::string title = DictionaryValues::text(quote, "fileName");
      if (title.empty()) title = DictionaryValues::text(quote, "name");
      // Exactly 20 characters stay whole; 21 become the first 20 followed by three dots.
      if (topicForwardedLength(title) > kTopicForwardedNotebookTitle)
        title = topicForwardedPrefix(title, kTopicForwardedNotebookTitle) + "...";
      host_.open(ScreenMakers::make(ShareNoteListRequest::notebook(DictionaryValues::text(quote, "cid"), title)));
      return;
    }
    case 11: {
      const std::string folder = DictionaryValues::text(quote, "content");
      if (!folder.empty()) host_.open(ScreenMakers::make(ResInShareFolderRequest::ofCard(folder)));
      return;
    }
    case 16:
      host_.web(DictionaryValues::text(quote, "appUrl"), true);
      return;
    default: {
      // A nonzero category marks the chapter's address as the one to open, and only there can a
      // tabBarShowFlag of 1 keep the tab bar visible.
      if (DictionaryValues::integer(quote, "category") != 0)
        host_.web(DictionaryValues::text(quote, "chapterLink"),
                                    DictionaryValues::integer(quote, "tabBarShowFlag") != 1);
      else
        host_.web(DictionaryValues::text(quote, "subjectLink"), true);
      return;
    }
  }
}

// Covers fewer types than the content tap: a notice, a notebook or a shared folder falls through
// to the subject's address here.
void TopicForwardedItems::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  if (type == 16) {
    host_.web(DictionaryValues::text(quote, "appUrl"), true);
  } else if (type == 2) {
    host_.person(DictionaryValues::text(quote, "creatorId"), DictionaryValues::text(quote, "creatorName"));
  } else if (type == 1) {
    host_.group(DictionaryValues::text(quote.value("att_group", Json::object()), "id"));
  } else {
    host_.web(DictionaryValues::text(quote, "subjectLink"), true);
  }
}
