// The chat screen's taps in rows (links, voice, pictures, cards, avatars, resends)
// and the more panel's cards (notes, resources, discussions, vote and question pages).
#include <algorithm>
#include <chrono>
#include <thread>

#include "app/chat/records/ChatCourse.h"
#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/MessageReadManager.h"
#include "app/chat/view/SimpleChatViewController.h"
#include "app/group/records/TransmitAttachment.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/group/records/ImagePreviewRequest.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteInfo.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/resource/records/QMFolderParser.h"
#include "app/resource/records/QMResInfo.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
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
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace chat_actions_detail {

EMChatManager& kit() { return EaseMob::sharedInstance().chatManager(); }

// Gives empty text when the payload isn't an object, so callers can pass a nested value without
// checking its kind first.
std::string payloadText(const Json& object, const char* key) {
  return object.is_object() ? DictionaryValues::text(object, key) : std::string();
}

// A number of a payload, also written as numeric text; `fallback` when absent.
int64_t payloadNumber(const Json& object, const char* key, int64_t fallback) {
  // A non-object payload is treated like a missing key: the pointer stays null and the fallback is
  // returned. An explicit null in the payload also counts as absent.
  const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  if (!value || value->is_null()) return fallback;
  return JsonValues::integer(*value);
}

// Replaces the first "%@" in the format with the uid, so "/a?u=%@" with "42" becomes "/a?u=42".
// The format must contain that mark: without it find gives npos and replace throws
// std::out_of_range. Later marks are left as they are.
std::string filledUid(const char* format, const std::string& uid) {
  std::string text = format;
  text.replace(text.find("%@"), 2, uid);
  return text;
}

}  // namespace chat_actions_detail

namespace chat_actions_ns = chat_actions_detail;

// --- Row events ---

void SimpleChatViewController::routerEventWithName(const ChatRowEvent& event) {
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
    // The forwarded card travels in the message's extension data, as an object under kListKey that
    // holds a type number and one payload under a key matching that type. If any of these layers
    // is missing or has the wrong shape, the tap does nothing.
    if (!event.message || !event.message->ext.is_object()) return;
    const auto found = event.message->ext.find(TransmitAttachment::kListKey);
    if (found == event.message->ext.end() || !found->is_object()) return;
    int64_t type = chat_actions_ns::payloadNumber(*found, TransmitAttachment::kTypeKey, 0);
    const char* key = nullptr;
    // Picks the key that holds the payload for this type. The type is passed on with the payload,
    // because the receiving method switches on it again.
    switch (type) {
      case TransmitAttachment::kTopic: key = TransmitAttachment::kTopicKey; break;
      case TransmitAttachment::kNote: key = TransmitAttachment::kNoteKey; break;
      case TransmitAttachment::kNotice: key = TransmitAttachment::kNoticeKey; break;
      case TransmitAttachment::kNotebook: key = TransmitAttachment::kNotebookKey; break;
      case TransmitAttachment::kResource: key = TransmitAttachment::kResourceKey; break;
      case TransmitAttachment::kRegion: key = TransmitAttachment::kRegionKey; break;
      // A type without a case, including the 0 used when the number is absent, is handled as a
      // subject. The type is rewritten along with the key, otherwise
      // didTransmitInfoTapContentWithQuoteInfo would fall into its own default and open nothing.
      default: key = TransmitAttachment::kSubjectKey, type = TransmitAttachment::kSubject; break;
    }
    const auto payload = found->find(key);
    if (payload != found->end() && !payload->is_null()) didTransmitInfoTapContentWithQuoteInfo(*payload, type);
  }
}

// Links in text carry no title, so the title is passed as nullopt rather than as an empty string.
void SimpleChatViewController::chatTextCellUrlPressed(const std::string& url) {
  toggleWebBrowserWithToolbarType(url, std::nullopt, 1);
}

// Finds the row by message id instead of trusting the cell's position, since cells are reused and
// rows can move. If the message is no longer among the rows, nothing is reloaded or resent.
void SimpleChatViewController::resendFromCell(EMChatViewCell* cell) {
  if (!cell) return;
  const auto& model = cell->messageModel();
  if (!model || !model->message) return;
  const auto index = ChatRowList::indexOfMessage(session_->rows(), model->messageId());
  if (!index) return;
  tableView_->beginUpdates();
  // The row number is the index in the session's rows, in section 0. Rows and table must therefore
  // match one to one, as they also must in stopAudioPlaying.
  tableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)},
                                     UITableViewRowAnimationNone);
  tableView_->endUpdates();
  chat_actions_ns::kit().asyncResendMessage(model->message);
}

