/*
 * Turns taps on chat rows into actions: a voice plays, a picture opens in a viewer, a link or card
 * opens its screen, a message is sent again. Row events enter through routerEventWithName, which
 * picks a handler by the event's name; cards can also call the delegate methods directly. A
 * handler reads the message model or JSON payload, fills a request record, has ScreenMakers build
 * the screen and pushes it through the host. Playback state is spread over isPlayingAudio_, the
 * shared MessageReadManager and the device manager, so starting, finishing and stopping must keep
 * the three in step. Asynchronous callbacks hold this object weakly, since the screen may be gone
 * when they run.
 */
#include "app/chat/screens/ChatRowTaps.h"

#include <algorithm>
#include <vector>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/screens/ChatSession.h"
#include "app/chat/screens/ChatMorePanel.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/data/MessageReadManager.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/resource/data/records/QMFolderParser.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "app/subscriptions/data/records/ResInShareFolderRequest.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatVoice.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/media/AVAudioSession.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace chat_row_taps_detail {

EMChatManager& kit() { return EaseMob::sharedInstance().chatManager(); }

// A number of a payload, also written as numeric text; `fallback` when absent.
int64_t payloadNumber(const Json& object, const char* key, int64_t fallback) {
  // A payload that is not an object counts as lacking the key, and so does an explicit null:
  // {"category": null} with fallback -1 gives -1.
  const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  if (!value || value->is_null()) return fallback;
  return JsonValues::integer(*value);
}

}  // namespace chat_row_taps_detail

namespace taps_ns = chat_row_taps_detail;

// --- Row events ---

void ChatRowTaps::routerEventWithName(const ChatRowEvent& event) {
  // Each event name relies on its own field of the event (url, message or resendCell), which may
  // be unset, so it is tested here or in the handler. An unknown name does nothing.
  const std::string& name = event.name;
  if (name == chat_events::kTextURLTap) {
    if (!event.url.empty()) chatTextCellUrlPressed(event.url);
  } else if (name == chat_events::kAudioBubbleTap) {
    chatAudioCellBubblePressed(event.message);
  } else if (name == chat_events::kImageBubbleTap) {
    chatImageCellBubblePressed(event.message);
  } else if (name == chat_events::kResendButtonTap) {
    resendFromCell(event.resendCell);
  } else if (name == chat_events::kChatHeadImageTap) {
    if (event.message) openSendersPage(*event.message);
  } else if (name == chat_events::kTransmitTap) {
    // The card lies in the message's extension under kListKey; if either level is not an object,
    // the tap is dropped.
    if (!event.message || !event.message->ext.is_object()) return;
    const auto found = event.message->ext.find(TransmitAttachment::kListKey);
    if (found == event.message->ext.end() || !found->is_object()) return;
    int64_t type = taps_ns::payloadNumber(*found, TransmitAttachment::kTypeKey, 0);
    const char* key = nullptr;
    switch (type) {
      case TransmitAttachment::kTopic: key = TransmitAttachment::kTopicKey; break;
      case TransmitAttachment::kNote: key = TransmitAttachment::kNoteKey; break;
      case TransmitAttachment::kNotice: key = TransmitAttachment::kNoticeKey; break;
      case TransmitAttachment::kNotebook: key = TransmitAttachment::kNotebookKey; break;
      case TransmitAttachment::kResource: key = TransmitAttachment::kResourceKey; break;
      case TransmitAttachment::kRegion: key = TransmitAttachment::kRegionKey; break;
      // An absent or unknown type is treated as a subject. The type is rewritten along with the
      // key, so that the handler's switch takes the case that fits the payload found here.
      default: key = TransmitAttachment::kSubjectKey, type = TransmitAttachment::kSubject; break;
    }
    const auto payload = found->find(key);
    if (payload != found->end() && !payload->is_null()) didTransmitInfoTapContentWithQuoteInfo(*payload, type);
  }
}

void ChatRowTaps::chatTextCellUrlPressed(const std::string& url) {
  toggleWebBrowserWithToolbarType(url, std::nullopt, 1);
}

void ChatRowTaps::resendFromCell(EMChatViewCell* cell) {
  if (!cell) return;
  const auto& model = cell->messageModel();
  if (!model || !model->message) return;
  // The row is looked up by message id at the time of the tap. A message that has left the list is
  // not sent again.
  const auto index = ChatRowList::indexOfMessage(host_.session->rows(), model->messageId());
  if (!index) return;
  // Without a table only the redraw is skipped; the message is still sent again below.
  if (UITableView* table = host_.table()) {
    table->beginUpdates();
    table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)},
                                  UITableViewRowAnimationNone);
    table->endUpdates();
  }
  taps_ns::kit().asyncResendMessage(model->message);
}

