/*
 * Handles three page commands by showing a native reply bar or opening a composer, and posts the
 * results back to the page. A payload is read through small tolerant helpers, then its topic,
 * group, reply level and flag are stored on the bar and on the host. Opening a reply composer
 * copies that stored state into a publication, so it must be set before the composer is made.
 * Publishing results return through the delegate methods, while notifications about topics and
 * forwards go through relay, which waits for the page to finish loading. Keyboard changes go to
 * the inline panel or to the web view's frame, depending on whether the bar is visible. install()
 * must run before a host is asked for its bar.
 */
#include "app/webapp/screens/group/WebAppReplyBar.h"

#include <mutex>
#include <stdexcept>

#include "app/foundation/Device.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/group/WebAppGroupCommands.h"
#include "app/webapp/screens/group/WebAppPraiseControls.h"
#include "app/webapp/screens/group/WebAppReplyPanel.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"

namespace {

constexpr int64_t kWebAppReplyStyle = 1;
constexpr double kWebAppReplyFieldHeight = 36;
constexpr double kWebAppReplyFieldTop = 4;

// A dictionary of a payload key given as an object or as the JSON text of one.
Json webAppReplyObject(const Json& userInfo, const char* key) {
  // Yields a null Json when the key is missing, the value has another type, or its text does not
  // parse to an object. Callers therefore need a single is_object() test.
  const auto it = userInfo.find(key);
  if (it == userInfo.end()) return Json();
  if (it->is_object()) return *it;
  if (!it->is_string()) return Json();
  auto parsed = parseJsonLenient(it->get<std::string>());
  return parsed && parsed->is_object() ? *parsed : Json();
}

// Accepts ids sent as text or as integers, so 42 becomes "42". Fractions, booleans and nested
// values count as absent and give "".
std::string webAppReplyText(const Json& userInfo, const char* key) {
  const auto it = userInfo.find(key);
  if (it == userInfo.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return "";
}

// Fractions are cut toward zero and text is read up to its first non-digit: 3.7 gives 3, "12px"
// gives 12 and "abc" gives 0. A missing key also gives 0, so callers can't tell it from a sent
// zero.
int64_t webAppReplyNumber(const Json& userInfo, const char* key) {
  const auto it = userInfo.find(key);
  if (it == userInfo.end()) return 0;
  if (it->is_number()) return static_cast<int64_t>(it->get<double>());
  if (it->is_string()) return std::atoll(it->get<std::string>().c_str());
  return 0;
}

void webAppInstallReplyEntries() {
  using Table = WebAppCommandTable;
  // The handlers capture nothing and look the bar up through the host they are given, so one
  // registration serves every host.
  Table::setHandler(Table::kShowTopicReplyBar, [](WebAppViewController& host, const Json& userInfo) {
    WebAppReplyBar::of(host).showReplyInputViewWithUserInfor(userInfo);
  });
  Table::setHandler(Table::kTriggerReplyInput, [](WebAppViewController& host, const Json& userInfo) {
    WebAppReplyBar::of(host).triggerReplyInputViewWithUserInfor(userInfo);
  });
  Table::setHandler(Table::kWriteTopic, [](WebAppViewController& host, const Json& userInfo) {
    WebAppReplyBar::of(host).showTopicWriteWithUserInfo(userInfo);
  });
  WebAppCommandParts::setPageBarMaker(
      [](const std::shared_ptr<WebAppViewController>& host) { return WebAppReplyBar::create(host); });
}

}  // namespace

// The cast yields null both when the host has no bar and when its bar is of another class, and
// either case throws.
WebAppReplyBar& WebAppReplyBar::of(WebAppViewController& host) {
  // install() sets the host's maker before a command or a test reaches a bar.
  auto* bar = dynamic_cast<WebAppReplyBar*>(host.parts().pageBar());
  if (!bar) throw std::logic_error("WebAppReplyBar::install() has not run before the host made its bar");
  return *bar;
}

std::shared_ptr<WebAppReplyBar> WebAppReplyBar::create(const std::shared_ptr<WebAppViewController>& host) {
  return std::make_shared<WebAppReplyBar>(Passkey{}, host);
}

WebAppReplyBar::WebAppReplyBar(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

WebAppReplyBar::~WebAppReplyBar() = default;

void WebAppReplyBar::install() { WebAppCommandTable::installOnce<webAppInstallReplyEntries>(); }

void WebAppReplyBar::hideBottomBar() {
  if (bottomInputbar_) bottomInputbar_->setHidden(true);
}

// Runs its body once per bar: a second call returns early, which also keeps the notification
// observers below from being registered twice. Without a living host nothing is built, so callers
// check the host first.
void WebAppReplyBar::createBottomBar() {
  auto host = host_.lock();
  if (!host || bottomInputbar_) return;
  // The panel has to exist before the hidden text field below, which takes it as its delegate.
  panel_ = WebAppReplyPanel::create(host);
  panel_->createReplyComponent();
  const CGSize size = host->view()->bounds().size;
  bottomInputbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, size.height - kBarHeight, size.width, kBarHeight));
  bottomInputbar_->setHaveBackground(false);
  bottomInputbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  // A missing image leaves the toolbar's background unchanged.
  if (auto pattern = UIImage::imageNamed(kBarImageName))
    bottomInputbar_->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  bottomInputbar_->setHidden(true);

