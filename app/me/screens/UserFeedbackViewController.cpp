/*
 * Keeps the rows of a chat in memory, backed by a local store, and moves them through the states
 * new, uploading, sent and failed. A send only appends a new row and reloads the table; the upload
 * starts when the table asks for that row's cell. Its answer updates the message and the store,
 * and a success starts a fetch of replies. The fetch runs on a worker, and when messages came the
 * rows are rebuilt from the store. Callbacks hold the screen weakly, so an answer may arrive after
 * it is gone.
 */
#include "app/me/screens/UserFeedbackViewController.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/me/screens/BubbleMessageTextView.h"
#include "app/me/screens/BubbleView.h"
#include "app/me/screens/FeedbackPictures.h"
#include "app/me/screens/FeedbackReplies.h"
#include "app/me/data/FeedbackDesk.h"
#include "app/me/data/FeedbackSqlite.h"
#include "app/me/screens/ImageZoomBrowser.h"
#include "app/me/screens/ToolbarWithNetwork.h"
#include "app/widgets/MyImageStyle.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "app/foundation/GlobalEncoder.h"

namespace user_feedback_detail {

// Decides everywhere here whether requests carry the user's uid (type code 1) or the stored
// session id (any other code).
bool feedbackRegistered() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

std::string feedbackEncoded(const std::string& value) { return GlobalEncoder::URLEncodedBytes(value); }

// A reply without a "result" member counts as a failure, just like one whose result is not 1.
bool feedbackResultIsOne(const Json& reply) {
  const Json* result = DictionaryValues::member(reply, "result");
  return result && JsonValues::integer(*result) == 1;
}

// Whole milliseconds as decimal text, the fraction cut off: 12.3456 seconds gives "12345". The
// stamp doubles as the row's key in messageIndex and as the base of a picture's file name.
std::string feedbackNow() { return std::to_string(static_cast<int64_t>(Clock::nowSeconds() * 1000.0)); }

}  // namespace user_feedback_detail

UserFeedbackViewController::UserFeedbackViewController() = default;

UserFeedbackViewController::~UserFeedbackViewController() = default;

// The handle from which callbacks take their weak pointers and the base gets its delegate and data
// source.
std::shared_ptr<UserFeedbackViewController> UserFeedbackViewController::self() {
  return std::static_pointer_cast<UserFeedbackViewController>(sharedController());
}

// Ends without a slash; callers add it before the path.
std::string UserFeedbackViewController::feedbackHost() { return "http://" + OpacUserConfigInfo::getFeedbackDomain(); }

// Read afresh at each use, so a change of user changes which stored rows initMessageArray loads
// and which last id the next fetch starts from.
std::string UserFeedbackViewController::messageOwner() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

// Fills either ssid or uid and leaves the other empty. A registered user with uid 7 and last id 12
// gets "ssid=&uid=7&dataType=&type=&id=12", and a guest with session s1 gets "ssid=s1&uid=" with
// the rest alike. The arguments must keep the order of the placeholders in kRepliesPath.
std::string UserFeedbackViewController::repliesAddress(const std::string& sessionId, const std::string& lastId) {
  namespace d = user_feedback_detail;
  const bool registered = d::feedbackRegistered();
  return feedbackHost() + "/" +
         stringWithFormat(kRepliesPath, d::feedbackEncoded(registered ? "" : sessionId),
                          d::feedbackEncoded(registered ? BaseUserConfigInfo::getUserUID() : ""), "", "",
                          d::feedbackEncoded(lastId), d::feedbackEncoded(BaseAppConfigInfo::getProductIDString()));
}