void ChatRowTaps::openSendersPage(const MessageModel& model) {
  if (model.messageId().find("hello") != std::string::npos) return;  // a course greeting
  const bool own = model.username == BaseUserConfigInfo::getUserUID();
  UserInforRequest request = UserInforRequest::person(model.username, "");
  request.isSelfInfo = own;
  // Conversation type 0 is the one-to-one chat; the sender's page is told whether it was opened
  // from there.
  request.isFromSingleChat = host_.conversationType == 0;
  auto page = ScreenMakers::make(request);
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  pushVcAndResignFr(page, true);
}

// --- Voice ---

MessageReadManager& ChatRowTaps::messageReadManager() const { return MessageReadManager::defaultManager(); }

// The checks run in a fixed order: the download state, the body type, the acknowledgement, then
// the read manager's decision whether to play. Each of the early returns leaves the device manager
// untouched.
void ChatRowTaps::chatAudioCellBubblePressed(const std::shared_ptr<MessageModel>& model) {
  if (!model || !model->message) return;
  const auto body = model->message->firstBody();
  if (const auto* file = dynamic_cast<const EMFileMessageBody*>(body.get())) {
    const EMAttachmentDownloadStatus status = file->attachmentDownloadStatus();
    // Both states show the hint, but only a failed download is requested again; one still running
    // is left to finish. Nothing plays by itself afterwards, so the user has to tap again.
    if (status == EMAttachmentDownloadFailure || status == EMAttachmentDownloading) {
      host_.hint(NSBundle::mainBundle().localizedStringForKey("message.downloadingAudio"));
      if (status == EMAttachmentDownloadFailure) taps_ns::kit().asyncFetchMessage(model->message);
      return;
    }
  }
  if (model->type != EMMessageBodyTypeVoice) return;
  // The voice is acknowledged before the read manager decides, so this also happens for a tap that
  // starts no playback.
  host_.session->acknowledge({model->message}, true);
  std::weak_ptr<ChatRowTaps> weak = weak_from_this();
  // The manager reports the models whose playing state changed, the previous and the current one.
  // The rows are refreshed if at least one of them is set. The returned flag says whether playback
  // is to start.
  const bool start = messageReadManager().prepareMessageAudioModel(
      model, [weak](const std::shared_ptr<MessageModel>& previous, const std::shared_ptr<MessageModel>& current) {
        auto screen = weak.lock();
        if (!screen || !(previous || current)) return;
        // The voices' rows change in place: a finger on another bubble stays with it.
        if (UITableView* table = screen->host_.table())
          TableRowChanges::applyGrowth(*table, static_cast<int64_t>(screen->host_.session->rows().size()));
      });
  // With nothing to start, only the flag is cleared; neither the sensor nor the player is switched
  // on.
  if (!start) {
    isPlayingAudio_ = false;
    return;
  }
  isPlayingAudio_ = true;
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  // The sensor is on for the length of the playback. The completion below, stopAudioPlaying, or
  // proximitySensorChanged once nothing plays switches it off again.
  device.enableProximitySensor();
  const std::string path = model->chatVoice ? model->chatVoice->localPath() : std::string();
  // The same clean-up runs whether the voice ended or failed. The shared manager is reset even if
  // this object is gone, because its playing model outlives a single chat screen.
  device.asyncPlayingWithPath(path, [weak](const EMErrorPtr&) {
    MessageReadManager::defaultManager().stopMessageAudioModel();
    // The table and the flag are touched on the main queue only. The object is locked inside the
    // block, as it may go away between posting and running.
    DispatchQueue::main().async([weak] {
      auto screen = weak.lock();
      if (!screen) return;
      if (UITableView* table = screen->host_.table())
        TableRowChanges::applyGrowth(*table, static_cast<int64_t>(screen->host_.session->rows().size()));
      screen->isPlayingAudio_ = false;
      EMCDDeviceManager::sharedInstance().disableProximitySensor();
    });
  });
}

void ChatRowTaps::proximitySensorChanged(bool isCloseToUser) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  if (isCloseToUser) {
    session.setCategory(AVAudioSessionCategoryPlayAndRecord);  // the earpiece
  } else {
    session.setCategory(AVAudioSessionCategoryPlayback);  // the loudspeaker
    // If the voice has ended by the time the phone leaves the ear, the sensor has no further use
    // and is switched off here.
    if (!isPlayingAudio_) EMCDDeviceManager::sharedInstance().disableProximitySensor();
  }
  // Activation follows the category change, so the session runs with the category just chosen.
  session.setActive(true);
}

