/*
 * Runs the composing and sending of a notice, while subclasses supply the body, the layout and
 * extra request arguments. Loading the view builds the receiver row, photo strip and fields; their
 * changes come back through weakly bound callbacks that refresh the publish button or redo the
 * layout. Publishing locks the input, builds a request from the current fields and hands it to the
 * sender, whose outcome either reopens the input, asks for a password and sends again, or closes
 * the screen. The flag `sending_` ties these steps together, because the button's state is worked
 * out from it whenever input is switched on or off.
 */
#include "app/notices/screens/send/NoticeComposerScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/chat/data/ChatMemberManager.h"
#include "app/course/data/records/Clazz.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/TopicForwarding.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/screens/send/NoticeComposerFields.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

const UIColor kNoticeComposerBlue = UIColor::colorWithRGB255(0, 156, 250);

// Spaces only (the send keeps line breaks at the ends); spaces and line breaks
// for the button, the cache and the placeholders.
std::string noticeComposerTrimSpaces(const std::string& text) { return Strings::trimWhitespace(text); }
std::string noticeComposerTrim(const std::string& text) { return Strings::trimWhitespaceAndNewlines(text); }

}  // namespace

NoticeComposerScreen::NoticeComposerScreen() {
  // The screen alone holds its receivers, so they never outlive it.
  receivers_ = NoticeReceivers::make([this] { showReceivers(); });
  defaultTextHeight_ = (Device::isIphone6() || Device::isIphone6plus()) ? 200 : Device::isIphone4() ? 60 : 110;
}

// The notification center is shared and outlives the screen, so the two keyboard observers have to
// be taken out here. Their blocks hold only weak references, so they would do nothing afterwards
// but would stay registered.
NoticeComposerScreen::~NoticeComposerScreen() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : observers_) center.removeObserver(token);
}

// Source of the weak references given to handlers, timers and parts. Each handler locks its
// reference when it runs, so a late callback neither keeps a closed screen alive nor touches a
// destroyed one.
std::shared_ptr<NoticeComposerScreen> NoticeComposerScreen::self() {
  return std::static_pointer_cast<NoticeComposerScreen>(sharedController());
}

// --- Building ---

void NoticeComposerScreen::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  std::weak_ptr<NoticeComposerScreen> weak = self();
  auto& center = NSNotificationCenter::defaultCenter();
  observers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& n) {
    if (auto screen = weak.lock()) screen->keyboardWillChange(n, true);
  }));
  observers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification& n) {
    if (auto screen = weak.lock()) screen->keyboardWillChange(n, false);
  }));

  // The class list is handed over once, during loading, so `clazzList` has to be set before
  // anything asks for the view.
  receivers_->takeClasses(clazzList);

  buildTopBar();
  const double W = view()->bounds().size.width;
  // A starting height only. With a default text height of 200 the area begins 328 high, and with
  // 60 it begins 188 high; later layouts go through `resetScrollViewSize`.
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, ScreenParts::barHeight(), W, defaultTextHeight_ + 128));
  scrollView_->setBackgroundColor(UIColor::whiteColor());
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  view()->addSubview(scrollView_);
  if (hasReceiverRow()) buildReceiverRow();
  // The strip has to exist before the fields. Once `fields_` is set, `refreshPublishButton` no
  // longer returns early, and `canDiscuss` then may read the strip's photos. This step only makes
  // the strip; its grid appears if the composer's body calls `buildImageBar`.
  buildPhotoStrip();
  buildFields();
  // Comes after the fields because building the photo grid ends by calling the composer's layout,
  // and `layoutFields` uses `fields_` without checking it.
  buildBody();

  fields_->buildTitleHint(*view(), W);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->resignAllResponder();
  });
  // The tap only puts the keyboard away, so the touch still has to reach the view under it.
  // `shouldReceiveTouch` keeps the recognizer away from buttons and text views.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(weak);
  view()->addGestureRecognizer(tap);
  hintBox_ = ScreenParts::addHintBox(*view());
  // Started last, when the row, the fields and the button that a picker's answer updates are in
  // place.
  receivers_->observePickers();
}