void UserFeedbackViewController::viewDidLoad() {
  // Delegate, data source and rows are in place before the base's viewDidLoad, so whatever it asks
  // of them while building its views finds an answer.
  setDelegate(std::static_pointer_cast<BubbleMessagesViewDelegate>(self()));
  setDataSource(std::static_pointer_cast<BubbleMessagesViewDataSource>(self()));
  initSqlite();
  BubbleMessagesViewController::viewDidLoad();
  UIView& root = *view();
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  toolbar_ = std::make_shared<ToolbarWithNetwork>(CGRectMake(0, 0, root.bounds().size.width, 64));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setTitle(kTitle);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 37});
  // The button is held by the toolbar and the toolbar by this screen; a strong capture in the
  // button's handler would close that circle and keep the screen alive.
  std::weak_ptr<UserFeedbackViewController> weak = self();
  back->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->QuitFeedback();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(back);
  root.addSubview(toolbar_);
  // Comes after the base's viewDidLoad because it works on the input bar. Without a prepared
  // message the member is no JSON object and the input stays as it is.
  if (messageToFeedback_.is_object()) ajustInputToolbarViewFrame();
}

// Fetches replies at each appearance, not just the first. toolbar_ must exist by then, since
// recieveMessages starts its indicator; viewDidLoad creates it.
void UserFeedbackViewController::viewDidAppear(bool animated) {
  BubbleMessagesViewController::viewDidAppear(animated);
  // Cleared before use, so the keyboard is raised once for a prepared message and not again when
  // the screen reappears.
  if (openKeyboard_) {
    openKeyboard_ = false;
    inputToolBarView().textView().becomeFirstResponder();
  }
  recieveMessages();
}

void UserFeedbackViewController::initSqlite() {
  FeedbackSqlite store;
  sessionId_ = store.sessionID().value_or("");
  // Precedes the loading of the rows, so that initMessageArray reads the statuses as this call
  // leaves them.
  store.setUploadingMessageToFail();
  initMessageArray();
}

// Rebuilds the list from nothing: the welcome text as row 0, then the owner's stored messages. The
// welcome row is never written to the store here. The stored rows come as the store hands them
// out, so code that holds a message across a rebuild must find its row through messageIndex, not
// by pointer.
void UserFeedbackViewController::initMessageArray() {
  auto welcome = std::make_shared<FeedbackInfo>();
  welcome->incoming = true;
  welcome->message = kWelcomeText;
  welcome->mediaType = FeedbackInfo::kMediaText;
  welcome->outgoingMessageStatus = FeedbackInfo::kStatusSent;
  messageArray_.clear();
  messageArray_.push_back(welcome);
  FeedbackSqlite store;
  if (auto stored = store.feedbackWithOwner(messageOwner())) {
    messageArray_.insert(messageArray_.end(), stored->begin(), stored->end());
  }
}

// Puts the prepared text into the input for the user to edit and send; nothing is sent here. A
// missing or non-text "feedbackContent" leaves the input empty. The type and info parts wait in
// messageToFeedback_ until sendMessage takes them.
void UserFeedbackViewController::ajustInputToolbarViewFrame() {
  const Json* content = DictionaryValues::member(messageToFeedback_, "feedbackContent");
  BubbleMessageTextView& text = inputToolBarView().textView();
  text.setText(content ? JsonValues::text(*content).value_or("") : "");
  layoutForTextChange(text, false);
  openKeyboard_ = true;  // once the screen is in its window
}

void UserFeedbackViewController::QuitFeedback() {
  auto* nav = navigationController();
  // With this screen alone on its stack there is nothing to pop, so a presented screen or stack is
  // dismissed instead; if neither holds, the call does nothing.
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController() || (nav && nav->presentingViewController())) {
    dismissViewControllerAnimated(true);
  }
}

// --- Rows -------------------------------------------------------------------------

int UserFeedbackViewController::messageTypeForRowAtIndexPath(const NSIndexPath& path) {
  // The row methods check the range themselves and answer a harmless default, here an outgoing
  // bubble, instead of indexing past the list.
  if (path.row < 0 || path.row >= static_cast<int64_t>(messageArray_.size())) return BubbleView::kBubbleOutgoing;
  return messageArray_[static_cast<size_t>(path.row)]->incoming ? BubbleView::kBubbleIncoming
                                                                 : BubbleView::kBubbleOutgoing;
}

