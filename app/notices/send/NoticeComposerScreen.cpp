/*
 * Runs the shared part of composing a notice: it builds the bar, receiver row, fields and photo
 * strip, keeps the publish button in step with them, stores drafts, and carries a send from the
 * tap to its outcome. publishAction or the password dialog leads to startSending, the request goes
 * to `sender_`, and applySendOutcome ends in succPublish, failedPublish or another password
 * dialog. Subclasses add their body, layout and request fields through virtual calls made along
 * the way. `sending_` locks the form while a send runs, and `published_` records that one
 * succeeded. Callbacks hold the screen weakly because the screen owns the objects that keep them.
 */
#include "app/notices/send/NoticeComposerScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/course/records/Clazz.h"
#include "app/group/records/TransmitAttachment.h"
#include "app/group/widgets/ImageBarView.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/composer/TopicForwarding.h"
#include "app/notices/NotificationAPI.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/notices/send/NoticePhotoStrip.h"
#include "app/notices/send/SelectGroupViewController.h"
#include "app/webapp/records/WebAppPageRequest.h"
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

// The label sits inside a text view, so it takes no touches; a tap on it has to reach the field
// and start editing.
std::shared_ptr<UILabel> noticeComposerPlaceholder(CGRect frame, const char* text, double size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  label->setBackgroundColor(UIColor::clearColor());
  label->setUserInteractionEnabled(false);
  return label;
}

std::shared_ptr<UIView> noticeComposerSeparator(double width) {
  // One divided by the screen scale is a line one pixel thick: 0.5 points at scale 2.
  auto line = std::make_shared<UIView>(CGRectMake(18, 0, width - 36, 1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(UIColor::colorWithRed(0.6, 0.8, 1.0));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return line;
}

}  // namespace

NoticeComposerScreen::NoticeComposerScreen() {
  // The screen alone holds its receivers, so they never outlive it.
  receivers_ = NoticeReceivers::make([this] { showReceivers(); });
  // The least height of the body text, by device. It is set here because viewDidLoad sizes the
  // scroll view and the content field with it.
  defaultTextHeight_ = (Device::isIphone6() || Device::isIphone6plus()) ? 200 : Device::isIphone4() ? 60 : 110;
}

NoticeComposerScreen::~NoticeComposerScreen() {
  auto& center = NSNotificationCenter::defaultCenter();
  // The center keeps the observer blocks until they are removed; their weak references alone would
  // not unregister them.
  for (const auto& token : observers_) center.removeObserver(token);
}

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

  // No view exists yet. If the list reports a change at this point, showReceivers skips the
  // missing row and refreshPublishButton returns on the missing button.
  receivers_->takeClasses(clazzList);

  buildTopBar();
  const double W = view()->bounds().size.width;
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, ScreenParts::barHeight(), W, defaultTextHeight_ + 128));
  scrollView_->setBackgroundColor(UIColor::whiteColor());
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  view()->addSubview(scrollView_);
  if (hasReceiverRow()) buildReceiverRow();
  // The strip comes before the fields, even on a screen that shows no photo bar: once
  // `titleField_` exists, refreshPublishButton goes through to canDiscuss, which reads the strip's
  // photos.
  buildPhotoStrip();
  buildFields();
  // The body comes after the button, strip and fields, so a subclass can use them here, for
  // instance to refresh the button for an attachment.
  buildBody();

  titleHintBox_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, 0, 200, 60));
  titleHintBox_->setAlpha(0);
  titleHintBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  view()->addSubview(titleHintBox_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->resignAllResponder();
  });
  // The tap only puts the keyboard away, so touches still go on to the views beneath;
  // shouldReceiveTouch leaves out buttons and text views.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(weak);
  view()->addGestureRecognizer(tap);
  hintBox_ = ScreenParts::addHintBox(*view());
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
  // Placed from the bar's lower edge, so a taller bar moves the button down with it: a bar of 64
  // puts it at 29 to 54.
  backButton_->setFrame(CGRectMake(0, B - 35, 65, 25));
  backButton_->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  // The left and right insets cancel out, which shifts the image 12 or 14 points to the left
  // without narrowing it.
  backButton_->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->backAction();
      },
      UIControlEventTouchUpInside, this);
  topBar_->addSubview(backButton_);
  publishButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  publishButton_->setFrame(CGRectMake(W - 45 - (large ? 7 : 5), B - 35, 45, 25));
  publishButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  publishButton_->setTitle(std::string(kPublishTitle), UIControlStateNormal);
  publishButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  publishButton_->setTitleColor(kNoticeComposerBlue, UIControlStateNormal);
  publishButton_->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
  // Disabled until refreshPublishButton finds both someone to send to and something to send.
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
  // The screen owns the row and the row keeps these callbacks, so they take a weak reference; a
  // strong one would keep both alive forever.
  host.addMember = guardedBy(weak, &NoticeComposerScreen::toAddMember);
  host.rowsChanged = guardedBy(weak, &NoticeComposerScreen::resetScrollViewSize);
  receiverRow_ = NoticeReceiverRow::make(receivers_, std::move(host));
  receiverRow_->build(*scrollView_, view()->bounds().size.width);
}