void SimpleChatViewController::openSendersPage(const MessageModel& model) {
  if (model.messageId().find("hello") != std::string::npos) return;  // a course greeting
  // Compares the sender with the signed-in user, so that tapping one's own avatar opens the page
  // marked as the user's own.
  const bool own = model.username == BaseUserConfigInfo::getUserUID();
  auto page = ScreenMakers::make("UserInforViewController", Json{{"userUUID", model.username},
                                                               {"isSelfInfo", own},
                                                               {"editBtnHidden", true},
                                                               {"quiteBtnHidden", true},
                                                               {"isFromSingleChat", conversationType_ == 0}});
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  pushVcAndResignFr(page, true);
}

// --- Voice ---

MessageReadManager& SimpleChatViewController::messageReadManager() const { return MessageReadManager::defaultManager(); }

// Plays a voice row in steps: check the download, acknowledge the message, let the read manager
// decide whether to start, then play with the proximity sensor on. The completion handler undoes
// the playing state on the main queue.
void SimpleChatViewController::chatAudioCellBubblePressed(const std::shared_ptr<MessageModel>& model) {
  if (!model || !model->message) return;
  const auto body = model->message->firstBody();
  if (const auto* file = dynamic_cast<const EMFileMessageBody*>(body.get())) {
    const EMAttachmentDownloadStatus status = file->attachmentDownloadStatus();
    // Without a finished file there is nothing to play, so both states show the hint and end the
    // tap. Only a failed download is fetched again; one still running is left to finish.
    if (status == EMAttachmentDownloadFailure || status == EMAttachmentDownloading) {
      showHint(*this, NSBundle::mainBundle().localizedStringForKey("message.downloadingAudio"));
      if (status == EMAttachmentDownloadFailure) chat_actions_ns::kit().asyncFetchMessage(model->message);
      return;
    }
  }
  // The download check above applies to every file body, but acknowledging and playing are for
  // voice messages only.
  if (model->type != EMMessageBodyTypeVoice) return;
  // Sent before the read manager answers, so the acknowledgement goes out even when this tap
  // doesn't start playback.
  session_->acknowledge({model->message}, true);
  // The callbacks can run after the screen is gone. Holding it weakly keeps them from extending
  // its life, and each one locks it before use.
  std::weak_ptr<SimpleChatViewController> weak = self();
  const bool start = messageReadManager().prepareMessageAudioModel(
      model, [weak](const std::shared_ptr<MessageModel>& previous, const std::shared_ptr<MessageModel>& current) {
        auto screen = weak.lock();
        if (screen && (previous || current)) screen->tableView_->reloadData();
      });
  // A false answer means this tap must not start playback, so the flag is cleared and neither the
  // sensor nor the player is touched.
  if (!start) {
    isPlayingAudio_ = false;
    return;
  }
  // Set before the sensor is enabled, because proximitySensorChanged reads this flag to decide
  // whether the sensor may be switched off.
  isPlayingAudio_ = true;
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  device.enableProximitySensor();
  const std::string path = model->chatVoice ? model->chatVoice->localPath() : std::string();
  device.asyncPlayingWithPath(path, [weak](const EMErrorPtr&) {
    // Runs whether or not the screen still exists, since the manager is shared and would otherwise
    // keep treating the message as the one being played.
    MessageReadManager::defaultManager().stopMessageAudioModel();
    // The table may only be touched on the main thread, so the rest of the cleanup is moved there,
    // whichever thread the player reports from.
    DispatchQueue::main().async([weak] {
      auto screen = weak.lock();
      if (!screen) return;
      screen->tableView_->reloadData();
      screen->isPlayingAudio_ = false;
      EMCDDeviceManager::sharedInstance().disableProximitySensor();
    });
  });
}

