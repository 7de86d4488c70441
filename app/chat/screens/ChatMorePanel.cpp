/*
 * Answers taps on the panel's items and turns what the pickers return into cards. An item first
 * hides the keyboard, then calls the photo helper or fills a request and pushes the screen made
 * from it. Picker screens get the panel as a weak delegate, so it must be owned by a shared_ptr
 * and does not live on through them. Their answers become one JSON array for host_.sendCards,
 * which is called without a test and so must be set by the host.
 */
#include "app/chat/screens/ChatMorePanel.h"

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/screens/ChatPhotoPicking.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/kits/chat/EMGroup.h"

namespace {

// Fills the first "%@" only: uid "42" makes "uid=%@&appType=1" into "uid=42&appType=1". The format
// must contain the mark, since replace throws when find comes back with npos.
std::string filledUid(const char* format, const std::string& uid) {
  std::string text = format;
  text.replace(text.find("%@"), 2, uid);
  return text;
}

}  // namespace

void ChatMorePanel::hideKeyboard() const {
  if (host_.hideKeyboard) host_.hideKeyboard();
}

void ChatMorePanel::push(const std::shared_ptr<UIViewController>& screen) const {
  if (host_.push) host_.push(screen);
}

void ChatMorePanel::moreViewTakePicAction(DXChatBarMoreView&) {
  hideKeyboard();
  if (host_.photos) host_.photos->takePicture();
}

void ChatMorePanel::moreViewPhotoAction(DXChatBarMoreView&) {
  hideKeyboard();
  // 1 selects the album; takePicture goes through the camera permission first.
  if (host_.photos) host_.photos->selectPhotos(1);
}

void ChatMorePanel::moreViewNoteAction(DXChatBarMoreView&) {
  hideKeyboard();
  NoteSelectionRequest request;
  request.topBarTitle = kNotesTitle;
  request.isSelectedModel = true;
  request.delegate = std::weak_ptr<NewNoteListViewControllerDelegate>(shared_from_this());
  push(ScreenMakers::make(request));
}

void ChatMorePanel::moreViewCollectionAction(DXChatBarMoreView&) {
  hideKeyboard();
  ResSelectRequest request;
  request.delegate = std::weak_ptr<ResMainSelectDelegate>(shared_from_this());
  push(ScreenMakers::make(request));
}

void ChatMorePanel::moreViewDiscussAction(DXChatBarMoreView&) {
  hideKeyboard();
  NoticeComposerRequest request;
  request.toolbarTitle = kDiscussTitle;
  request.chatId = host_.chatter;
  request.uids = getChatOccupants4Notice();
  request.delegate = std::weak_ptr<SendNotificationViewControllerDelegate>(shared_from_this());
  push(ScreenMakers::make(request));
}

void ChatMorePanel::moreViewVoteAction(DXChatBarMoreView&) {
  hideKeyboard();
  toggleWebAppViewControllerWithTitle(kVoteTitle,
                                      ServiceHosts::scoreHost() + filledUid(kVotePath, BaseUserConfigInfo::getUserUID()));
}

void ChatMorePanel::moreViewAqAction(DXChatBarMoreView&) {
  hideKeyboard();
  toggleWebAppViewControllerWithTitle(
      kQuestionTitle, ServiceHosts::scoreHost() + filledUid(kQuestionPath, BaseUserConfigInfo::getUserUID()));
}

Json ChatMorePanel::webAppPostValues() const {
  // Asked once, so "general" and "courseInfo" describe the same course even if the host's answer
  // changes.
  const auto course = host_.course ? host_.course() : nullptr;
  Json data{{"uids", getChatOccupants()}, {"chatid", host_.chatter}, {"general", course ? 1 : 0}};
  if (course) data["courseInfo"] = ChatCourse::chatCourseObjByChatCourse(*course);
  // The inner object is dumped to text, so the form has a single field, "data", whose value the
  // page must parse as JSON.
  return Json{{"data", data.dump()}};
}

void ChatMorePanel::toggleWebAppViewControllerWithTitle(const std::string& title, const std::string& url) {
  WebAppPageRequest request;
  request.link = url;
  request.title = title;
  request.toolbarType = 1;
  // Sent form-encoded, so a course name with "&", "=" or "+" arrives whole.
  request.postValues = webAppPostValues();
  push(ScreenMakers::make(request));
}

// Type 1 lists the group's occupants, type 0 the partner followed by the user. Another type, or a
// group that is not at hand, gives an empty list.
std::vector<std::string> ChatMorePanel::getChatOccupants4Notice() const {
  std::vector<std::string> ids;
  if (host_.conversationType == 1) {
    if (const auto group = host_.group ? host_.group() : nullptr) ids = group->occupants();
  } else if (host_.conversationType == 0) {
    if (!host_.chatter.empty()) ids.push_back(host_.chatter);
    ids.push_back(BaseUserConfigInfo::getUserUID());
  }
  return ids;
}

Json ChatMorePanel::getChatOccupants() const {
  Json entries = Json::array();
  for (const std::string& id : getChatOccupants4Notice()) entries.push_back(Json{{"uid", id}});
  return entries;
}

void ChatMorePanel::popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) {
  // Checked before anything is built: six picks pass, seven bring the hint, send nothing and leave
  // the picker in place because backToChat is not reached.
  if (picked.size() > kMaxPickedCards) {
    if (host_.hint) host_.hint(kTooManyNotes);
    return;
  }
  Json items = Json::array();
  for (const NotePickerItem& item : picked) {
    // A notebook wins over a note when an item has both. Items with neither, and notes that yield
    // no attachment, are dropped, so there can be fewer cards than picks.
    if (item.notebook) {
      items.push_back(NoteFileInfo::attachmentWithNoteFileInfo(*item.notebook));
    } else if (item.note) {
      if (auto attachment = NewNoteTool::noteAttachmentWithNoteInfo(*item.note)) items.push_back(*attachment);
    }
  }
  host_.sendCards(items);
  if (host_.backToChat) host_.backToChat();
}

void ChatMorePanel::didTriggerSelectConfirmEventWithArrData(const std::vector<std::shared_ptr<QMResInfo>>& list) {
  if (list.size() > kMaxPickedCards) {
    if (host_.hint) host_.hint(kTooManyResources);
    return;
  }
  Json items = Json::array();
  for (const auto& resource : list) {
    if (!resource) continue;
    // This category bypasses resourceSource: its stored JSON is wrapped under "content", or
    // dropped when empty. The continue keeps it from adding a second card below.
    if (resource->cateIdStr == "100000017") {
      if (!resource->resJsonContent.empty())
        items.push_back(
            TransmitAttachment::record(TransmitAttachment::kResource, Json{{"content", resource->resJsonContent}}));
      continue;
    }
    // Takes the first record alone, so a resource adds at most one card.
    if (auto first = TransmitAttachment::firstRecord(
            TransmitAttachment::resourceSource(resource->cateIdStr, resource->resJsonContent)))
      items.push_back(*first);
  }
  host_.sendCards(items);
}

void ChatMorePanel::didPublishWithNotice(const std::shared_ptr<NoticeInfo>& notice) {
  if (!notice) return;
  // Written into the shared notice itself, so other holders of it see the tag too.
  notice->tag = "topicDiscuss";
  const Json items = notice->forwardedItems();
  // Just the first item goes out. Anything other than a filled array becomes an empty one, which
  // is still passed to sendCards.
  host_.sendCards(items.is_array() && !items.empty() ? Json::array({items.front()}) : Json::array());
}