// Gives -1 for a row out of range as well as for a stored media type that is neither text nor
// picture.
int UserFeedbackViewController::messageMediaTypeForRowAtIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(messageArray_.size())) return -1;
  switch (messageArray_[static_cast<size_t>(path.row)]->mediaType) {
    case FeedbackInfo::kMediaText: return BubbleView::kBubbleMediaText;
    case FeedbackInfo::kMediaPicture: return BubbleView::kBubbleMediaPicture;
    default: return -1;
  }
}

std::string UserFeedbackViewController::textForRowAtIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(messageArray_.size())) return "";
  const auto& message = *messageArray_[static_cast<size_t>(path.row)];
  return message.mediaType == FeedbackInfo::kMediaText ? message.message : "";
}

// Turns the stored milliseconds into seconds: "12345" gives 12. An empty, non-numeric or too large
// stamp gives no time, as stoll's exceptions are caught here.
std::optional<int64_t> UserFeedbackViewController::timestampForRowAtIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(messageArray_.size())) return std::nullopt;
  const std::string& stamp = messageArray_[static_cast<size_t>(path.row)]->timeStamp;
  if (stamp.empty()) return std::nullopt;
  try {
    return std::stoll(stamp) / 1000;
  } catch (...) {
    return std::nullopt;
  }
}

UIImagePtr UserFeedbackViewController::avatarImageForIncomingMessage() { return UIImage::imageNamed("incoming.png"); }

UIImagePtr UserFeedbackViewController::avatarImageForOutgoingMessage() {
  const std::string head = BaseUserConfigInfo::getUserHeadPicUrl();
  // The user's own picture needs an address of at least six UTF-16 units and an image already in
  // the cache; otherwise the bundled one is shown.
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) && Strings::utf16Length(head) > 5) {
    if (auto cached = RemoteImageManager::imageFromCacheForKey(head)) return cached;
  }
  return UIImage::imageNamed("outgoing.png");
}

// Bubbles show the small copy stored under the prefixed name; the full picture lies under the
// plain imageName and is used by cellSelected and uploadMessage. Nothing is returned if the small
// copy is not in the cache.
UIImagePtr UserFeedbackViewController::dataForRowAtIndexPath(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(messageArray_.size())) return nullptr;
  const auto& message = *messageArray_[static_cast<size_t>(path.row)];
  if (message.mediaType != FeedbackInfo::kMediaPicture || message.imageName.empty()) return nullptr;
  return RemoteImageManager::imageFromCacheForKey(FeedbackPictures::kSmallCopyPrefix + message.imageName);
}

// Besides dressing the cell by the message's status, this is where a new message is stored and its
// upload begins. Reloads and scrolling ask for the same row again, so each status must lead to the
// same look however often it is asked.
std::shared_ptr<UITableViewCell> UserFeedbackViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& path) {
  auto built = BubbleMessagesViewController::cellForRowAtIndexPath(table, path);
  auto* cell = dynamic_cast<BubbleMessageCell*>(built.get());
  if (!cell || path.row >= static_cast<int64_t>(messageArray_.size())) return built;
  const auto message = messageArray_[static_cast<size_t>(path.row)];
  switch (message->outgoingMessageStatus) {
    case FeedbackInfo::kStatusNew: {
      // Set before anything else: the next request for this row then takes the uploading branch
      // and neither inserts nor uploads the message a second time.
      message->outgoingMessageStatus = FeedbackInfo::kStatusUploading;
      FeedbackSqlite().insertMessages(*message);
      cell->hideErrorButton();
      cell->startUpload();
      // The input empties once the table has its row (not inside the table's question).
      DispatchQueue::main().async([weak = std::weak_ptr<UserFeedbackViewController>(self())] {
        if (auto screen = weak.lock()) screen->finishSend();
      });
      uploadMessage(message);
      break;
    }
    case FeedbackInfo::kStatusUploading:
      cell->hideErrorButton();
      cell->startUpload();
      break;
    case FeedbackInfo::kStatusSent:
      cell->stopUpload();
      cell->hideErrorButton();
      break;
    // Failed messages, and any status not named above, get the error mark.
    default:
      cell->stopUpload();
      cell->showErrorButton();
      break;
  }
  return built;
}