  // This field leaves 140 points free on its right for the praise and forward controls. In a bar
  // 320 wide it ends at 180, and the first control begins at 221.
  defaultTextField_ = std::make_shared<UITextField>(CGRectMake(10, kWebAppReplyFieldTop, size.width - 150, kWebAppReplyFieldHeight));
  defaultTextField_->setBackgroundColor(UIColor::whiteColor());
  defaultTextField_->setPlaceholder(stringWithFormat(kReplyFormat, kTopicWord));
  defaultTextField_->setHidden(true);
  defaultTextField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(panel_));
  bottomInputbar_->addSubview(defaultTextField_);
  praise_ = WebAppPraiseControls::create(host);
  praise_->addBarControls(*bottomInputbar_);

  const double side = Device::isIphone6OrLater() ? 15 : 10;
  // Spans the bar less a margin on both sides: 320 wide with a margin of 10 gives 300.
  const CGRect fieldFrame = CGRectMake(side, kWebAppReplyFieldTop, size.width - 2 * side, kWebAppReplyFieldHeight);
  topicReplyField_ = std::make_shared<UITextField>(fieldFrame);
  topicReplyField_->setBackgroundColor(UIColor::whiteColor());
  topicReplyField_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topicReplyField_->layer().setCornerRadius(4);
  topicReplyField_->layer().setBorderWidth(0.5);
  topicReplyField_->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
  // An empty view 7 points wide, there only to indent the text from the rounded border.
  topicReplyField_->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 7, kWebAppReplyFieldHeight)));
  topicReplyField_->setLeftViewMode(UITextFieldViewModeAlways);
  topicReplyField_->setPlaceholder(stringWithFormat(kReplyFormat, kMainTopicWord));
  // The field is only a picture of an input. It ignores touches, and the button laid over it with
  // the same frame takes the tap and opens the composer.
  topicReplyField_->setUserInteractionEnabled(false);
  bottomInputbar_->addSubview(topicReplyField_);

  topicReplyButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topicReplyButton_->setFrame(fieldFrame);
  topicReplyButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // The bar owns the button and the button owns this handler, so the capture is weak to avoid a
  // cycle.
  std::weak_ptr<WebAppReplyBar> weak = weak_from_this();
  topicReplyButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto bar = weak.lock()) bar->publicationBtnAction();
  }, UIControlEventTouchUpInside, this);
  bottomInputbar_->addSubview(topicReplyButton_);
  host->view()->addSubview(bottomInputbar_);

  auto& center = NSNotificationCenter::defaultCenter();
  auto me = shared_from_this();
  center.addObserver(me, WebAppViewController::kWebRefreshWhenTopicChanged, nullptr,
                     [](WebAppReplyBar& bar, const NSNotification& note) { bar.refreshWebViewWhenTopicChange(note); });
  // Success and failure share one handler, which passes the notification's own contents on to the
  // page.
  for (const char* name : {WebAppViewController::kTransmitDataSuccessNotification,
                           WebAppViewController::kTransmitDataFailedNotification})
    center.addObserver(me, name, nullptr,
                       [](WebAppReplyBar& bar, const NSNotification& note) { bar.refreshWebViewWhenTransmitDone(note); });
}

std::shared_ptr<TopicInfo> WebAppReplyBar::topicOf(const Json& userInfo) {
  const Json topic = webAppReplyObject(userInfo, "topicInfo");
  if (!topic.is_object()) return nullptr;
  return GroupAPI::detailTopicOf(topic);
}