// Stops the device first, then takes the playing model from the read manager to redraw its row.
// With no model returned there is no row to restore, but the player, sensor and flag have been
// reset anyway.
void ChatRowTaps::stopAudioPlaying() {
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  device.stopPlaying();
  device.disableProximitySensor();
  isPlayingAudio_ = false;
  const auto stopped = messageReadManager().stopMessageAudioModel();
  if (!stopped) return;
  std::weak_ptr<ChatRowTaps> weak = weak_from_this();
  // Capturing the stopped model keeps it alive until the block runs, so the pointer comparison
  // below cannot match a new object at a reused address. The index is searched inside the block,
  // because rows may have been added or removed meanwhile.
  DispatchQueue::main().async([weak, stopped] {
    auto screen = weak.lock();
    UITableView* table = screen ? screen->host_.table() : nullptr;
    if (!table) return;
    for (size_t i = 0; i < screen->host_.session->rows().size(); ++i) {
      if (ChatRowList::model(screen->host_.session->rows()[i]) != stopped.get()) continue;
      table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                    UITableViewRowAnimationNone);
      return;
    }
  });
}

// --- Pictures ---

void ChatRowTaps::chatImageCellBubblePressed(const std::shared_ptr<MessageModel>& model) {
  // A model may come without a message; it then skips the body checks, the download and the
  // acknowledgement, and its own localPath is used.
  if (!model) return;
  const auto body = model->message ? model->message->firstBody() : nullptr;
  const auto* pictured = dynamic_cast<const EMThumbnailedMessageBody*>(body.get());
  const bool image = dynamic_cast<const EMImageMessageBody*>(body.get()) != nullptr;
  // A message whose body has no thumbnail is not a picture or film and is ignored.
  if (model->message && !pictured) return;
  // Until the thumbnail is there, a tap only fetches it. Success redraws the row, failure shows a
  // hint, and the viewer needs another tap. The callback is sent to the main queue because it
  // touches the screen.
  if (pictured && pictured->thumbnailDownloadStatus() != EMAttachmentDownloadSuccessed) {
    std::weak_ptr<ChatRowTaps> weak = weak_from_this();
    taps_ns::kit().asyncFetchMessageThumbnail(
        model->message, {},
        [weak](const std::shared_ptr<EMMessage>& fetched, const EMErrorPtr& error) {
          auto screen = weak.lock();
          if (!screen) return;
          if (error) screen->host_.hint(NSBundle::mainBundle().localizedStringForKey("message.thumImageFail"));
          else screen->host_.reloadMessage(fetched);
        },
        &DispatchQueue::main());
    return;
  }
  if (model->message && !image) return;  // a film with its thumbnail
  if (model->message) host_.session->acknowledge({model->message}, true);
  std::string local = model->message ? (pictured ? pictured->localPath() : std::string()) : model->localPath;
  // The remote address wins over the local path, and the result must equal an entry of the
  // session's picture addresses character for character, or no viewer opens.
  const std::string& address = !model->imageRemoteURL.empty() ? model->imageRemoteURL : local;
  if (address.empty()) return;
  const std::vector<std::string>& addresses = host_.session->pictureAddresses();
  const auto found = std::find(addresses.begin(), addresses.end(), address);
  if (found == addresses.end()) return;  // never at a position that is not there
  ImagePreviewRequest request;
  request.arrPreviewImg = addresses;
  // The index counts from zero: for the addresses a, b, c and a tap on b it is 1. The viewer gets
  // the whole list, so this index decides which picture it starts with.
  request.curIndex = found - addresses.begin();
  request.imageUrlType = 6;
  request.deleteHidden = true;
  request.isCanZoom = true;
  auto viewer = ScreenMakers::make(request);
  if (!viewer) return;
  viewer->setHidesBottomBarWhenPushed(true);
  pushVcAndResignFr(viewer, true);
}

// --- Pushes and web pages ---

void ChatRowTaps::pushHidingBar(const std::shared_ptr<UIViewController>& screen) {
  // Callers pass the maker's result straight in, so a request that yields no screen ends here
  // without a push.
  if (!screen) return;
  // UIKit reads this property during the push, so it has to be set beforehand.
  screen->setHidesBottomBarWhenPushed(true);
  host_.push(screen);
}

// The animation flag is not used; the host decides how to push. The input is resigned first, even
// when the screen turns out to be null.
void ChatRowTaps::pushVcAndResignFr(const std::shared_ptr<UIViewController>& screen, bool) {
  host_.resignInput();
  pushHidingBar(screen);
}