void NoticeComposerScreen::buildTopBar() {
  const double W = view()->bounds().size.width;
  const double B = ScreenParts::barHeight();
  const bool large = Device::isIphone6OrLater();
  std::weak_ptr<NoticeComposerScreen> weak = self();
  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topBar_->setTitle(screenTitle());
  view()->addSubview(topBar_);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, B - 35, 65, 25));
  backButton_->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  backButton_->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->backAction();
      },
      UIControlEventTouchUpInside, this);
  topBar_->addSubview(backButton_);
  publishButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Placed from the right edge: with a width of 375 on a large device x is 375 - 45 - 7 = 323. The
  // flexible left margin keeps that distance when the bar is resized.
  publishButton_->setFrame(CGRectMake(W - 45 - (large ? 7 : 5), B - 35, 45, 25));
  publishButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  publishButton_->setTitle(std::string(kPublishTitle), UIControlStateNormal);
  publishButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  publishButton_->setTitleColor(kNoticeComposerBlue, UIControlStateNormal);
  publishButton_->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
  // Starts disabled, since there is nothing to send yet; `refreshPublishButton` decides from then
  // on.
  publishButton_->setEnabled(false);
  publishButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->publishAction();
      },
      UIControlEventTouchUpInside, this);
  topBar_->addSubview(publishButton_);
}

void NoticeComposerScreen::buildReceiverRow() {
  std::weak_ptr<NoticeComposerScreen> weak = self();
  NoticeReceiverRow::Host host;
  host.addMember = guardedBy(weak, &NoticeComposerScreen::toAddMember);
  host.rowsChanged = guardedBy(weak, &NoticeComposerScreen::resetScrollViewSize);
  receiverRow_ = NoticeReceiverRow::make(receivers_, std::move(host));
  receiverRow_->build(*scrollView_, view()->bounds().size.width);
}

void NoticeComposerScreen::buildFields() {
  std::weak_ptr<NoticeComposerScreen> weak = self();
  // Typing can both make the notice sendable and change the height of the text, so one change
  // callback handles the button and the layout.
  fields_ = NoticeComposerFields::make(guardedBy(weak, [](NoticeComposerScreen& screen) {
    screen.refreshPublishButton();
    screen.resetScrollViewSize();
  }));
  fields_->build(*scrollView_, view()->bounds().size.width, defaultTextHeight_);
}

void NoticeComposerScreen::buildImageBar() { photoStrip_->build(*scrollView_, view()->bounds().size.width); }

void NoticeComposerScreen::buildPhotoStrip() {
  std::weak_ptr<NoticeComposerScreen> weak = self();
  NoticePhotoStrip::Host host;
  host.present = guardedBy(weak, [](NoticeComposerScreen& screen, const std::shared_ptr<UIViewController>& picker) {
    screen.presentViewController(picker, true);
  });
  host.push = guardedBy(weak, [](NoticeComposerScreen& screen, const std::shared_ptr<UIViewController>& viewer) {
    if (UINavigationController* stack = screen.navigationController()) stack->pushViewController(viewer, true);
  });
  host.hideKeyboard = guardedBy(weak, &NoticeComposerScreen::resignAllResponder);
  // Looks the view up when the sheet is wanted rather than storing a pointer, and answers null
  // once the screen is gone.
  host.sheetParent = [weak]() -> UIView* {
    auto screen = weak.lock();
    return screen ? screen->view() : nullptr;
  };
  host.selectionChanged = guardedBy(weak, &NoticeComposerScreen::refreshPublishButton);
  host.layout = guardedBy(weak, &NoticeComposerScreen::resetScrollViewSize);
  photoStrip_ = NoticePhotoStrip::make(std::move(host));
}

// --- Appearing and leaving ---

void NoticeComposerScreen::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The title takes the focus on the first appearance only. Coming back from a picker or the photo
  // viewer would otherwise raise the keyboard again.
  if (!firstAppearance_) return;
  firstAppearance_ = false;
  fields_->titleField().becomeFirstResponder();
}


// Input is switched on before leaving because `enableInput` also controls the navigation
// controller's swipe-back gesture. That controller is shared with the other screens on the stack,
// which would be left without the gesture after a send had turned it off.
void NoticeComposerScreen::backAction() {
  enableInput(true);
  leave();
}

void NoticeComposerScreen::leave() {
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
  else dismissViewControllerAnimated(true);
}

// --- Receivers ---

void NoticeComposerScreen::setReceiverWithArray(const std::optional<std::vector<ReceiverInfo>>& receivers) {
  if (!isViewLoaded()) view();
  if (receivers) receivers_->setReceiverWithArray(*receivers);
}

// The receivers object calls this when its lists are to be shown. The row is null in a composer
// without one, or before it is built, and then only the button is brought up to date.
void NoticeComposerScreen::showReceivers() {
  if (receiverRow_) receiverRow_->showReceivers();
  refreshPublishButton();
}