// Null when the message has no row, or the table gives no bubble cell for it; callers check before
// touching the cell. The status kept in the message lets cellForRowAtIndexPath draw the row
// properly later.
BubbleMessageCell* UserFeedbackViewController::cellOf(const FeedbackInfo& message) {
  const auto index = messageIndex(message);
  if (!index) return nullptr;
  return dynamic_cast<BubbleMessageCell*>(
      tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)));
}

// Matches by time stamp rather than by pointer, because rebuilding the list may replace the
// objects. A message without a stamp matches no row.
std::optional<size_t> UserFeedbackViewController::messageIndex(const FeedbackInfo& message) const {
  for (size_t i = 0; i < messageArray_.size(); ++i)
    if (!message.timeStamp.empty() && messageArray_[i]->timeStamp == message.timeStamp) return i;
  return std::nullopt;
}

// --- Sending ----------------------------------------------------------------------

void UserFeedbackViewController::sendPressed(UIButton&, const std::string& text) {
  if (text.empty()) return;
  sendMessage(text, FeedbackInfo::kMediaText);
}

// Only queues the message: the reload and the scroll to the bottom make the table ask for the new
// row, and that request stores and uploads it. For a picture the text is ignored and
// willSendImage_ must be set beforehand.
void UserFeedbackViewController::sendMessage(const std::string& text, int64_t mediaType) {
  auto message = std::make_shared<FeedbackInfo>();
  message->mediaType = mediaType;
  message->incoming = false;
  message->owner = messageOwner();
  message->outgoingMessageStatus = FeedbackInfo::kStatusNew;
  message->timeStamp = user_feedback_detail::feedbackNow();
  // Two sends within a millisecond keep apart: the time stamp finds the row again.
  while (messageIndex(*message)) message->timeStamp = std::to_string(std::stoll(message->timeStamp) + 1);
  // The first message sent, text or picture, carries the prepared type and info; the member is
  // then emptied so later messages do not repeat them.
  if (messageToFeedback_.is_object()) {
    const Json* info = DictionaryValues::member(messageToFeedback_, "feedbackInfo");
    const Json* type = DictionaryValues::member(messageToFeedback_, "feedbackType");
    message->extraInfo = info ? JsonValues::text(*info).value_or("") : "";
    message->feedbackType = type ? JsonValues::integer(*type) : 0;
    messageToFeedback_ = Json();
  }
  if (mediaType == FeedbackInfo::kMediaText) {
    message->message = text;
  } else {
    // Named after the stamp, which the loop above made unique among the rows, so two pictures in
    // the list do not share a cache key: stamp "12345" gives "12345.png".
    message->imageName = message->timeStamp + ".png";
    if (willSendImage_) {
      RemoteImageManager::storeImage(willSendImage_, message->imageName);
      FeedbackPictures::storeSmallCopy(message->imageName, willSendImage_);
    }
  }
  messageArray_.push_back(message);
  tableView().reloadData();
  scrollToBottomAnimated(false);
}