// Unlike the toolbar variant, this one lets the caller decide about the bottom bar, which is why
// it does not go through pushHidingBar.
void ChatRowTaps::toggleWebBrowserWithLinkUrl(const std::string& link, const std::string& title,
                                              bool hideTabbarFlag) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = 1;
  auto page = ScreenMakers::make(request);
  if (!page) return;
  page->setHidesBottomBarWhenPushed(hideTabbarFlag);
  host_.push(page);
}

void ChatRowTaps::toggleWebBrowserWithToolbarType(const std::string& link, const std::optional<std::string>& title,
                                                  int64_t toolbarType) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = toolbarType;
  pushHidingBar(ScreenMakers::make(request));
}

void ChatRowTaps::toggleTopicListWithGroupID(const std::string& groupId) {
  if (groupId.empty()) return;
  pushHidingBar(ScreenMakers::make(EnterSectionRequest::byId(groupId)));
}

// --- Cards ---

void ChatRowTaps::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  using taps_ns::payloadNumber;
  // The cases below read members by key, which needs an object; any other JSON opens nothing.
  if (!quote.is_object()) return;
  switch (type) {
    case TransmitAttachment::kTopic: {
      const std::string topicId = DictionaryValues::text(quote, "id");
      if (topicId.empty()) return;
      // The default applies only when the key is absent. A group stored as null or text still
      // comes through as it is, so is_object is asked before the avatars are read.
      const Json group = quote.value(TransmitAttachment::kGroupKey, Json::object());
      const Json avatars = group.is_object() ? group.value("avatars", Json::array()) : Json::array();
      // The card's group as a record: its page starts from it.
      auto record = std::make_shared<GroupInfo>();
      record->groupId = DictionaryValues::text(group, "id");
      record->groupBBSIdStr = DictionaryValues::text(group, "bbsId");
      record->groupName = DictionaryValues::text(group, "name");
      record->createrId = DictionaryValues::text(group, "creatorId");
      record->createrName = DictionaryValues::text(group, "creatorName");
      record->groupCreateTime = payloadNumber(group, "createTime", 0);
      // Entries that are not strings are skipped and the others keep their order.
      if (avatars.is_array())
        for (const Json& avatar : avatars)
          if (avatar.is_string()) record->groupMemberPicArray.push_back(avatar.get<std::string>());
      TopicReplyListRequest page = TopicReplyListRequest::ofList(topicId, record->groupId);
      page.groupBBSID = record->groupBBSIdStr;
      page.groupName = record->groupName;
      page.groupInfo = record;
      page.needGetUserAuthority = true;
      pushHidingBar(ScreenMakers::make(page));
      return;
    }
    case TransmitAttachment::kNote:
      pushHidingBar(ScreenMakers::make(NoteReplyRequest{.noteCid = DictionaryValues::text(quote, "cid"), .uid = DictionaryValues::text(quote, "creatorId"), .isAttachment = false, .noteBookName = DictionaryValues::text(quote, "noteBookName")}));
      return;
    case TransmitAttachment::kSubject: {
      // The default -1 matches neither branch, so a card without a category opens nothing.
      // Category 1 opens the chapter and 0 the subject. For a chapter, tabBarShowFlag 1 keeps the
      // bottom bar (1 != 1 is false, so it is not hidden), while 0 or an absent flag hides it.
      const int64_t category = payloadNumber(quote, "category", -1);
      if (category == 1)
        toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "chapterLink"), DictionaryValues::text(quote, "chapterTitle"),
                                    payloadNumber(quote, "tabBarShowFlag", 0) != 1);
      else if (category == 0)
        toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "subjectLink"), DictionaryValues::text(quote, "subjectTitle"), true);
      return;
    }
    case TransmitAttachment::kNotice: {
      const auto notice = NoticeInfo::noticeInfoWithAttachment(quote);
      if (!notice) return;
      NoticeReplyListRequest page{.noticeId = notice->noticeId, .notice = notice, .isReplyMode = true, .isRead = notice->isRead};
      // The tag adjusts the reply page: homework also carries the class id of the chat's course,
      // or an empty one when there is no course. Other tags keep the request's default title.
      if (notice->tag == "homework") {
        const auto course = host_.course();
        page.classId = course ? course->classid : std::string();
        page.isHomeWorkNotice = true;
        page.toolbarTitle = kHomeworkTitle;
      } else if (notice->tag == "topicDiscuss") {
        page.toolbarTitle = ChatMorePanel::kDiscussTitle;
      }
      pushHidingBar(ScreenMakers::make(page));
      return;
    }
    case TransmitAttachment::kNotebook: {
      const auto notebook = NoteFileInfo::noteFileInfoWithAttachment(quote);
      if (!notebook) return;
      std::string title = notebook->fileName;
      // Length is counted in UTF-16 units, as the platform's strings do. A name of 20 units stays
      // whole; one of 25 is cut to its first 20 plus three dots, 23 in all.
      if (Strings::utf16Length(title) > kNotebookTitleLimit) title = Strings::prefixUtf16(title, kNotebookTitleLimit) + "...";
      pushHidingBar(ScreenMakers::make(ShareNoteListRequest::notebook(notebook->fileCid, title)));
      return;
    }
    case TransmitAttachment::kResource: {
      const std::string content = DictionaryValues::text(quote, "content");
      // The content is JSON text inside the JSON payload. It is parsed here only to make sure that
      // it describes a folder; the page receives the text itself.
      if (content.empty() || !QMFolderParser::parserFolderInfoInJsonInfo(content)) return;
      pushHidingBar(ScreenMakers::make(ResInShareFolderRequest::ofCard(content)));
      return;
    }
    case TransmitAttachment::kRegion:
      toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "appUrl"), DictionaryValues::text(quote, "name"), true);
      return;
    default:
      return;
  }
}