void SimpleChatViewController::proximitySensorChanged(bool isCloseToUser) {
  AVAudioSession& session = AVAudioSession::sharedInstance();
  if (isCloseToUser) {
    session.setCategory(AVAudioSessionCategoryPlayAndRecord);  // the earpiece
  } else {
    session.setCategory(AVAudioSessionCategoryPlayback);  // the loudspeaker
    // While a message plays the sensor stays on, so that bringing the phone back to the ear is
    // still noticed. Once playback is over, moving the phone away is the moment to turn it off.
    if (!isPlayingAudio_) EMCDDeviceManager::sharedInstance().disableProximitySensor();
  }
  // Activated after the category is chosen, so the session becomes active with the new route.
  session.setActive(true);
}

// Stops the device first and then asks the manager which model was playing. That model's row is
// redrawn later on the main queue; if nothing was playing, no redraw is queued.
void SimpleChatViewController::stopAudioPlaying() {
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  device.stopPlaying();
  device.disableProximitySensor();
  isPlayingAudio_ = false;
  const auto stopped = messageReadManager().stopMessageAudioModel();
  if (!stopped) return;
  std::weak_ptr<SimpleChatViewController> weak = self();
  // The model is captured by shared pointer, so it stays alive and its address remains valid for
  // the comparison below.
  DispatchQueue::main().async([weak, stopped] {
    auto screen = weak.lock();
    if (!screen || !screen->tableView_) return;
    // The row is looked up when the block runs, not when it is queued, because rows may have been
    // added or removed in between.
    for (size_t i = 0; i < screen->session_->rows().size(); ++i) {
      // Matches by object identity, not by message id. Since stopped is not null here, a row
      // without a model can't match.
      if (ChatRowList::model(screen->session_->rows()[i]) != stopped.get()) continue;
      screen->tableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                                 UITableViewRowAnimationNone);
      return;
    }
  });
}

// --- Pictures ---

void SimpleChatViewController::chatImageCellBubblePressed(const std::shared_ptr<MessageModel>& model) {
  // Handles two kinds of model: one with a message, whose body decides what happens, and one
  // without a message, which is shown straight from its own localPath or remote address.
  if (!model) return;
  const auto body = model->message ? model->message->firstBody() : nullptr;
  const auto* pictured = dynamic_cast<const EMThumbnailedMessageBody*>(body.get());
  const bool image = dynamic_cast<const EMImageMessageBody*>(body.get()) != nullptr;
  // A message whose body has no thumbnail can't be previewed. The check is skipped for a model
  // without a message, where pictured is null as a matter of course.
  if (model->message && !pictured) return;
  // With the thumbnail not yet loaded, the tap only fetches it and redraws the row; the viewer
  // doesn't open by itself afterwards, so the user has to tap again.
  if (pictured && pictured->thumbnailDownloadStatus() != EMAttachmentDownloadSuccessed) {
    std::weak_ptr<SimpleChatViewController> weak = self();
    chat_actions_ns::kit().asyncFetchMessageThumbnail(
        model->message, {},
        [weak](const std::shared_ptr<EMMessage>& fetched, const EMErrorPtr& error) {
          auto screen = weak.lock();
          if (!screen) return;
          if (error) showHint(*screen, NSBundle::mainBundle().localizedStringForKey("message.thumImageFail"));
          else screen->reloadTableViewDataWithMessage(fetched);
        },
        &DispatchQueue::main());
    return;
  }
  if (model->message && !image) return;  // a film with its thumbnail
  if (model->message) session_->acknowledge({model->message}, true);
  std::string local = model->message ? (pictured ? pictured->localPath() : std::string()) : model->localPath;
  // The remote address wins over the local file. With a remote URL "r" and a local path "p" the
  // result is "r"; with an empty remote URL it is "p". Both strings outlive the reference, so
  // nothing is copied.
  const std::string& address = !model->imageRemoteURL.empty() ? model->imageRemoteURL : local;
  if (address.empty()) return;
  // The two iterators come from separate calls, so pictureAddresses() has to return a reference to
  // the same list. If it returned copies, neither this search nor the index computed below would
  // be valid.
  const auto found = std::find(session_->pictureAddresses().begin(), session_->pictureAddresses().end(), address);
  if (found == session_->pictureAddresses().end()) return;  // never at a position that is not there
  ImagePreviewRequest request;
  request.arrPreviewImg = session_->pictureAddresses();
  // A zero-based position in the full list: if the tapped picture is the third of five, this is 2,
  // and the viewer gets all five so the user can page through them.
  request.curIndex = found - session_->pictureAddresses().begin();
  request.imageUrlType = 6;
  request.deleteHidden = true;
  request.isCanZoom = true;
  auto viewer = ScreenMakers::make(request);
  if (!viewer) return;
  viewer->setHidesBottomBarWhenPushed(true);
  pushVcAndResignFr(viewer, true);
}