void NoticeComposerScreen::buildFields() {
  const double W = view()->bounds().size.width;
  std::weak_ptr<NoticeComposerScreen> weak = self();
  separator1_ = noticeComposerSeparator(W);
  scrollView_->addSubview(separator1_);
  titleField_ = std::make_shared<UITextView>(CGRectMake(12, 16, W - 24, 40));
  titleField_->setFont(UIFont::systemFontOfSize(17));
  titleField_->setTextColor(UIColor::colorWithWhite(0.2));
  titleField_->setBackgroundColor(UIColor::clearColor());
  // Neither text view scrolls by itself. layoutFields gives each the height its text needs, and
  // the surrounding `scrollView_` does the scrolling.
  titleField_->setScrollEnabled(false);
  titleField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleField_->setDelegate(weak);
  scrollView_->addSubview(titleField_);
  titlePlaceholder_ = noticeComposerPlaceholder(CGRectMake(5, 7.5, 160, 25), kTitlePlaceholder, 17);
  titleField_->addSubview(titlePlaceholder_);
  separator2_ = noticeComposerSeparator(W);
  scrollView_->addSubview(separator2_);
  contentField_ = std::make_shared<UITextView>(CGRectMake(12, 72, W - 24, defaultTextHeight_));
  contentField_->setFont(UIFont::systemFontOfSize(16));
  contentField_->setTextColor(UIColor::colorWithWhite(0.2));
  contentField_->setBackgroundColor(UIColor::clearColor());
  contentField_->setScrollEnabled(false);
  contentField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  contentField_->setDelegate(weak);
  scrollView_->addSubview(contentField_);
  contentPlaceholder_ = noticeComposerPlaceholder(CGRectMake(5, 4, 200, 25), kContentPlaceholder, 16);
  contentField_->addSubview(contentPlaceholder_);
}


// Adds the visible bar to the strip made by buildPhotoStrip. Without this call the strip still
// answers photos(), but imageBar() has to be checked for null before use.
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
  // Returns null once the screen is gone, so the strip has to look the parent up each time and not
  // keep the pointer.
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
  // Focus goes to the title on the first appearance alone; coming back from a picker or photo
  // viewer doesn't bring the keyboard up again.
  if (!firstAppearance_) return;
  firstAppearance_ = false;
  titleField_->becomeFirstResponder();
}


void NoticeComposerScreen::backAction() {
  // Undoes the lock of a send. The pop gesture belongs to the navigation controller, so leaving it
  // disabled would also stop swiping back on the screens beneath.
  enableInput(true);
  leave();
}

void NoticeComposerScreen::leave() {
  // A screen without a navigation controller was presented, so it is dismissed instead of popped.
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
  else dismissViewControllerAnimated(true);
}

// --- Receivers ---

void NoticeComposerScreen::setReceiverWithArray(const std::optional<std::vector<ReceiverInfo>>& receivers) {
  // Loading the view first lets viewDidLoad take over `clazzList` before the given receivers are
  // set; loaded later, it would run takeClasses on top of them.
  if (!isViewLoaded()) view();
  if (receivers) receivers_->setReceiverWithArray(*receivers);
}