// Types 1 and 2 leave room for a title bar and type 0 only for the status area; other types keep
// their frame. With a view 568 high and a top of 64, the web view becomes 568 - 64 - 44 = 460
// high.
void WebAppReplyBar::resizeWebViewAboveBar() {
  auto host = host_.lock();
  if (!host || !host->webView()) return;
  const int64_t type = host->options().toolbarType();
  double top = 0;
  if (type == 1 || type == 2) top = WebAppTitleBar::barHeight();
  else if (type == 0) top = WebAppTitleBar::statusOffset();
  else return;
  const CGSize size = host->view()->bounds().size;
  host->webView()->setFrame(CGRectMake(0, top, size.width, size.height - top - kBarHeight));
}

void WebAppReplyBar::showReplyInputViewWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  // praise_ is used further down without a check. It is set by this call, which can't return early
  // here because the host is alive and no bar exists yet.
  if (!bottomInputbar_) createBottomBar();
  auto topic = topicOf(userInfo);
  const std::string groupId = webAppReplyText(userInfo, "groupId");
  const std::string flag = webAppReplyText(userInfo, "flagInfo");
  // Stored before the topic is checked, so a payload without a usable topic still updates the
  // flag. An empty flag keeps the earlier one.
  if (!flag.empty()) host->flagInfo = flag;
  // Without a topic id and a group id nothing more is changed: the bar keeps its previous topic
  // and stays shown or hidden as it was.
  if (!topic || topic->ID.empty() || groupId.empty()) return;
  host->groupID = groupId;
  topicInfor_ = topic;
  praise_->setTopicPraiseState(topic->isPraise);
  praise_->setTopicPraiseCount(topic->praiseCount);
  imageWidth_ = webAppReplyNumber(userInfo, "imageWidth");
  const CGSize size = host->view()->bounds().size;
  // The frame is worked out again from the current bounds, as the bar may have been built when the
  // view had another size.
  bottomInputbar_->setFrame(CGRectMake(0, size.height - kBarHeight, size.width, kBarHeight));
  bottomInputbar_->setHidden(false);
  // Raises the bar above views added to the host since it was built, which would otherwise cover
  // it.
  host->view()->bringSubviewToFront(bottomInputbar_.get());
  resizeWebViewAboveBar();
}

void WebAppReplyBar::triggerReplyInputViewWithUserInfor(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  // A visible bar already fixes the topic, so the payload's topic and group are used only when the
  // bar is missing or hidden. An incomplete payload then leaves the earlier topic in place.
  const bool barShown = bottomInputbar_ && !bottomInputbar_->isHidden();
  if (!barShown) {
    auto topic = topicOf(userInfo);
    const std::string groupId = webAppReplyText(userInfo, "groupId");
    if (topic && !topic->ID.empty() && !groupId.empty()) {
      host->groupID = groupId;
      topicInfor_ = topic;
      imageWidth_ = webAppReplyNumber(userInfo, "imageWidth");
    }
  }
  const Json replyObject = webAppReplyObject(userInfo, "replyInfo");
  auto reply = replyObject.is_object() ? ReplyInfo::parserReplyInfoWithDictionary(replyObject) : nullptr;
  imageWidth_ = webAppReplyNumber(userInfo, "imageWidth");
  const std::string flag = webAppReplyText(userInfo, "flagInfo");
  if (!flag.empty()) host->flagInfo = flag;
  // Cleared first so that the id of an earlier reply can't carry over into a reply to the topic.
  host->replyID.clear();
  std::string placeholder;
  const int64_t level = webAppReplyNumber(userInfo, "replyLevel");
  // Level 0 answers the topic itself. Any other level answers the reply in "replyInfo": level 2
  // with a creator named Ann gives the placeholder "回复 Ann". If the reply can't be read, its id
  // and the placeholder stay empty but the level is kept.
  if (level != 0) {
    host->replyID = reply ? reply->replyID : "";
    replyLevel_ = level;
    if (reply && !reply->createrName.empty()) placeholder = stringWithFormat(kReplyToFormat, reply->createrName);
  } else {
    replyLevel_ = 0;
    placeholder = stringWithFormat(kReplyFormat, kTopicWord);
  }
  // The panel exists only once the bar has been built, and this command can arrive before that.
  if (auto* label = panel_ ? panel_->replyInputPlaceholder() : nullptr) {
    label->setText(placeholder);
    label->setHidden(false);
  }
  toggleNormalReplyViewWithContentPlaceholder(placeholder, webAppReplyNumber(userInfo, "inputType") == 1);
}

// A tap on the bar always answers the main topic, so the level and reply id left by an earlier
// reply to a reply are reset before the composer copies them.
void WebAppReplyBar::publicationBtnAction() {
  auto host = host_.lock();
  if (!host) return;
  replyLevel_ = 0;
  host->replyID.clear();
  toggleNormalReplyViewWithContentPlaceholder(stringWithFormat(kReplyFormat, kMainTopicWord), false);
}