// --- Pushes and web pages ---

void SimpleChatViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  // Accepts null, so callers can pass the result of ScreenMakers::make directly; a page that
  // couldn't be made is simply not opened. Nothing is pushed either when the chat isn't inside a
  // navigation controller.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, animated);
}

// Drops the keyboard before the push. The second argument is unnamed and ignored: the push is
// animated whatever the caller passes.
void SimpleChatViewController::pushVcAndResignFr(const std::shared_ptr<UIViewController>& screen, bool) {
  if (chatToolBar_) chatToolBar_->inputTextView().resignFirstResponder();
  customPushViewController(screen, true);
}

void SimpleChatViewController::toggleWebBrowserWithLinkUrl(const std::string& link, const std::string& title,
                                                           bool hideTabbarFlag) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = 1;
  auto page = ScreenMakers::make(request);
  if (!page) return;
  // Pushes by itself instead of through customPushViewController, which would always hide the
  // bottom bar; here the caller decides.
  page->setHidesBottomBarWhenPushed(hideTabbarFlag);
  if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

// Unlike toggleWebBrowserWithLinkUrl, this lets the caller choose the toolbar and leave the title
// out, and it always hides the bottom bar.
void SimpleChatViewController::toggleWebBrowserWithToolbarType(const std::string& link,
                                                               const std::optional<std::string>& title,
                                                               int64_t toolbarType) {
  WebAppPageRequest request;
  request.link = link;
  request.title = title;
  request.toolbarType = toolbarType;
  customPushViewController(ScreenMakers::make(request), true);
}

void SimpleChatViewController::toggleTopicListWithGroupID(const std::string& groupId) {
  // A card without a group id gives empty text, and the tap then does nothing.
  if (groupId.empty()) return;
  customPushViewController(ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", groupId}}), true);
}

// --- Cards ---

void SimpleChatViewController::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  using chat_actions_ns::payloadNumber;
  using chat_actions_ns::payloadText;
  // Opens the page for a card's content. Each case reads its own fields from the payload, and
  // those whose page can't work without an id or a parsed record return early when it is missing.
  if (!quote.is_object()) return;
  switch (type) {
    case TransmitAttachment::kTopic: {
      const std::string topicId = payloadText(quote, "id");
      if (topicId.empty()) return;
      // value() uses its default only when the key is absent, so a group stored as null or text
      // gets through. The payload helpers then yield empty text and 0 for it, and the avatars
      // become an empty list.
      const Json group = quote.value(TransmitAttachment::kGroupKey, Json::object());
      const Json avatars = group.is_object() ? group.value("avatars", Json::array()) : Json::array();
      customPushViewController(
          ScreenMakers::make("TopicReplyListViewController",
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
                                  {"isFromTopicList", true}}),
          true);
      return;
    }
    case TransmitAttachment::kNote:
      customPushViewController(ScreenMakers::make("NoteReplyViewController",
                                                  Json{{"isAttachment", false},
                                                       {"noteCid", payloadText(quote, "cid")},
                                                       {"uid", payloadText(quote, "creatorId")},
                                                       {"noteBookName", payloadText(quote, "noteBookName")}}),
                               true);
      return;
    case TransmitAttachment::kSubject: {
      // The fallback of -1 matches neither branch, so a subject card without a category opens
      // nothing. Category 1 opens the chapter link and 0 the subject link.
      const int64_t category = payloadNumber(quote, "category", -1);
      // The last argument says whether to hide the bottom bar. A tabBarShowFlag of 1 gives false
      // and the bar stays; 0, another number or a missing flag gives true and hides it.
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
      // The tag chooses the page's variant. A homework notice also gets the class id, which is
      // empty when this chat has no course; a notice with neither tag gets no toolbarTitle.
      if (notice->tag == "homework") {
        arguments["classId"] = chatCourse_ ? chatCourse_->classid : std::string();
        arguments["isHomeWorkNotice"] = true;
        arguments["toolbarTitle"] = kHomeworkTitle;
      } else if (notice->tag == "topicDiscuss") {
        arguments["toolbarTitle"] = kDiscussTitle;
      }
      arguments["isRead"] = notice->isRead;
      arguments["isReply"] = true;
      customPushViewController(ScreenMakers::make("NoticeReplyListViewController", arguments), true);
      return;
    }
    case TransmitAttachment::kNotebook: {
      const auto notebook = NoteFileInfo::noteFileInfoWithAttachment(quote);
      if (!notebook) return;
      std::string title = notebook->fileName;
      // Counts and cuts in UTF-16 units, not bytes. A title exactly at kNotebookTitleLimit stays
      // whole; one unit more and it is cut to the limit, with three dots added beyond it.
      if (Strings::utf16Length(title) > kNotebookTitleLimit) title = Strings::prefixUtf16(title, kNotebookTitleLimit) + "...";
      customPushViewController(ScreenMakers::make("ShareNoteListViewController", Json{{"notebookCid", notebook->fileCid},
                                                                                     {"title", title},
                                                                                     {"type", 1},
                                                                                     {"cellType", 1}}),
                               true);
      return;
    }
    case TransmitAttachment::kResource: {
      const std::string content = payloadText(quote, "content");
      // Parsing serves only as a check here: its result is dropped, and the folder page receives
      // the original text.
      if (content.empty() || !QMFolderParser::parserFolderInfoInJsonInfo(content)) return;
      customPushViewController(ScreenMakers::make("ResInShareFolderViewController", Json{{"folderJsonInfo", content}}),
                               true);
      return;
    }
    case TransmitAttachment::kRegion:
      toggleWebBrowserWithLinkUrl(payloadText(quote, "appUrl"), payloadText(quote, "name"), true);
      return;
    default:
      return;
  }
}