void NoticeComposerScreen::showReceivers() {
  if (receiverRow_) receiverRow_->showReceivers();
  refreshPublishButton();
}

void NoticeComposerScreen::openClassPicker(bool forHomework) {
  UINavigationController* stack = navigationController();
  if (!stack || clazzList.empty()) return;
  resignAllResponder();
  auto picker = std::make_shared<SelectGroupViewController>();
  picker->clazzList = clazzList;
  // The picker starts from the class members already chosen, so reopening it shows the current
  // selection.
  picker->setSelectedStudentArray(receivers_->sourceClassPersons());
  picker->groupType = 2;
  picker->isSendHomeWorkNotic = forHomework;
  picker->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(picker, true);
}

// --- Fields ---

bool NoticeComposerScreen::canDiscuss() const {
  // Two conditions: a receiver or a `bbsId`, and then one of attachment, title, text or photo. A
  // title of nothing but spaces and line breaks counts as blank.
  if (receivers_->receivers().empty() && bbsId.empty()) return false;
  if (attachment.is_array() && !attachment.empty()) return true;
  if (!noticeComposerTrim(titleField_->text()).empty()) return true;
  if (!noticeComposerTrim(contentField_->text()).empty()) return true;
  return !photoStrip_->photos().empty();
}

void NoticeComposerScreen::refreshPublishButton() {
  // Receiver changes can arrive before the views are built, so missing views are no error. While
  // `sending_` is set the button stays off whatever the fields hold, which prevents a second send.
  if (!publishButton_ || !titleField_) return;
  publishButton_->setEnabled(!sending_ && canDiscuss());
}

bool NoticeComposerScreen::shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& text) {
  if (&view != titleField_.get()) return true;
  const size_t current = Strings::utf16Length(view.text());
  // Caps the replaced length at the text's own, so the unsigned subtraction below can't wrap.
  // Replacing 3 of 10 units with a pasted 5 checks 12 against the limit; lengths are in UTF-16
  // units, so an emoji outside the basic plane counts as 2.
  const size_t replaced = std::min<size_t>(range.length, current);
  if (current - replaced + Strings::utf16Length(text) <= kTitleLimit) return true;
  showTitleTooLong();
  return false;
}

void NoticeComposerScreen::textViewDidChange(UITextView& view) {
  if (&view == titleField_.get()) {
    // Dictation and other ways past the check: cut at a code point, an emoji kept or dropped whole.
    if (Strings::utf16Length(view.text()) > kTitleLimit) {
      view.setText(Strings::prefixUtf16(view.text(), kTitleLimit));
      showTitleTooLong();
    }
    titlePlaceholder_->setHidden(!view.text().empty());
  } else if (&view == contentField_.get()) {
    contentPlaceholder_->setHidden(!view.text().empty());
  } else {
    return;
  }
  // Each edit can switch the button and change a field's height, so both are updated, after any
  // cut of the title above.
  refreshPublishButton();
  resetScrollViewSize();
}

void NoticeComposerScreen::showTitleTooLong() {
  // Further keystrokes past the limit don't restart a hint that is already up. The flag is cleared
  // by the delayed block below, after the 2 seconds plus the fade.
  if (titleHintShowing_) return;
  titleHintShowing_ = true;
  view()->bringSubviewToFront(titleHintBox_.get());
  titleHintBox_->setAlpha(1);
  titleHintBox_->setIsMultLineDisplay(true);
  titleHintBox_->showWithMessage(kTitleTooLong, 2.0);
  std::weak_ptr<NoticeComposerScreen> weak = self();
  DispatchQueue::main().asyncAfter(2.0 + MessageCenterView::kFadeDuration, [weak] {
    if (auto screen = weak.lock()) screen->titleHintShowing_ = false;
  });
}

void NoticeComposerScreen::resignAllResponder() {
  titleField_->resignFirstResponder();
  contentField_->resignFirstResponder();
}

bool NoticeComposerScreen::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Walks up from the touched view, so a label inside a button counts as the button. Returning
  // false keeps the keyboard up while a control or field is being used.
  for (UIView* v = touch.view(); v && v != view(); v = v->superview())
    if (dynamic_cast<UIButton*>(v) || dynamic_cast<UITextView*>(v)) return false;
  return true;
}