// Sends one message, new or resent, from what the message and the cache hold. It leaves the status
// alone; callers set it to uploading first, and the answer sets sent or failed.
void UserFeedbackViewController::uploadMessage(const std::shared_ptr<FeedbackInfo>& message) {
  namespace d = user_feedback_detail;
  FeedbackDesk::Upload upload;
  upload.address =
      feedbackHost() + "/" + stringWithFormat(kUploadPath, d::feedbackEncoded(BaseAppConfigInfo::getProductIDString()));
  if (message->mediaType == FeedbackInfo::kMediaPicture) {
    auto picture = RemoteImageManager::imageFromCacheForKey(message->imageName);
    std::vector<uint8_t> data = picture ? UIImagePNGRepresentation(*picture) : std::vector<uint8_t>();
    // PNG is preferred; JPEG at full quality stands in when the PNG encoding yields no bytes.
    if (data.empty() && picture) data = UIImageJPEGRepresentation(*picture, 1.0);
    upload.picture = true;
    upload.fileName = message->imageName;
    upload.fileData = std::move(data);
  } else {
    upload.content = message->message;
  }
  upload.registered = d::feedbackRegistered();
  if (upload.registered) {
    upload.uid = BaseUserConfigInfo::getUserUID();
  } else {
    // Read from the store rather than from sessionId_; it is empty until a session id has been
    // stored.
    upload.ssid = FeedbackSqlite().sessionID().value_or("");
  }
  const DeviceProfile& device = DeviceProfile::current();
  upload.mobileOs = stringWithFormat("iOS: %@", device.systemVersion);
  upload.mobileProduct = device.modelIdentifier;
  upload.mobileApp = NSBundle::mainBundle().shortVersion();
  // Status 2 is reported as "3G" and every other status as "WIFI".
  upload.mobileAccess = BaseAppConfigInfo::getCurrentReachabilityStatus() == 2 ? "3G" : "WIFI";
  upload.sign = std::to_string(message->feedbackType);
  upload.info = message->extraInfo;
  std::weak_ptr<UserFeedbackViewController> weak = self();
  // The message is captured strongly and the screen weakly, so the outcome can be recorded even
  // after the user has left.
  FeedbackDesk::upload(std::move(upload), [weak, message](std::optional<Json> reply) {
    if (auto screen = weak.lock()) {
      screen->uploadFinished(message, reply);
      return;
    }
    // The screen went away: the outcome still ends in the store.
    FeedbackSqlite store;
    if (reply && user_feedback_detail::feedbackResultIsOne(*reply)) {
      message->outgoingMessageStatus = FeedbackInfo::kStatusSent;
      if (const Json* msg = DictionaryValues::member(*reply, "msg"))
        if (const Json* id = DictionaryValues::member(*msg, "id")) message->messageID = std::to_string(JsonValues::integer(*id));
    } else {
      message->outgoingMessageStatus = FeedbackInfo::kStatusFailed;
    }
    store.updateMessage(*message);
  });
}

// Settles one upload. Success needs a reply with result 1 and an object under "msg"; no reply,
// another result or a missing "msg" marks the message failed, which lets a tap send it again.
void UserFeedbackViewController::uploadFinished(const std::shared_ptr<FeedbackInfo>& message,
                                                const std::optional<Json>& reply) {
  FeedbackSqlite store;
  BubbleMessageCell* cell = cellOf(*message);
  const Json* msg = reply ? DictionaryValues::member(*reply, "msg") : nullptr;
  if (reply && user_feedback_detail::feedbackResultIsOne(*reply) && msg && msg->is_object()) {
    message->outgoingMessageStatus = FeedbackInfo::kStatusSent;
    if (const Json* id = DictionaryValues::member(*msg, "id")) message->messageID = std::to_string(JsonValues::integer(*id));
    if (const Json* image = DictionaryValues::member(*msg, "image")) message->remoteImageUrl = JsonValues::text(*image).value_or("");
    if (const Json* ssid = DictionaryValues::member(*msg, "ssid")) {
      const std::string session = JsonValues::text(*ssid).value_or("");
      // The session id is adopted only when the store took it and none was held yet; an id already
      // in use stays for the life of the screen. Guests' reply requests depend on it.
      if (!session.empty() && store.insertSessionID(session) && sessionId_.empty()) sessionId_ = session;
    }
    store.updateMessage(*message);
    LastMessageStatus last;
    last.messageID = message->messageID;
    last.owner = message->owner;
    // Recorded before the fetch at the end of this method, which reads the owner's last id from
    // the store to build its address.
    store.insertlastMessageID(last);
    if (cell) cell->hideErrorButton();
  } else {
    message->outgoingMessageStatus = FeedbackInfo::kStatusFailed;
    store.updateMessage(*message);
    if (cell) cell->showErrorButton();
  }
  if (cell) cell->stopUpload();
  // A failed upload starts no fetch.
  if (message->outgoingMessageStatus == FeedbackInfo::kStatusSent) recieveMessages();
}