// Handles a tap on where a card came from, not on its content: a topic leads to its group, a note
// to its creator's page. Notice, notebook and resource cards have no case, so such a tap does
// nothing.
void SimpleChatViewController::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  using chat_actions_ns::payloadText;
  if (!quote.is_object()) return;
  switch (type) {
    case TransmitAttachment::kTopic:
      // If the group is absent or not an object, the id comes out empty and
      // toggleTopicListWithGroupID returns without opening anything.
      toggleTopicListWithGroupID(payloadText(quote.value(TransmitAttachment::kGroupKey, Json::object()), "id"));
      return;
    case TransmitAttachment::kNote: {
      const std::string creator = payloadText(quote, "creatorId");
      customPushViewController(
          ScreenMakers::make("UserInforViewController", Json{{"userUUID", creator},
                                                            {"userName", payloadText(quote, "creatorName")},
                                                            {"isSelfInfo", creator == BaseUserConfigInfo::getUserUID()},
                                                            {"editBtnHidden", true},
                                                            {"quiteBtnHidden", true}}),
          true);
      return;
    }
    case TransmitAttachment::kSubject:
      // Opens the subject page whatever the category, whereas the content tap opens the chapter
      // for category 1.
      toggleWebBrowserWithLinkUrl(payloadText(quote, "subjectLink"), payloadText(quote, "subjectTitle"), true);
      return;
    case TransmitAttachment::kRegion:
      toggleWebBrowserWithLinkUrl(payloadText(quote, "appUrl"), payloadText(quote, "name"), true);
      return;
    default:
      return;
  }
}

// Lets only 0, 1 and 2 through. A missing toolbarType gives 1 by the fallback, and something like
// 5 or -1 is turned into 1 as well.
int64_t SimpleChatViewController::courseCardToolbarType(const Json& payload) {
  const int64_t type = chat_actions_ns::payloadNumber(payload, "toolbarType", 1);
  return type == 0 || type == 1 || type == 2 ? type : 1;
}