// Does nothing without a navigation stack to push on or without classes to choose from. The picker
// gets the class persons already chosen, so it opens on the present selection.
void NoticeComposerScreen::openClassPicker(bool forHomework) {
  UINavigationController* stack = navigationController();
  if (!stack || clazzList.empty()) return;
  resignAllResponder();
  auto picker = std::make_shared<SelectGroupViewController>();
  picker->clazzList = clazzList;
  picker->setSelectedStudentArray(receivers_->sourceClassPersons());
  picker->groupType = 2;
  picker->isSendHomeWorkNotic = forHomework;
  picker->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(picker, true);
}

// --- Fields ---

bool NoticeComposerScreen::canDiscuss() const {
  if (receivers_->receivers().empty() && bbsId.empty()) return false;
  if (attachment.is_array() && !attachment.empty()) return true;
  if (!noticeComposerTrim(titleField().text()).empty()) return true;
  if (!noticeComposerTrim(contentField().text()).empty()) return true;
  return !photoStrip_->photos().empty();
}

void NoticeComposerScreen::refreshPublishButton() {
  // Callbacks can arrive while the view is still being built, before the button or the fields
  // exist.
  if (!publishButton_ || !fields_) return;
  publishButton_->setEnabled(!sending_ && canDiscuss());
}

void NoticeComposerScreen::resignAllResponder() { fields_->resign(); }

UITextView& NoticeComposerScreen::titleField() const { return fields_->titleField(); }
UITextView& NoticeComposerScreen::contentField() const { return fields_->contentField(); }

bool NoticeComposerScreen::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Walks from the touched view up to the screen's own view, so a label inside a button counts as
  // the button. Refusing those touches keeps the keyboard up when the user moves from one text
  // view to the other.
  for (UIView* v = touch.view(); v && v != view(); v = v->superview())
    if (dynamic_cast<UIButton*>(v) || dynamic_cast<UITextView*>(v)) return false;
  return true;
}

double NoticeComposerScreen::layoutFields(const std::function<double(double contentTop)>& leastContentHeight) {
  // The fields start 16 points below the receiver bar: a bar ending at 44 puts them at 60. Without
  // a row they start at 16.
  const double top = receiverRow_ ? CGRectGetMaxY(receiverRow_->receiverBar()->frame()) + 16 : 16;
  return fields_->layout(top, receiverRow_ != nullptr, view()->bounds().size.width, leastContentHeight);
}

void NoticeComposerScreen::keyboardWillChange(const NSNotification& note, bool showing) {
  // Keyboard notifications reach every observer, so a screen that is not in a window, such as one
  // covered by a pushed picker, ignores them.
  if (!isViewLoaded() || !view()->window()) return;
  // Stored before the animation starts, so a layout that reads `keyboardHeight_` inside the block
  // sees the new value. Hiding sets it to 0 whatever frame the notification carries.
  keyboardHeight_ =
      showing ? UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height : 0;
  // Falls back to the standard duration when the notification has none, so the layout still moves
  // with an animation.
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  std::weak_ptr<NoticeComposerScreen> weak = self();
  UIView::animateWithDuration(duration, [weak] {
    if (auto screen = weak.lock()) screen->resetScrollViewSize();
  });
}

void NoticeComposerScreen::enableInput(bool on) {
  fields_->setEditable(on);
  // The grid is absent in a composer that never built it.
  if (ImageBarView* bar = photoStrip_->imageBar()) bar->setUserInteractionEnabled(on);
  // Reads `sending_`, so callers have to set or clear that flag before calling `enableInput`.
  // Switching input on while a send is still running leaves the publish button disabled.
  refreshPublishButton();
  UINavigationController* stack = navigationController();
  if (stack && stack->interactivePopGestureRecognizer()) stack->interactivePopGestureRecognizer()->setEnabled(on);
}

// --- The notice cache ---

void NoticeComposerScreen::saveNoticeInfoCache() {
  if (unFetchCache || !keepsNoticeCache()) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string title = noticeComposerTrim(titleField().text());
  const std::string content = noticeComposerTrim(contentField().text());
  const std::vector<ReceiverInfo>& list = receivers_->receivers();
  const std::vector<std::string>& photos = photoStrip_->photos();
  // An entirely empty notice clears the cache instead of storing blanks, so an earlier draft does
  // not come back next time.
  if (title.empty() && content.empty() && photos.empty() && list.empty()) {
    deleteNoticeInfoCache();
    return;
  }
  Json receivers = Json::array();
  for (const ReceiverInfo& receiver : list) receivers.push_back(receiver.cacheObject());
  defaults.setString(title, kCacheTitleKey);
  defaults.setString(content, kCacheContentKey);
  defaults.setObject(Json(photos), kCacheImagesKey);
  defaults.setString(jsonCompact(receivers), kCacheReceiverKey);
}