// Works on the row now in the list, found by stamp, which may be another object than the one
// passed in. The store is updated, not inserted into, since the first attempt already added the
// message.
void UserFeedbackViewController::resendMessage(const std::shared_ptr<FeedbackInfo>& message) {
  const auto index = messageIndex(*message);
  if (!index) return;
  const auto row = messageArray_[*index];
  row->outgoingMessageStatus = FeedbackInfo::kStatusUploading;
  FeedbackSqlite().updateMessage(*row);
  if (BubbleMessageCell* cell = cellOf(*row)) {
    cell->hideErrorButton();
    cell->startUpload();
  }
  uploadMessage(row);
}

void UserFeedbackViewController::cellSelected(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(messageArray_.size())) return;
  const auto message = messageArray_[static_cast<size_t>(path.row)];
  // On a failed outgoing message the tap means sending again, even for a picture; the zoom is
  // reached by the other pictures.
  if (!message->incoming && message->outgoingMessageStatus == FeedbackInfo::kStatusFailed) return resendMessage(message);
  if (message->mediaType != FeedbackInfo::kMediaPicture) return;
  // Needs the full picture, not the small copy; without it in the cache the tap does nothing.
  auto full = RemoteImageManager::imageFromCacheForKey(message->imageName);
  if (!full) return;
  auto* bubbleCell = dynamic_cast<BubbleMessageCell*>(tableView().cellForRowAtIndexPath(path));
  if (!bubbleCell) return;
  // The bubble's frame is converted from the bubble view's coordinates to the screen's, so the
  // temporary image view covers the bubble exactly when it is handed to the browser. It is taken
  // off again straight after the call.
  const CGRect frame = bubbleCell->bubbleView().convertRectToView(bubbleCell->bubbleFrame(), view());
  auto image = std::make_shared<UIImageView>(frame);
  image->setImage(full);
  view()->addSubview(image);
  ImageZoomBrowser::showImage(*image);
  image->removeFromSuperview();
}

// --- Pictures ---------------------------------------------------------------------

bool UserFeedbackViewController::cameraPressed(UIButton&) {
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypePhotoLibrary);
  picker->setAllowsEditing(false);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(self()));
  // Held weakly, just to dismiss the picker after the preview submits; the presentation keeps it
  // alive meanwhile.
  picker_ = picker;
  presentViewController(picker, true);
  return true;
}

// Shows the choice in a preview pushed onto the picker's own stack, so the picker stays up until
// the picture is submitted. Without an original image nothing happens and the picker remains open.
void UserFeedbackViewController::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                               const UIImagePickerMediaInfo& info) {
  auto picture = info.image(UIImagePickerControllerOriginalImage);
  if (!picture) return;
  preview_ = FeedbackImageViewController::create();
  preview_->setSelectImage(picture);
  preview_->setDelegate(std::static_pointer_cast<FeedbackImageViewControllerDelegate>(self()));
  picker.pushViewController(preview_, true);
}

void UserFeedbackViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

void UserFeedbackViewController::FeedbackImageViewControllerSubmitImage(const UIImagePtr& picture) {
  // Must precede sendMessage, which takes the picture from this member and stores both the full
  // and the small copy before the row is drawn.
  willSendImage_ = FeedbackPictures::sendableImage(picture);
  sendMessage("", FeedbackInfo::kMediaPicture);
  if (auto picker = picker_.lock()) picker->dismissViewControllerAnimated(true);
  preview_.reset();
}