// Routes a course card by its url and type. With a url, type 3 opens the course sheet and the
// other types open a web page. Without a url, only type 1 does anything: it opens the course link
// attachment.
void SimpleChatViewController::containControlActionWithAttachment(const Json& attachment) {
  if (!attachment.is_object()) return;
  const auto found = attachment.find(TransmitAttachment::kChatCourseKey);
  if (found == attachment.end() || !found->is_object()) return;
  const Json& payload = *found;
  const int64_t type = chat_actions_ns::payloadNumber(payload, "type", 0);
  const std::string url = chat_actions_ns::payloadText(payload, "url");
  if (!url.empty() && type != 3) {
    // The course pages need the course platform's user id (an id, no secret).
    const std::string link = url + "&uid=" + VeldoUserConfigInfo::getUserUID().value_or("");
    toggleWebBrowserWithToolbarType(link, chat_actions_ns::payloadText(payload, "title"), courseCardToolbarType(payload));
    return;
  }
  if (url.empty() && type != 1) return;
  if (!url.empty() && type != 3) return;
  const Json courseInfo = payload.value("courseInfo", Json());
  // A missing or malformed courseInfo is replaced by an empty object, so the parser is always
  // given an object to read.
  const auto course = courseInfo.is_object() ? ChatCourse::parseWithChatCourseDict(courseInfo)
                                             : ChatCourse::parseWithChatCourseDict(Json::object());
  // At this point an empty url means type 1 and a filled one means type 3, so the url alone is
  // enough to pick the tag.
  switchAttachmentTag(url.empty() ? kCourseLinkTag : kCourseSheetTag, course);
}

// --- The more panel's cards ---

void SimpleChatViewController::sendAttachments(const Json& attachments) {
  // Anything other than an array is treated as an empty list. The items are handed to the session
  // with kCardInterval, and the screen refreshes its messages from the callback if it still
  // exists.
  const Json items = attachments.is_array() ? attachments : Json::array();
  std::weak_ptr<SimpleChatViewController> weak = self();
  session_->sendCards(items, kCardInterval, [weak] {
    if (auto screen = weak.lock()) screen->loadMoreMessages();
  });
}

void SimpleChatViewController::moreViewNoteAction(DXChatBarMoreView&) {
  keyBoardHidden();
  NoteSelectionRequest request;
  request.topBarTitle = kNotesTitle;
  request.isSelectedModel = true;
  // The request holds the chat weakly, so an open picker doesn't keep the chat screen alive. The
  // other panel requests do the same.
  request.delegate = std::weak_ptr<NewNoteListViewControllerDelegate>(self());
  customPushViewController(ScreenMakers::make(request), true);
}

void SimpleChatViewController::moreViewCollectionAction(DXChatBarMoreView&) {
  keyBoardHidden();
  ResSelectRequest request;
  request.delegate = std::weak_ptr<ResMainSelectDelegate>(self());
  customPushViewController(ScreenMakers::make(request), true);
}

void SimpleChatViewController::moreViewDiscussAction(DXChatBarMoreView&) {
  keyBoardHidden();
  NoticeComposerRequest request;
  request.toolbarTitle = kDiscussTitle;
  request.chatId = chatter_;
  // Passes plain ids, while the web pages opened for votes and questions get the same people as
  // objects from getChatOccupants.
  request.uids = getChatOccupants4Notice();
  request.delegate = std::weak_ptr<SendNotificationViewControllerDelegate>(self());
  customPushViewController(ScreenMakers::make(request), true);
}

void SimpleChatViewController::moreViewVoteAction(DXChatBarMoreView&) {
  keyBoardHidden();
  toggleWebAppViewControllerWithTitle(
      kVoteTitle, ServiceHosts::scoreHost() + chat_actions_ns::filledUid(kVotePath, BaseUserConfigInfo::getUserUID()));
}

void SimpleChatViewController::moreViewAqAction(DXChatBarMoreView&) {
  keyBoardHidden();
  toggleWebAppViewControllerWithTitle(
      kQuestionTitle,
      ServiceHosts::scoreHost() + chat_actions_ns::filledUid(kQuestionPath, BaseUserConfigInfo::getUserUID()));
}

Json SimpleChatViewController::webAppPostValues() const {
  // "general" is 1 in a course chat and 0 elsewhere, and courseInfo is added only in the first
  // case, so a reader must not expect that key when general is 0.
  Json data{{"uids", getChatOccupants()}, {"chatid", chatter_}, {"general", chatCourse_ ? 1 : 0}};
  if (chatCourse_) data["courseInfo"] = ChatCourse::chatCourseObjByChatCourse(*chatCourse_);
  // The values are dumped to text and sent as a single "data" field. The receiver gets a string
  // holding JSON, not a nested object, and has to parse it.
  return Json{{"data", data.dump()}};
}