// Stacks the fields from the top and returns the lower edge of the content, where the caller goes
// on with its own views. With a receiver bar ending at 50, the first separator is at 58 and the
// title at 66; a title 39 high ends at 105, which puts the second separator at 113 and the content
// at 121. Without a row the title starts at 16.
double NoticeComposerScreen::layoutFields(const std::function<double(double contentTop)>& leastContentHeight) {
  const double W = view()->bounds().size.width;
  const double unbounded = std::numeric_limits<float>::max();
  double top = 16;
  if (receiverRow_) {
    const double barBottom = CGRectGetMaxY(receiverRow_->receiverBar()->frame());
    separator1_->setFrame(CGRectMake(18, barBottom + 8, W - 36, separator1_->frame().size.height));
    separator1_->setHidden(false);
    top = barBottom + 16;
  } else {
    separator1_->setHidden(true);
  }
  CGRect title = titleField_->frame();
  title.origin.y = top;
  title.size.height = std::max(std::ceil(titleField_->sizeThatFits(CGSizeMake(title.size.width, unbounded)).height), 36.0);
  titleField_->setFrame(title);
  separator2_->setFrame(CGRectMake(18, CGRectGetMaxY(title) + 8, W - 36, separator2_->frame().size.height));

  CGRect content = contentField_->frame();
  content.origin.y = CGRectGetMaxY(title) + 16;
  const UIEdgeInsets inset = contentField_->textContainerInset();
  const double fits = std::ceil(contentField_->sizeThatFits(CGSizeMake(content.size.width, unbounded)).height);
  // The text's own height wins when it is larger; the callback just sets a floor. It is given the
  // content's top because that depends on the title height measured above.
  content.size.height = std::max(fits + inset.top + inset.bottom, leastContentHeight(content.origin.y));
  contentField_->setFrame(content);
  return CGRectGetMaxY(content);
}

void NoticeComposerScreen::placeTitleHintBox(double scrollHeight) {
  if (!titleHintBox_) return;
  CGRect box = titleHintBox_->frame();
  // Centres the box over the visible scroll area: a bar of 64, a scroll height of 300 and a box of
  // 60 give 184.
  box.origin.y = ScreenParts::barHeight() + (scrollHeight - box.size.height) / 2;
  titleHintBox_->setFrame(box);
}

void NoticeComposerScreen::keyboardWillChange(const NSNotification& note, bool showing) {
  // Keyboard notifications reach every observer, so a composer covered by another screen ignores
  // the ones raised there.
  if (!isViewLoaded() || !view()->window()) return;
  keyboardHeight_ =
      showing ? UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height : 0;
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  std::weak_ptr<NoticeComposerScreen> weak = self();
  // The layout runs inside an animation of the keyboard's own duration, so the fields move along
  // with it.
  UIView::animateWithDuration(duration, [weak] {
    if (auto screen = weak.lock()) screen->resetScrollViewSize();
  });
}

// Locks or unlocks the whole form, including the swipe back. Callers set `sending_` before
// calling, because the button refresh in here reads it.
void NoticeComposerScreen::enableInput(bool on) {
  titleField_->setEditable(on);
  contentField_->setEditable(on);
  if (ImageBarView* bar = photoStrip_->imageBar()) bar->setUserInteractionEnabled(on);
  refreshPublishButton();
  UINavigationController* stack = navigationController();
  if (stack && stack->interactivePopGestureRecognizer()) stack->interactivePopGestureRecognizer()->setEnabled(on);
}

// --- The notice cache ---