// --- Replies ----------------------------------------------------------------------

void UserFeedbackViewController::recieveMessages() {
  if (receiving_) {
    receiveAgain_ = true;
    return;
  }
  receiving_ = true;
  toolbar_->startNetworkIndicator();
  // Owner, address and registration are read here and handed to the worker by value, so a login
  // change during the fetch cannot mix two users in one request.
  const std::string owner = messageOwner();
  const std::string address = repliesAddress(sessionId_, FeedbackSqlite().lastMessageID(owner).messageID);
  const bool registered = user_feedback_detail::feedbackRegistered();
  std::weak_ptr<UserFeedbackViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(),
      [address, owner, registered] { return FeedbackReplies::fetch(address, owner, registered); },
      [weak](FeedbackReplies::Arrived arrived) {
        const bool messagesCame = arrived.messages;
        const bool pictureCame = arrived.pictures;
        auto screen = weak.lock();
        if (!screen) return;
        if (messagesCame) {
          // The rows are read anew from the store, not taken from the worker's answer, which says
          // only what kind of thing arrived.
          screen->initMessageArray();
          NSNotificationCenter::defaultCenter().postNotificationName(kUserFeedbackReaded, nullptr);
        }
        // A picture alone needs a redraw but no rebuild, as the rows themselves are unchanged.
        if (messagesCame || pictureCame) {
          screen->tableView().reloadData();
          screen->scrollToBottomAnimated(true);
        }
        screen->repliesArrived(messagesCame);
      });
}

// Closes a fetch, with or without news. receiving_ must be cleared before the repeated call, which
// would otherwise only set receiveAgain_ once more and never fetch.
void UserFeedbackViewController::repliesArrived(bool messagesCame) {
  if (user_feedback_detail::feedbackRegistered()) sendReceipt(messagesCame);
  toolbar_->stopNetworkIndicator();
  receiving_ = false;
  if (receiveAgain_) {
    receiveAgain_ = false;
    recieveMessages();
  }
}

// Reports the newest desk message as read, for registered users only, as repliesArrived checks.
// With no new messages it is skipped if the last report was accepted; after a stored 0, or with
// nothing stored, it is tried again on every fetch.
void UserFeedbackViewController::sendReceipt(bool messagesCame) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const Json status = defaults.objectForKey(kReceiptStatusKey);
  const Json* flag = DictionaryValues::member(status, "status");
  if (flag && JsonValues::integer(*flag) != 0 && !messagesCame) return;
  std::string lastDeskId;
  // Searches from the end for an incoming row with an id. Own messages are passed over, and so is
  // the welcome row, which is given no id; if only such rows exist, no report is sent.
  for (auto it = messageArray_.rbegin(); it != messageArray_.rend(); ++it) {
    if ((*it)->incoming && !(*it)->messageID.empty()) {
      lastDeskId = (*it)->messageID;
      break;
    }
  }
  if (lastDeskId.empty()) return;
  const std::string address =
      feedbackHost() + "/" +
      stringWithFormat(kMarkPath, user_feedback_detail::feedbackEncoded(lastDeskId),
                       user_feedback_detail::feedbackEncoded(BaseAppConfigInfo::getProductIDString()));
  // The handler captures nothing of the screen, so the outcome is kept even after it closes. No
  // reply or a result other than 1 stores 0, which makes the next fetch report again.
  FeedbackDesk::markRead(address, [](std::optional<Json> reply) {
    const int accepted = reply && user_feedback_detail::feedbackResultIsOne(*reply) ? 1 : 0;
    NSUserDefaults::standardUserDefaults().setObject(Json{{"status", accepted}}, kReceiptStatusKey);
  });
}