// Opens where a card came from, not what it carries: the group of a topic, the creator of a note.
// Notices, notebooks and resources have no source screen and fall to the default.
void ChatRowTaps::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (!quote.is_object()) return;
  switch (type) {
    case TransmitAttachment::kTopic:
      // An empty group id is caught in toggleTopicListWithGroupID, so no check is needed here.
      toggleTopicListWithGroupID(DictionaryValues::text(quote.value(TransmitAttachment::kGroupKey, Json::object()), "id"));
      return;
    case TransmitAttachment::kNote: {
      const std::string creator = DictionaryValues::text(quote, "creatorId");
      pushHidingBar(ScreenMakers::make(UserInforRequest::person(creator, BaseUserConfigInfo::getUserUID(), "",
                                                                DictionaryValues::text(quote, "creatorName"))));
      return;
    }
    case TransmitAttachment::kSubject:
      // The source of a subject card is the subject itself whatever its category, whereas a tap on
      // the content may open a chapter.
      toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "subjectLink"), DictionaryValues::text(quote, "subjectTitle"), true);
      return;
    case TransmitAttachment::kRegion:
      toggleWebBrowserWithLinkUrl(DictionaryValues::text(quote, "appUrl"), DictionaryValues::text(quote, "name"), true);
      return;
    default:
      return;
  }
}

int64_t ChatRowTaps::courseCardToolbarType(const Json& payload) {
  const int64_t type = taps_ns::payloadNumber(payload, "toolbarType", 1);
  // Only 0, 1 and 2 pass through; a card asking for 5 gets 1.
  return type == 0 || type == 1 || type == 2 ? type : 1;
}

// The url and type of the course payload choose the outcome. A url with any type but 3 opens a web
// page; a url with type 3 runs the course action with kCourseSheetTag; no url with type 1 runs it
// with kCourseLinkTag. Other combinations do nothing.
void ChatRowTaps::containControlActionWithAttachment(const Json& attachment) {
  if (!attachment.is_object()) return;
  const auto found = attachment.find(TransmitAttachment::kChatCourseKey);
  if (found == attachment.end() || !found->is_object()) return;
  const Json& payload = *found;
  const int64_t type = taps_ns::payloadNumber(payload, "type", 0);
  const std::string url = DictionaryValues::text(payload, "url");
  if (!url.empty() && type != 3) {
    // The course pages need the course platform's user id (an id, no secret).
    const std::string link = url + "&uid=" + VeldoUserConfigInfo::getUserUID().value_or("");
    toggleWebBrowserWithToolbarType(link, DictionaryValues::text(payload, "title"), courseCardToolbarType(payload));
    return;
  }
  // Without a url, type 1 is the only one that goes on to the course action.
  if (url.empty() && type != 1) return;
  if (!url.empty() && type != 3) return;
  // When courseInfo is missing or not an object, the course is parsed from an empty object
  // instead.
  const Json courseInfo = payload.value("courseInfo", Json());
  const auto course = courseInfo.is_object() ? ChatCourse::parseWithChatCourseDict(courseInfo)
                                             : ChatCourse::parseWithChatCourseDict(Json::object());
  // At this point an empty url implies type 1 and a filled one type 3, so the url alone is enough
  // to pick the tag.
  host_.courseAction(url.empty() ? kCourseLinkTag : kCourseSheetTag, course);
}