void NoticeComposerScreen::saveNoticeInfoCache() {
  if (unFetchCache || !keepsNoticeCache()) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string title = noticeComposerTrim(titleField_->text());
  const std::string content = noticeComposerTrim(contentField_->text());
  const std::vector<ReceiverInfo>& list = receivers_->receivers();
  const std::vector<std::string>& photos = photoStrip_->photos();
  // A draft with nothing in it removes the stored one; otherwise text the user has since cleared
  // would come back next time.
  if (title.empty() && content.empty() && photos.empty() && list.empty()) {
    deleteNoticeInfoCache();
    return;
  }
  Json receivers = Json::array();
  for (const ReceiverInfo& receiver : list) receivers.push_back(receiver.cacheObject());
  defaults.setString(title, kCacheTitleKey);
  defaults.setString(content, kCacheContentKey);
  defaults.setObject(Json(photos), kCacheImagesKey);
  // Receivers are stored as JSON text, unlike the photo list, so lastNoticeInfoCacheData has to
  // parse them back.
  defaults.setString(jsonCompact(receivers), kCacheReceiverKey);
}

void NoticeComposerScreen::lastNoticeInfoCacheData() {
  if (unFetchCache) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string title = defaults.stringForKey(kCacheTitleKey).value_or("");
  const std::string content = defaults.stringForKey(kCacheContentKey).value_or("");
  if (!title.empty()) {
    titleField_->setText(title);
    // Setting text from code doesn't call textViewDidChange, so the placeholder is hidden by hand
    // here and for the content below.
    titlePlaceholder_->setHidden(true);
  }
  if (!content.empty()) {
    contentField_->setText(content);
    contentPlaceholder_->setHidden(true);
  }
  std::vector<std::string> urls;
  if (const auto images = defaults.arrayForKey(kCacheImagesKey))
    for (const Json& url : *images)
      if (url.is_string()) urls.push_back(url.get<std::string>());
  // The strip keeps the first nine; no stored photos leave the selection as it is.
  if (!urls.empty()) photoStrip_->setPhotos(std::move(urls));
  else photoStrip_->setSelectedImgBarView();
  const std::string stored = defaults.stringForKey(kCacheReceiverKey).value_or("");
  // Parsing runs without exceptions: malformed text gives a discarded value, which is not an
  // array, and the receivers stay as they are.
  const Json list = Json::parse(stored, nullptr, false);
  if (!list.is_array()) return;
  std::vector<ReceiverInfo> receivers;
  for (const Json& entry : list)
    if (entry.is_object()) receivers.push_back(ReceiverInfo::fromCacheObject(entry));
  setReceiverWithArray(receivers);
}

void NoticeComposerScreen::deleteNoticeInfoCache() {
  // A composer opened apart from the cache must not erase a draft that belongs to another one.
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
  if (!hasAttachment && noticeComposerTrimSpaces(titleField_->text()).empty() &&
      noticeComposerTrimSpaces(contentField_->text()).empty() && photoStrip_->photos().empty())
    return;
  // Stays false until succPublish, so leaving after a failed send still counts as leaving an
  // unsent notice.
  published_ = false;
  startSending(std::nullopt);
}

void NoticeComposerScreen::startSending(const std::optional<std::string>& password) {
  // Set before enableInput, whose button refresh would otherwise leave publishing enabled during
  // the send. The first attempt and the retry with a password both come through here.
  sending_ = true;
  enableInput(false);
  hintBox_->setShowIndicator(false);
  ScreenParts::showHint(*hintBox_, kSendingText);
  view()->bringSubviewToFront(hintBox_.get());
  goDiscussPublishWithPassWd(password);
}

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
  request.title = noticeComposerTrimSpaces(titleField_->text());
  request.content = noticeComposerTrimSpaces(contentField_->text());
  request.pcode = password;
  // Called after the shared fields are filled, so a subclass can add to them or replace them.
  fillSendRequest(request);
  const double factor = Device::isIphone6OrLater() ? 30 : 20;
  // The cast drops any fraction of a point before scaling to pixels: a width of 375 less 30 is
  // 345, or 690 pixels at scale 2.
  const double maxWidth = UIScreen::mainScreen().scale() *
                          static_cast<double>(static_cast<int64_t>(view()->bounds().size.width - factor));
  // The outcome callback holds the screen weakly, so a running send doesn't keep a closed composer
  // alive. `request` is moved from here and must not be used afterwards.
  sender_->goDiscussPublishWithPassWd(std::move(request), fields, followUpWork(), photoStrip_->photos(), maxWidth,
                                            guardedBy(std::weak_ptr<NoticeComposerScreen>(self()),
                                                      &NoticeComposerScreen::applySendOutcome));
}