void SimpleChatViewController::toggleWebAppViewControllerWithTitle(const std::string& title, const std::string& url) {
  WebAppPageRequest request;
  request.link = url;
  request.title = title;
  request.toolbarType = 1;
  // Sent form-encoded, so a course name with "&", "=" or "+" arrives whole.
  request.postValues = webAppPostValues();
  customPushViewController(ScreenMakers::make(request), true);
}

// Lists the people in the chat. A group (type 1) gives its occupants, or nothing while chatGroup_
// is unset. A one-to-one chat (type 0) gives the partner followed by the user. Another type gives
// an empty list.
std::vector<std::string> SimpleChatViewController::getChatOccupants4Notice() const {
  std::vector<std::string> ids;
  if (conversationType_ == 1) {
    if (chatGroup_) ids = chatGroup_->occupants();
  } else if (conversationType_ == 0) {
    if (!chatter_.empty()) ids.push_back(chatter_);
    ids.push_back(BaseUserConfigInfo::getUserUID());
  }
  return ids;
}

// Wraps each id in an object, so the ids "a" and "b" become [{"uid":"a"},{"uid":"b"}]. With no
// occupants the result is an empty array, not null.
Json SimpleChatViewController::getChatOccupants() const {
  Json entries = Json::array();
  for (const std::string& id : getChatOccupants4Notice()) entries.push_back(Json{{"uid", id}});
  return entries;
}

void SimpleChatViewController::popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) {
  // Exactly kMaxPickedCards is still accepted. Above that nothing is sent, not even the first few,
  // and the return comes before the pop, so the picker stays open for a smaller choice.
  if (picked.size() > kMaxPickedCards) {
    showHint(*this, kTooManyNotes);
    return;
  }
  Json items = Json::array();
  for (const NotePickerItem& item : picked) {
    // An item holding both a notebook and a note is sent as the notebook. A note that can't be
    // turned into an attachment is left out without stopping the others.
    if (item.notebook) {
      items.push_back(NoteFileInfo::attachmentWithNoteFileInfo(*item.notebook));
    } else if (item.note) {
      if (auto attachment = NewNoteTool::noteAttachmentWithNoteInfo(*item.note)) items.push_back(*attachment);
    }
  }
  sendAttachments(items);
  // Pops to this screen rather than by one level, so every page the picker opened above the chat
  // is closed at once.
  if (auto* navigation = navigationController()) navigation->popToViewController(this, true);
}

void SimpleChatViewController::didTriggerSelectConfirmEventWithArrData(const std::vector<std::shared_ptr<QMResInfo>>& list) {
  if (list.size() > kMaxPickedCards) {
    showHint(*this, kTooManyResources);
    return;
  }
  Json items = Json::array();
  for (const auto& resource : list) {
    if (!resource) continue;
    // Resources with this category id are wrapped directly with their JSON content, and skipped if
    // it is empty. The others go through resourceSource, and only the first record built from it
    // is sent.
    if (resource->cateIdStr == "100000017") {
      if (!resource->resJsonContent.empty())
        items.push_back(TransmitAttachment::record(TransmitAttachment::kResource,
                                                   Json{{"content", resource->resJsonContent}}));
      continue;
    }
    if (auto first = TransmitAttachment::firstRecord(
            TransmitAttachment::resourceSource(resource->cateIdStr, resource->resJsonContent)))
      items.push_back(*first);
  }
  sendAttachments(items);
}

void SimpleChatViewController::didPublishWithNotice(const std::shared_ptr<NoticeInfo>& notice) {
  if (!notice) return;
  // Must be set before forwardedItems() builds the cards. It is the same tag that a notice card's
  // tap checks to show the discussion title. The notice is shared, so its other holders see the
  // change too.
  notice->tag = "topicDiscuss";
  const Json items = notice->forwardedItems();
  // Only the first forwarded item is sent, wrapped in an array because sendAttachments treats a
  // bare object as an empty list.
  sendAttachments(items.is_array() && !items.empty() ? Json::array({items.front()}) : Json::array());
}