// Both ways into a reply meet here. The target is not passed in: it is read from topicInfor_,
// replyLevel_ and the host's groupID, replyID and flagInfo, which the caller must have set.
void WebAppReplyBar::toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder, bool imageFirst) {
  auto host = host_.lock();
  if (!host) return;
  lastPlaceholder_ = placeholder;
  lastImageFirst_ = imageFirst;
  // An id already on the host is kept, so opening the composer again goes on with the same one; a
  // new id is made only when there is none.
  if (host->replyUUID.empty()) host->replyUUID = SecureRandom::uuidString();
  auto composer = NewTopicReplyView::initWithParentViewController(host);
  // A reference into the composer, so the assignments below fill in its own publication and must
  // come before show().
  TopicPublication& p = composer->publication();
  p.groupId = host->groupID;
  p.topicId = topicInfor_ ? topicInfor_->ID : "";
  p.replyId = host->replyID;
  p.replyUUId = host->replyUUID;
  p.replyLevel = replyLevel_;
  p.topicStyle = kWebAppReplyStyle;
  p.fromType = 3;
  p.flagInfo = host->flagInfo;
  composer->setIsImageInputModel(imageFirst);
  composer->setTextContentPlaceholder(placeholder);
  composer->setDelegate(weak_from_this());
  // One slot holds the latest composer, whether for a reply or a topic; a new one replaces the
  // last.
  composer_ = composer;
  composer->show();
}

// Unlike a reply, a new topic takes its group and flag straight from the payload and leaves the
// bar's topic and the host's fields alone. Its keys are "GroupId" and "Groupbbsid", spelled
// differently from the "groupId" of the reply commands.
void WebAppReplyBar::showTopicWriteWithUserInfo(const Json& userInfo) {
  auto host = host_.lock();
  if (!host || !userInfo.is_object()) return;
  auto composer = NewTopicReplyView::initWithParentViewController(host);
  TopicPublication& p = composer->publication();
  p.inputViewStyle = 0;
  p.topicStyle = 0;
  p.fromType = 3;
  p.groupId = webAppReplyText(userInfo, "GroupId");
  p.groupBBSID = webAppReplyText(userInfo, "Groupbbsid");
  p.flagInfo = webAppReplyText(userInfo, "flagInfo");
  composer->setIsImageInputModel(webAppReplyNumber(userInfo, "inputType") == 1);
  composer->setLastPhotoPosition(1);
  composer->setDelegate(weak_from_this());
  composer_ = composer;
  lastImageFirst_ = webAppReplyNumber(userInfo, "inputType") == 1;
  composer->show();
}

// Text found under "jsonResult" is passed on unchanged. Missing, empty or non-text values produce
// an object with result "0" and the message for the style.
std::string WebAppReplyBar::jsonResultText(const std::optional<Json>& info, int64_t style) {
  std::string text;
  if (info && info->is_object()) {
    const auto it = info->find("jsonResult");
    if (it != info->end() && it->is_string()) text = it->get<std::string>();
  }
  if (!text.empty()) return text;
  return jsonCompact(Json{{"result", "0"}, {"errorMsg", style == kWebAppReplyStyle ? kReplyFailedText : kTopicFailedText}});
}

void WebAppReplyBar::didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info, int64_t style) {
  auto host = host_.lock();
  // An unsuccessful publication posts nothing to the page.
  if (!host || !success) return;
  const std::string result = jsonResultText(info, style);
  // Style 1, set when the reply composer opens, goes back with the topic and reply ids. Any other
  // style is answered as a new topic, with the result alone.
  if (style == kWebAppReplyStyle) {
    host->postToPage(WebAppCommandTable::kTriggerReplyInput,
                     Json{{"topicId", topicInfor_ ? topicInfor_->ID : ""}, {"replyID", host->replyID}, {"jsonResult", result}});
  } else {
    host->postToPage(WebAppCommandTable::kWriteTopic, Json{{"jsonResult", result}});
  }
}

// The bar's field shows the text it is handed, and empty text brings back the default prompt.
// Before the bar is built there is no field to update.
void WebAppReplyBar::didSaveInfoCacheInNewTopicReplyView(const std::string& text) {
  if (!topicReplyField_) return;
  topicReplyField_->setPlaceholder(text.empty() ? stringWithFormat(kReplyFormat, kMainTopicWord) : text);
}