void NoticeComposerScreen::applySendOutcome(const SendOutcome& outcome) {
  // Taken over before the result is looked at, so that after a failure the strip already holds the
  // remaining photos and a retry starts from those.
  if (outcome.photosChanged) {
    photoStrip_->setPhotos(outcome.remainingPhotos);
  }
  // Cleared before the branches below, since failedPublish refreshes the button and it would stay
  // disabled with the flag still set.
  sending_ = false;
  if (!outcome.answered) {
    hintBox_->setShowIndicator(false);
    flashHint(kFailedText);
    failedPublish(kFailedText);
    return;
  }
  switch (outcome.result) {
    case NotificationAPI::kPasswordWrong:
      hintBox_->dismiss();
      failedPublish("");
      // The dialog itself shows that the password was wrong, so the hint is dismissed and the
      // failure is broadcast without text. When a password is merely needed, the service's text is
      // shown as well.
      ShowPasswdView(1);
      return;
    case NotificationAPI::kPasswordNeeded:
      ShowPasswdView(0);
      flashHint(outcome.errorMsg);
      failedPublish(outcome.errorMsg);
      return;
    case 1:
      // The cards go out from the main thread, where the chat member manager's state
      // lives; once per notice, not again when only its follow-up is retried.
      if (outcome.notice && !receivers_->sourceClasses().empty() && !outcome.followUpOnly)
        NoticeSending::push2CourseGroupChat(receivers_->receivers(), *outcome.notice, chatCardTag());
      if (outcome.followUpRefusal) {
        // The notice is out but what had to follow it was refused: the service's
        // text, and the screen stays with everything in place.
        flashHint(*outcome.followUpRefusal);
        failedPublish(*outcome.followUpRefusal);
        return;
      }
      // Runs before succPublish starts closing the screen, so a subclass can drop its draft and
      // tell its delegate while the composer is still in place.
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
  // showTitleTooLong raises its own box above this one, so the hint is brought to the front again
  // each time.
  view()->bringSubviewToFront(hintBox_.get());
  hintBox_->setAlpha(1);
  hintBox_->setShowIndicator(false);
  hintBox_->showWithMessage(text, 3.0);
}

void NoticeComposerScreen::succPublish(const std::string& message) {
  // Set before the delayed close, because a subclass checks it while disappearing to decide
  // whether to store a draft. The fields stay locked for the half second the message is shown, and
  // backAction then unlocks them and leaves.
  published_ = true;
  NoticeSending::broadcastOutcome(tag, true, getTransmitSourceId(), message);
  std::weak_ptr<NoticeComposerScreen> weak = self();
  DispatchQueue::main().asyncAfter(0.5, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
}

void NoticeComposerScreen::failedPublish(const std::string& message) {
  // Unlocks the form with its contents untouched, so the user can correct something and publish
  // again; the broadcast then reports the failure under this screen's `tag`.
  enableInput(true);
  NoticeSending::broadcastOutcome(tag, false, getTransmitSourceId(), message);
}

std::string NoticeComposerScreen::getTransmitSourceId() const {
  // Without an attachment the source id is empty, and the outcome is broadcast with that.
  if (!attachment.is_array() || attachment.empty()) return "";
  return TopicForwarding::getTransmitSourceId(Json{{TransmitAttachment::kListKey, attachment}}, {1, 2, 8, 16});
}

void NoticeComposerScreen::ShowPasswdView(int64_t error) {
  auto dialog = QMPssswdView::create();
  dialog->show();
  dialog->setDelegate(std::static_pointer_cast<FinishInputPasswdProtocol>(self()));
  // An `error` of 1 marks the password as wrong; 0 opens the dialog plain for a first entry.
  if (error == 1) dialog->setPasswdError();
  passwordDialog_ = dialog;
}

void NoticeComposerScreen::qmPasswdView(QMPssswdView& dialog, const std::string& password) {
  dialog.dismiss();
  // Starts the whole send again with the password. The request is built anew from the fields, so
  // edits made since the last attempt go along.
  startSending(password);
}