// Puts the stored draft into the fields, the strip and the receivers. The view has to be loaded
// first, because `fields_` and `photoStrip_` are made while it loads.
void NoticeComposerScreen::lastNoticeInfoCacheData() {
  if (unFetchCache) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string title = defaults.stringForKey(kCacheTitleKey).value_or("");
  const std::string content = defaults.stringForKey(kCacheContentKey).value_or("");
  fields_->restore(title, content);
  std::vector<std::string> urls;
  if (const auto images = defaults.arrayForKey(kCacheImagesKey))
    for (const Json& url : *images)
      if (url.is_string()) urls.push_back(url.get<std::string>());
  // The strip keeps the first nine; no stored photos leave the selection as it is.
  if (!urls.empty()) photoStrip_->setPhotos(std::move(urls));
  else photoStrip_->setSelectedImgBarView();
  const std::string stored = defaults.stringForKey(kCacheReceiverKey).value_or("");
  // Parsing runs with exceptions off, so missing or broken text gives a value that is not an array
  // and the receivers stay as they are. A draft saved without receivers stores "[]", which is an
  // array, and so replaces the current receivers with an empty list.
  const Json list = Json::parse(stored, nullptr, false);
  if (!list.is_array()) return;
  std::vector<ReceiverInfo> receivers;
  for (const Json& entry : list)
    if (entry.is_object()) receivers.push_back(ReceiverInfo::fromCacheObject(entry));
  setReceiverWithArray(receivers);
}

void NoticeComposerScreen::deleteNoticeInfoCache() {
  if (unFetchCache) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  for (const char* key : {kCacheTitleKey, kCacheContentKey, kCacheImagesKey, kCacheReceiverKey})
    defaults.removeObjectForKey(key);
}

// --- Sending ---

void NoticeComposerScreen::publishAction() {
  if (receivers_->receivers().empty() && bbsId.empty()) return;
  resignAllResponder();
  const bool hasAttachment = attachment.is_array() && !attachment.empty();
  if (!hasAttachment && noticeComposerTrimSpaces(titleField().text()).empty() &&
      noticeComposerTrimSpaces(contentField().text()).empty() && photoStrip_->photos().empty())
    return;
  published_ = false;
  startSending(std::nullopt);
}

void NoticeComposerScreen::startSending(const std::optional<std::string>& password) {
  // Set before `enableInput`, which recomputes the publish button from it; in the other order the
  // button could stay enabled during the send.
  sending_ = true;
  enableInput(false);
  hintBox_->setShowIndicator(false);
  ScreenParts::showHint(*hintBox_, kSendingText);
  view()->bringSubviewToFront(hintBox_.get());
  goDiscussPublishWithPassWd(password);
}

// Builds the request afresh from the current receivers and fields on every round, so a retry with
// a password also carries edits made since the first attempt. The first attempt has no password.
void NoticeComposerScreen::goDiscussPublishWithPassWd(const std::optional<std::string>& password) {
  NotificationAPI::SendRequest request;
  request.uid = BaseUserConfigInfo::getUserUID();
  const ReceiverFields fields = ReceiverFields::of(receivers_->receivers());
  request.toUids = fields.touids;
  request.toCircles = fields.tocircles;
  request.toDeptIds = fields.todeptids;
  request.toClasses = bbsId;
  request.toSubjects = fields.tozhuantiids;
  request.toClazzIds = fields.toclazzids;
  request.title = noticeComposerTrimSpaces(titleField().text());
  request.content = noticeComposerTrimSpaces(contentField().text());
  request.pcode = password;
  // Runs after the shared fields are filled, so a composer can add to them or replace them.
  fillSendRequest(request);
  const double factor = Device::isIphone6OrLater() ? 30 : 20;
  // The upload width in pixels: the view's width less a margin, cut to whole points, times the
  // screen scale. A 375-point view with the factor 30 at scale 2 gives 345 * 2 = 690.
  const double maxWidth = UIScreen::mainScreen().scale() *
                          static_cast<double>(static_cast<int64_t>(view()->bounds().size.width - factor));
  sender_->setPhotoUpload(TopicImages::uploadDataWithAssetURLs);
  sender_->goDiscussPublishWithPassWd(std::move(request), fields, followUpWork(), photoStrip_->photos(), maxWidth,
                                            guardedBy(std::weak_ptr<NoticeComposerScreen>(self()),
                                                      &NoticeComposerScreen::applySendOutcome));
}