void WebAppReplyBar::addKeyBoardHeightObserver() {
  // Held tokens mean the observers are already in place, so a repeated call can't make each
  // keyboard change arrive twice.
  if (!keyboardObservers_.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<WebAppReplyBar> weak = weak_from_this();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto bar = weak.lock()) bar->keyboardWillShow(note);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto bar = weak.lock()) bar->keyboardWillHide(note);
                                                         }));
}

void WebAppReplyBar::removeKeyBoardHeightObserver() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  // Emptying the list is what allows the observers to be added again later.
  keyboardObservers_.clear();
}

void WebAppReplyBar::keyboardWillShow(const NSNotification& note) {
  // With the bar visible the panel alone reacts and the web view keeps its frame; otherwise the
  // page's own fields are served.
  if (bottomInputbar_ && !bottomInputbar_->isHidden()) {
    if (panel_) panel_->keyboardWillShow(note);
    return;
  }
  changeContentViewPosition(note, true);
}

void WebAppReplyBar::keyboardWillHide(const NSNotification& note) {
  if (bottomInputbar_ && !bottomInputbar_->isHidden()) {
    if (panel_) panel_->keyboardWillHide(note);
    return;
  }
  changeContentViewPosition(note, false);
}

// The flag is ignored; the keyboard's end frame decides instead. Take a view 568 high with the web
// view at 64: a keyboard 253 high ending at 315 gives 568 - 64 - 253 = 251. When it ends at 568,
// outside the view, the full 504 comes back.
void WebAppReplyBar::changeContentViewPosition(const NSNotification& note, bool) {
  auto host = host_.lock();
  if (!host || !host->webView() || !host->isViewLoaded()) return;
  // Only a page that says so is resized; one without the function answers "".
  if (host->evaluateInPage("isSpecial()") != "true") return;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  // The defaults hold when the notification carries no numeric duration or curve.
  double duration = UIKeyboard::kAnimationDuration;
  int curve = UIKeyboard::kAnimationCurve;
  if (note.userInfo.is_object()) {
    if (const Json* d = DictionaryValues::member(note.userInfo, UIKeyboard::kAnimationDurationUserInfoKey); d && d->is_number())
      duration = d->get<double>();
    if (const Json* c = DictionaryValues::member(note.userInfo, UIKeyboard::kAnimationCurveUserInfoKey); c && c->is_number())
      curve = static_cast<int>(c->get<double>());
  }
  const double viewHeight = host->view()->bounds().size.height;
  CGRect frame = host->webView()->frame();
  double height = viewHeight - frame.origin.y;
  if (keyboard.origin.y < viewHeight) height -= keyboard.size.height;
  frame.size.height = height;
  UIWebView* web = host->webView();
  UIView::animateWithDuration(
      duration, 0, UIViewAnimationOptionBeginFromCurrentState | (curve << 16),
      [weak = std::weak_ptr<WebAppViewController>(host), web, frame] {
        // The web view is a raw pointer, so it is touched only if the host is alive and still has
        // that same view.
        if (auto alive = weak.lock(); alive && alive->webView() == web) web->setFrame(frame);
      },
      nullptr);
}

// While the page is loading, the event is tried again every 0.2 seconds with its own copy of the
// data. There is no limit on the tries, but they end once the bar is gone.
void WebAppReplyBar::relay(const std::string& event, const Json& info) {
  auto host = host_.lock();
  if (!host) return;
  if (host->webView() && host->webView()->isLoading()) {
    std::weak_ptr<WebAppReplyBar> weak = weak_from_this();
    DispatchQueue::main().asyncAfter(kRelayRetrySeconds, [weak, event, info] {
      if (auto bar = weak.lock()) bar->relay(event, info);
    });
    return;
  }
  host->postToPage(event, info);
}

void WebAppReplyBar::refreshWebViewWhenTopicChange(const NSNotification& note) {
  if (!note.userInfo.is_object()) return;
  relay(WebAppCommandTable::kWriteTopic, note.userInfo);
}

void WebAppReplyBar::refreshWebViewWhenTransmitDone(const NSNotification& note) {
  if (!note.userInfo.is_object()) return;
  // Forwards started elsewhere raise the same notifications, so only those with this page
  // command's integer tag are relayed. A missing tag, or one sent as text, is ignored.
  const auto tag = note.userInfo.find("tag");
  if (tag == note.userInfo.end() || !tag->is_number_integer() ||
      tag->get<int64_t>() != WebAppGroupCommands::kTransmitTag)
    return;
  relay(WebAppCommandTable::kTransferInfo, note.userInfo);
}