void NoticeComposerScreen::applySendOutcome(const SendOutcome& outcome) {
  // Taken over before `sending_` is cleared: `setPhotos` refreshes the publish button, which has
  // to stay disabled until the outcome is dealt with.
  if (outcome.photosChanged) {
    photoStrip_->setPhotos(outcome.remainingPhotos);
  }
  // Cleared before the branches below, because `failedPublish` switches the input back on and the
  // button would otherwise stay disabled. On success the input stays locked until the screen
  // closes.
  sending_ = false;
  if (!outcome.answered) {
    hintBox_->setShowIndicator(false);
    flashHint(kFailedText);
    failedPublish(kFailedText);
    return;
  }
  switch (outcome.result) {
    // A wrong password takes the sending hint down and opens the dialog again with its error mark.
    // The failure is broadcast with an empty message, since the dialog itself tells the user.
    case NotificationAPI::kPasswordWrong:
      hintBox_->dismiss();
      failedPublish("");
      ShowPasswdView(1);
      return;
    case NotificationAPI::kPasswordNeeded:
      // The dialog opens before the hint flashes, and no error mark is set because no password was
      // refused yet.
      ShowPasswdView(0);
      flashHint(outcome.errorMsg);
      failedPublish(outcome.errorMsg);
      return;
    case 1:
      // The cards go out from the main thread, where the chat member manager's state
      // lives; once per notice, not again when only its follow-up is retried.
      if (outcome.notice && !receivers_->sourceClasses().empty() && !outcome.followUpOnly)
        for (const auto& card : NoticeSending::courseGroupChatCards(receivers_->receivers(), *outcome.notice, chatCardTag()))
          ChatMemberManager::prepareSendTransmitMessageWithChatter(card.chatId, 1, card.ext);
      if (outcome.followUpRefusal) {
        // The notice is out but what had to follow it was refused: the service's
        // text, and the screen stays with everything in place.
        flashHint(*outcome.followUpRefusal);
        failedPublish(*outcome.followUpRefusal);
        return;
      }
      didPublish(outcome);
      flashHint(outcome.msg);
      succPublish(outcome.msg);
      return;
    default:
      flashHint(outcome.errorMsg);
      failedPublish(outcome.errorMsg);
      return;
  }
}

void NoticeComposerScreen::flashHint(const std::string& text) {
  view()->bringSubviewToFront(hintBox_.get());
  hintBox_->setAlpha(1);
  hintBox_->setShowIndicator(false);
  hintBox_->showWithMessage(text, 3.0);
}

// Listeners hear of the success at once, while the screen stays half a second longer so that the
// hint can be seen. The weak reference lets the timer pass quietly if the screen has gone by then.
void NoticeComposerScreen::succPublish(const std::string& message) {
  published_ = true;
  NoticeSending::broadcastOutcome(tag, true, getTransmitSourceId(), message);
  std::weak_ptr<NoticeComposerScreen> weak = self();
  DispatchQueue::main().asyncAfter(0.5, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
}

// Reopens the input for another try and broadcasts the failure. The password branches come through
// here too, so one notice can broadcast a failure and later a success.
void NoticeComposerScreen::failedPublish(const std::string& message) {
  enableInput(true);
  NoticeSending::broadcastOutcome(tag, false, getTransmitSourceId(), message);
}

std::string NoticeComposerScreen::getTransmitSourceId() const {
  if (!attachment.is_array() || attachment.empty()) return "";
  return TopicForwarding::getTransmitSourceId(Json{{TransmitAttachment::kListKey, attachment}}, {1, 2, 8, 16});
}

void NoticeComposerScreen::ShowPasswdView(int64_t error) {
  auto dialog = QMPssswdView::create();
  dialog->show();
  dialog->setDelegate(std::static_pointer_cast<FinishInputPasswdProtocol>(self()));
  if (error == 1) dialog->setPasswdError();
  // Held weakly, so `passwordDialog()` answers null once the dialog has been destroyed.
  passwordDialog_ = dialog;
}

// The dialog's answer starts the whole send again, with the input lock and the sending hint, and
// the new outcome arrives in `applySendOutcome` like the first.
void NoticeComposerScreen::qmPasswdView(QMPssswdView& dialog, const std::string& password) {
  dialog.dismiss();
  startSending(password);
}
