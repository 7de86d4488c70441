/*
 * Composes a topic or a reply on a full screen: a title, a body and below them either a picture
 * grid or the card of a forwarded item. The request is copied into publication_, and viewDidLoad
 * turns that into a publisher, which decides whether publishing is possible and reports back
 * through the composer methods here. Edits, picture changes and keyboard moves all end in
 * resetScrollViewSize, which recomputes the whole layout from the current texts. Unpublished new
 * topics are stored as drafts on leaving, while changed topic edits ask before they are dropped.
 */
#include "app/group/composer/CreateTopicViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/group/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/composer/TopicComposerParts.h"
#include "app/group/composer/TopicComposerPictures.h"
#include "app/group/composer/TopicDrafts.h"
#include "app/group/composer/TopicForwarding.h"
#include "app/group/widgets/ImageBarView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UIButton.h"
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

const UIColor kFullComposerInk = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kFullComposerPale = UIColor::colorWithRGB255(204, 204, 204);
const UIColor kFullComposerBlue = UIColor::colorWithRGB255(0, 156, 250);

// Scrolling is off because the field grows with its text; resetScrollViewSize sets its height and
// the surrounding scroll view does the moving.
std::shared_ptr<LinkedTextView> fullComposerField(CGRect frame, double size) {
  auto field = std::make_shared<LinkedTextView>(frame);
  field->setFont(getDefaultFontWithSize(size));
  field->setTextColor(kFullComposerInk);
  field->setBackgroundColor(UIColor::clearColor());
  field->setScrollEnabled(false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return field;
}

std::shared_ptr<UILabel> fullComposerPlaceholder(CGRect frame, const char* text, double size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(kFullComposerPale);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// The card filler's payload key of each kind this screen draws; every other kind
// is a resource card.
const char* fullComposerCardKey(int64_t type) {
  switch (type) {
    case TransmitAttachment::kTopic: return TransmitAttachment::kTopicKey;
    case TransmitAttachment::kNote: return TransmitAttachment::kNoteKey;
    case TransmitAttachment::kNotice: return TransmitAttachment::kNoticeKey;
    case TransmitAttachment::kNotebook: return TransmitAttachment::kNotebookKey;
    case TransmitAttachment::kResource: return TransmitAttachment::kResourceKey;
    case TransmitAttachment::kChatCourse: return TransmitAttachment::kChatCourseKey;
    case TransmitAttachment::kRegion: return TransmitAttachment::kRegionKey;
    // Any type not listed above is read from the subject key.
    default: return TransmitAttachment::kSubjectKey;
  }
}

}  // namespace

// The forwarding screens' request and records, with the way back taken over: this
// screen always goes back on its own navigation stack.
class CreateTopicViewController::ScreenForwardSender : public TopicForwardSender {
 public:
  // The screen's publication holds this wrapper, so the wrapper holds the screen weakly; a shared
  // pointer would keep both alive for good.
  ScreenForwardSender(std::shared_ptr<TopicForwardSender> sender, std::weak_ptr<CreateTopicViewController> screen)
      : sender_(std::move(sender)), screen_(std::move(screen)) {}
  std::optional<Json> transmitData(const Json& sourceData, const Json& appendData) override {
    return sender_->transmitData(sourceData, appendData);
  }
  void saveDestinationInfos() override { sender_->saveDestinationInfos(); }
  // After a forward: back below the forwarding screens on the screen's stack.
  void backToSourceController() override {
    auto screen = screen_.lock();
    if (!screen) return;
    auto* navigation = screen->navigationController();
    // With fewer than two controllers there is nothing below to pop to, so the screen is dismissed
    // instead.
    if (!navigation || navigation->viewControllers().size() < 2) {
      screen->dismissViewControllerAnimated(true);
      return;
    }
    const std::string source = screen->isJumpBack_ ? "TransmitViewController" : "TransmitCenterViewController";
    const auto stack = navigation->viewControllers();
    // Searches from the bottom of the stack and pops to the controller just below the match, which
    // removes the match too. With the named screen at index 2, the stack returns to index 1. A
    // match at index 0 has nothing below it, so a single pop is made.
    for (size_t i = 0; i < stack.size(); ++i) {
      if (ScreenMakers::nameOf(*stack[i]) != source) continue;
      if (i > 0) navigation->popToViewController(stack[i - 1].get(), true);
      else navigation->popViewControllerAnimated(true);
      return;
    }
  }

 private:
  std::shared_ptr<TopicForwardSender> sender_;
  std::weak_ptr<CreateTopicViewController> screen_;
};

// Only copies the request. The publisher is made later, in viewDidLoad, so every field has to be
// in publication_ before the view loads.
std::shared_ptr<CreateTopicViewController> CreateTopicViewController::create(const CreateTopicRequest& request) {
  auto screen = Screen::create();
  TopicPublication& p = screen->publication_;
  p.groupId = request.groupId;
  p.groupBBSID = request.groupBBSID;
  p.topicStyle = request.topicStyle;
  p.fromType = request.fromType;
  p.topicId = request.topicId;
  p.replyId = request.replyId;
  p.textTitle = request.textTitle;
  p.textContent = request.textContent;
  // Anything other than an array becomes an empty one, so later readers can rely on an array.
  p.arrImgData = request.arrImgData.is_array() ? request.arrImgData : Json::array();
  p.cellIndex = request.cellIndex;
  p.tag = request.tag;
  p.transmitedObject = request.transmitedObject;
  p.transmitedTopic = request.transmitedTopic;
  p.transmitDestinationType = request.transmitDestinationType;
  p.forwardSender = request.forwardSender;
  screen->screenTitle_ = request.title;
  screen->isJumpBack_ = request.isJumpBack;
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

void CreateTopicViewController::install() { registerRequest<CreateTopicRequest>(); }

CreateTopicViewController::CreateTopicViewController() : defaultTextHeight_(defaultTextHeightForDevice()) {}

CreateTopicViewController::~CreateTopicViewController() = default;

// Gives the body's smallest height, which resetScrollViewSize builds on. The first matching test
// wins, so the iPhone 6 models are asked for before the broader "5 or later" test.
double CreateTopicViewController::defaultTextHeightForDevice() {
  if (Device::isIphone6() || Device::isIphone6plus()) return 200;
  if (Device::isIphone5OrLater()) return 110;
  if (Device::isIphone4()) return 70;
  return 110;
}

bool CreateTopicViewController::forwardMode() const {
  return publication().fromType == TopicPublication::kForwardMode;
}

// Only a new topic keeps a draft, and none in forward mode.
bool CreateTopicViewController::keepsDrafts() const {
  // Also false until viewDidLoad has made the publisher, so an early call stores nothing.
  return !forwardMode() && publisher_ && publisher_->style().kind == TopicPublishStyle::Kind::NewTopic;
}

// --- Building ---

void CreateTopicViewController::viewDidLoad() {
  // The steps below depend on their order: the publication is completed, the publisher is made
  // from it, the picture helper reaches its lists through the publisher, and the views come next.
  // Drafts follow the views because a composer callback such as setComposerTexts writes to the
  // fields and the publish button.
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto me = self();
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                     [](CreateTopicViewController& s, const NSNotification& n) { s.keyboardWillChange(n, true); });
  center.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                     [](CreateTopicViewController& s, const NSNotification& n) { s.keyboardWillChange(n, false); });
  // Set before the publisher is created, because the publisher is built from publication_.
  publication_.topicUUID = SecureRandom::uuidString();
  // The wrapper has to be in place before TopicPublisher::create, so that the publisher goes back
  // through this screen's stack.
  if (forwardMode() && publication_.forwardSender)
    publication_.forwardSender = std::make_shared<ScreenForwardSender>(publication_.forwardSender, me);
  publisher_ = TopicPublisher::create(publication_, TopicPublishStyle::fullScreenStyle(publication_.topicStyle), me, {});
  std::weak_ptr<CreateTopicViewController> weak = me;
  TopicComposerPictures::Host pictures;
  // The publisher is looked up at each use instead of being captured, and a screen that is gone
  // gives null.
  pictures.lists = TopicComposerPictures::listsOf([weak]() -> TopicPublisher* {
    auto screen = weak.lock();
    return screen ? screen->publisher_.get() : nullptr;
  });
  pictures.present = guardedBy(weak, [](CreateTopicViewController& screen, const std::shared_ptr<UIViewController>& picker) {
    screen.presentViewController(picker, true);
  });
  pictures.push = guardedBy(weak, [](CreateTopicViewController& screen, const std::shared_ptr<UIViewController>& viewer) {
    if (auto* navigation = screen.navigationController()) navigation->pushViewController(viewer, true);
    else screen.presentViewController(viewer, true);
  });
  pictures.hideKeyboard = guardedBy(weak, &CreateTopicViewController::resignAllResponder);
  pictures.longPressBegan = pictures.hideKeyboard;
  pictures.changed = guardedBy(weak, &CreateTopicViewController::setSelectedImgBarView);
  pictures.sheetParent = [weak]() -> UIView* {
    auto screen = weak.lock();
    return screen ? screen->view() : nullptr;
  };
  // A change in the number of picture rows moves everything below the text, so the layout pass
  // runs inside an animation.
  pictures.rowsChanged = [weak] {
    UIView::animateWithDuration(0.2, guardedBy(weak, &CreateTopicViewController::resetScrollViewSize));
  };
  pictures_ = TopicComposerPictures::make(std::move(pictures));

  buildTopBar();
  // Comes before the card and the grid, since both are added to scrollView_ and placed at the
  // bottom edge of contentField_.
  buildFields();
  // Just one of the two is built; the other pointer stays null, and later code tests imageGrid_ to
  // tell the modes apart.
  if (forwardMode()) buildTransmitCard();
  else buildImageGrid();

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->resignAllResponder();
  });
  // Lets a tap still reach the view under it, so closing the keyboard does not swallow the touch.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(weak);
  view()->addGestureRecognizer(tap);

  const CGRect bounds = view()->bounds();
  hintBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 135, 200, 60));
  // Invisible until showPublishHint raises the alpha.
  hintBox_->setAlpha(0);
  hintBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  view()->addSubview(hintBox_);

  if (keepsDrafts()) {
    drafts_ = TopicComposerDrafts::create(publisher_, me, {});
    drafts_->composerDidLayout();
  }
  resetScrollViewSize();
}

void CreateTopicViewController::buildTopBar() {
  const double W = view()->bounds().size.width;
  const double B = ScreenParts::barHeight();
  const bool large = Device::isIphone6OrLater();
  const double buttonY = B - 35;  // 29 under a 64-point bar, 9 under a 44-point one
  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  std::string title = publication().transmitDestinationType == TopicForwarding::kToNotebooks ? kNewNoteTitle
                                                                                            : kNewTopicTitle;
  // Styles 1 and 3 edit a topic and style 2 a reply. For these the title from the request replaces
  // the default, and a fixed one is used when it is empty.
  const int64_t style = publication().topicStyle;
  if (style == 1 || style == 3) title = screenTitle_.empty() ? kEditTopicTitle : screenTitle_;
  if (style == 2) title = screenTitle_.empty() ? kEditReplyTitle : screenTitle_;
  topBar_->setTitle(title);
  view()->addSubview(topBar_);

  std::weak_ptr<CreateTopicViewController> weak = self();
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(large ? 7 : 5, buttonY, 45, 25));
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // Opposite left and right insets shift the picture 12 or 14 points to the left without narrowing
  // it.
  backButton_->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->goback();
      },
      UIControlEventTouchUpInside);
  topBar_->addSubview(backButton_);

  publishButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Mirrors the back button: on a large phone 375 points wide, x is 375 - 45 - 7 = 323.
  publishButton_->setFrame(CGRectMake(W - 45 - (large ? 7 : 5), buttonY, 45, 25));
  publishButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  publishButton_->setTitle(std::string(kPublishTitle), UIControlStateNormal);
  publishButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  publishButton_->setTitleColor(kFullComposerBlue, UIControlStateNormal);
  publishButton_->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
  publishButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->publishAction();
      },
      UIControlEventTouchUpInside);
  topBar_->addSubview(publishButton_);
}

void CreateTopicViewController::buildFields() {
  const double W = view()->bounds().size.width;
  const double B = ScreenParts::barHeight();
  std::weak_ptr<CreateTopicViewController> weak = self();
  // A first height of 40 for the title, the body's default and 88 for what follows;
  // resetScrollViewSize replaces it at the end of viewDidLoad.
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, B, W, defaultTextHeight_ + 128));
  scrollView_->setBackgroundColor(UIColor::whiteColor());
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  view()->addSubview(scrollView_);

  const double fieldWidth = W - 20;
  titleField_ = fullComposerField(CGRectMake(12, 4, fieldWidth, 40), 17);
  titleField_->setDelegate(weak);
  scrollView_->addSubview(titleField_);
  titlePlaceholder_ = fullComposerPlaceholder(CGRectMake(5, 7.5, 160, 25), kTitlePlaceholder, 17);
  titleField_->addSubview(titlePlaceholder_);

  contentField_ = fullComposerField(CGRectMake(12, 40, fieldWidth, defaultTextHeight_), 16);
  contentField_->setDelegate(weak);
  scrollView_->addSubview(contentField_);
  // One divided by the scale is a single device pixel, 0.5 points at scale 2. The line is a child
  // of the body field, so it moves along when the title grows.
  separator_ = std::make_shared<UIView>(CGRectMake(5, 0, fieldWidth - 20, 1 / UIScreen::mainScreen().scale()));
  separator_->setBackgroundColor(UIColor::colorWithRGB255(153, 204, 255));
  contentField_->addSubview(separator_);
  contentPlaceholder_ = fullComposerPlaceholder(CGRectMake(5, 4, 160, 25), kContentPlaceholder, 16);
  contentField_->addSubview(contentPlaceholder_);
  resetFieldsByStyle();
}

// Fills the fields from the publication when something is being edited. An empty text leaves its
// placeholder visible, and a new topic passes through unchanged.
void CreateTopicViewController::resetFieldsByStyle() {
  const int64_t style = publication().topicStyle;
  const auto fill = [](LinkedTextView& field, UILabel& placeholder, const std::string& text, bool mentions) {
    if (text.empty()) return;
    field.setText(text);
    placeholder.setHidden(true);
    if (mentions) TopicComposerParts::applyMentionLinks(field);
  };
  if (style == 1 || style == 3) {
    titlePlaceholder_->setText(kEditTopicTitle);
    contentPlaceholder_->setText(kEditTopicTitle);
    fill(*titleField_, *titlePlaceholder_, publication().textTitle, true);
    fill(*contentField_, *contentPlaceholder_, publication().textContent, true);
  } else if (style == 2) {
    titlePlaceholder_->setText(kEditReplyTitle);
    contentPlaceholder_->setText(kEditReplyTitle);
    fill(*titleField_, *titlePlaceholder_, publication().textTitle, false);
    fill(*contentField_, *contentPlaceholder_, publication().textContent, false);
    // A reply has no title: its text covers the title field.
    CGRect content = contentField_->frame();
    content.origin.y = titleField_->frame().origin.y;
    // The body moves up from 40 to the title's 4, so 36 more points keep its lower edge where it
    // was. resetScrollViewSize adds the same 36 for replies, and the two have to agree.
    content.size.height = defaultTextHeight_ + 36;
    contentField_->setFrame(content);
  }
}

void CreateTopicViewController::buildImageGrid() {
  const double W = scrollView_->bounds().size.width;
  imageGrid_ = ImageBarView::create(CGRectMake(0, CGRectGetMaxY(contentField_->frame()), W, 0), 0);
  imageGrid_->setBackgroundColor(UIColor::clearColor());
  imageGrid_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  imageGrid_->setMarginHorizontal(15);
  imageGrid_->setSpacingHorizontal(10);
  imageGrid_->setColumnCount(4);
  // 60 is two margins of 15 plus three gaps of 10 between four columns, so a width of 320 gives
  // tiles of 65.
  imageGrid_->setItemWidth((W - 60) / 4);
  imageGrid_->setLongPressDeleteEnable(true);
  imageGrid_->setBarDelegate(pictures_);
  imageGrid_->resetFrameHeight(imageGrid_->defaultImageBarHeight());
  defaultImageHeight_ = imageGrid_->defaultImageBarHeight();
  // Equal to the 88 in resetScrollViewSize, so the two cancel out and the body's minimum is just
  // the default text height.
  transInfoViewHeight_ = 88;
  scrollView_->addSubview(imageGrid_);
  addTile_ = UIImage::imageNamed(ImageBarView::kAddMoreImage);
  // Pictures that are already there go into the helper first, so the first fill of the grid below
  // includes them. The add tile has to be loaded before that fill as well.
  resetOldSelectUrls();
  setSelectedImgBarView();
}

void CreateTopicViewController::buildTransmitCard() {
  const double W = scrollView_->bounds().size.width;
  const bool large = Device::isIphone6OrLater();
  // Starting sizes only: the container is 10 points higher than the card, and
  // resetTransmitViewData replaces both once it can measure a record.
  defaultImageHeight_ = large ? 105 : 100;
  transInfoViewHeight_ = large ? 95 : 90;
  transmitContainer_ =
      std::make_shared<UIView>(CGRectMake(10, CGRectGetMaxY(contentField_->frame()), W - 20, defaultImageHeight_));
  transmitContainer_->setBackgroundColor(UIColor::clearColor());
  scrollView_->addSubview(transmitContainer_);
  transmitInfoView_ = TransmitInfoView::create(CGRectMake(0, 0, W - 20, transInfoViewHeight_));
  transmitContainer_->addSubview(transmitInfoView_);
  resetTransmitViewData();
}

// Sizes and fills the card from the forwarded object. Only positions and stored heights are set
// here; the final placing is left to resetScrollViewSize, which reads them.
void CreateTopicViewController::resetTransmitViewData() {
  const std::optional<Json>& object = publication().transmitedObject;
  if (!object || !object->is_object()) return transmitInfoView_->clearContentView();
  const double W = scrollView_->bounds().size.width;
  const double y = CGRectGetMaxY(contentField_->frame());
  if (!object->contains(TransmitAttachment::kListKey)) {
    // Without a list there is no card, and a height of zero gives its space to the text: with a
    // default of 200 the body's minimum becomes 200 + 88 - 0 = 288.
    transInfoViewHeight_ = 0;
    defaultImageHeight_ = 0;
    transmitContainer_->setFrame(CGRectMake(10, y, W - 20, 0));
    transmitInfoView_->setFrame(CGRectMake(0, 0, W - 20, 0));
    return transmitInfoView_->clearContentView();
  }
  setTitleAndContentInfo();
  const std::optional<Json> record = TransmitAttachment::firstRecord(*object);
  // An item that is no record leaves the card as it was built.
  if (!record || !record->is_object()) return;
  const int64_t type = TransmitAttachment::type(*record);
  // Measured at the card's real width. A result of 70 makes the container 80 high and lowers the
  // body's minimum to 200 + 88 - 70 = 218.
  const double h = TransmitInfoView::contentViewMiniHeightWithAttachment(*record, W - 20);
  transInfoViewHeight_ = h;
  defaultImageHeight_ = h + 10;
  transmitContainer_->setFrame(CGRectMake(10, y, W - 20, h + 10));
  transmitInfoView_->setFrame(CGRectMake(0, 0, W - 20, h));
  const char* key = fullComposerCardKey(type);
  // A record without the expected key passes a null value together with its type.
  transmitInfoView_->setTransmitQuoteInfo(record->contains(key) ? (*record)[key] : Json(), type);
}

// A forwarded topic that forwards an item quotes its chain; a forwarded note its
// edited text. Prefilled text gets no mention links.
void CreateTopicViewController::setTitleAndContentInfo() {
  // The topic takes precedence over the raw object when both are present. Empty parts leave their
  // field and placeholder as they were.
  std::optional<TopicForwarding::Prefill> prefill;
  if (publication().transmitedTopic) prefill = TopicForwarding::titleAndContentInfo(publication().transmitedTopic.get());
  else if (publication().transmitedObject) prefill = TopicForwarding::noteTitleAndContentInfo(*publication().transmitedObject);
  if (!prefill) return;
  if (!prefill->title.empty()) {
    titleField_->setText(prefill->title);
    titlePlaceholder_->setHidden(true);
  }
  if (!prefill->content.empty()) {
    contentField_->setText(prefill->content);
    contentPlaceholder_->setHidden(true);
  }
}

// --- Appearing and leaving ---

// The first field takes the keyboard once the screen is in its window.
void CreateTopicViewController::viewDidAppear(bool animated) {
  Screen::viewDidAppear(animated);
  // Runs on the first appearance only, so coming back from a picture viewer does not move the
  // focus.
  if (!firstStepIn_) return;
  firstStepIn_ = false;
  const int64_t style = publication().topicStyle;
  if (style == 0 || style == 1 || style == 3) {
    if (publication().transmitedObject && publication().transmitedObject->is_object()) {
      contentField_->becomeFirstResponder();
      // Puts the cursor before the prefilled text, so the user's own words go in front of the
      // quoted ones.
      contentField_->setSelectedRange(NSMakeRange(0, 0));
    } else {
      titleField_->becomeFirstResponder();
    }
  } else if (style == 2) {
    contentField_->becomeFirstResponder();
  }
}

void CreateTopicViewController::viewWillDisappear(bool animated) {
  Screen::viewWillDisappear(animated);
  // Leaving is not the only case: a picture viewer pushed over the screen also makes it disappear,
  // and the draft is stored then too. After a successful publish nothing is stored.
  if (!publisher_->isPublishSucc()) saveTopicInfoCacheInSqlite();
}

void CreateTopicViewController::saveTopicInfoCacheInSqlite() {
  if (!keepsDrafts()) return;
  // The texts are read here, on the main thread, because the worker must not touch views.
  const std::string title = Strings::trimWhitespaceAndNewlines(titleField_->text());
  const std::string content = Strings::trimWhitespaceAndNewlines(contentField_->text());
  const TopicPublication publication = publisher_->publication();
  const TopicPublishStyle& style = publisher_->style();
  const std::vector<std::string> assets = publisher_->arrSelectedAssetURL;
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::High),
                                [publication, &style, title, content, assets] {
                                  TopicDrafts::saveDraft(publication, style, title, content, assets);
                                });
}

// Asks first only when a topic edit differs from what it started with, ignoring whitespace at both
// ends. New topics and reply edits leave at once; for a new topic viewWillDisappear then stores
// the draft.
void CreateTopicViewController::goback() {
  const int64_t style = publication().topicStyle;
  if ((style == 1 || style == 3) &&
      publisher_->editChanged(Strings::trimWhitespaceAndNewlines(titleField_->text()),
                              Strings::trimWhitespaceAndNewlines(contentField_->text()))) {
    leaveAlert_ = UIAlertView::create("", kLeaveQuestion, self(), std::string("取消"), {"确定"});
    leaveAlert_->show();
    return;
  }
  popSelf();
}

void CreateTopicViewController::popSelf() {
  // Without a navigation controller the screen was presented, so it is dismissed instead of
  // popped.
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
  else dismissViewControllerAnimated(true);
}

void CreateTopicViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != leaveAlert_.get()) return;
  // The answer is read before leaveAlert_ is reset, because that pointer may hold the last
  // reference to the alert.
  const bool leave = buttonIndex == alert.firstOtherButtonIndex();
  leaveAlert_.reset();
  if (leave) popSelf();
}

// --- Publishing ---

void CreateTopicViewController::publishAction() {
  // The keyboard goes first, then the publisher takes over and reads the fields through
  // composerTitle and composerContent.
  resignAllResponder();
  publisher_->submitButtonPressed();
}

std::string CreateTopicViewController::getTransmitSourceId() const {
  if (!publication().transmitedObject) return "";
  return TopicForwarding::getTransmitSourceId(*publication().transmitedObject,
                                              TopicForwarding::kFullScreenKindsWithoutId);
}

// Returned untrimmed; the draft and the leave check trim the texts themselves.
std::string CreateTopicViewController::composerTitle() const { return titleField_->text(); }
std::string CreateTopicViewController::composerContent() const { return contentField_->text(); }
// The scroll view spans the screen.
double CreateTopicViewController::composerWidth() const { return scrollView_ ? scrollView_->bounds().size.width : 0; }

void CreateTopicViewController::showPublishHint(const std::string& text) {
  // Brought to the front on each use, so that no sibling view covers it.
  view()->bringSubviewToFront(hintBox_.get());
  hintBox_->setAlpha(1);
  hintBox_->setMessage(text);
  hintBox_->setShowIndicator(true);
  hintBox_->show();
}

// Changes the text of the box that is already showing, so showPublishHint is expected to have run
// before.
void CreateTopicViewController::finishPublishHint(const std::string& text) {
  hintBox_->updateMessage(text);
  hintBox_->fadeOutAfter();
}

void CreateTopicViewController::closeComposerAfter(double seconds) {
  // The gesture belongs to the navigation controller and not to this screen, so leaving it off
  // would also disable swiping back on the screens that remain.
  enableBackGesture(true);
  std::weak_ptr<CreateTopicViewController> weak = self();
  DispatchQueue::main().asyncAfter(seconds, [weak] {
    if (auto screen = weak.lock()) screen->popSelf();
  });
}

// An empty argument means "leave this field alone", so it cannot be used to clear one. Setting
// text from code does not go through textViewDidChange, which is why placeholders, links, button
// and layout are all refreshed here.
void CreateTopicViewController::setComposerTexts(const std::string& title, const std::string& content) {
  if (!title.empty()) {
    titleField_->setText(title);
    titlePlaceholder_->setHidden(true);
    TopicComposerParts::applyMentionLinks(*titleField_);
  }
  if (!content.empty()) {
    contentField_->setText(content);
    contentPlaceholder_->setHidden(true);
    TopicComposerParts::applyMentionLinks(*contentField_);
  }
  refreshPublishButton();
  resetScrollViewSize();
}

void CreateTopicViewController::refreshPublishButton() { publishButton_->setEnabled(publisher_->canDiscuss()); }

void CreateTopicViewController::enableAllView(bool on) {
  titleField_->setEditable(on);
  contentField_->setEditable(on);
  backButton_->setEnabled(on);
  // Switching the screen back on does not enable publishing by itself; the publisher still has to
  // agree.
  publishButton_->setEnabled(on && publisher_->canDiscuss());
  // There is no grid in forward mode.
  if (imageGrid_) imageGrid_->setUserInteractionEnabled(on);
  enableBackGesture(on);
}

void CreateTopicViewController::enableBackGesture(bool on) {
  // Both the stack and its gesture can be absent, for example when the screen was presented.
  auto* navigation = navigationController();
  if (navigation && navigation->interactivePopGestureRecognizer())
    navigation->interactivePopGestureRecognizer()->setEnabled(on);
}

void CreateTopicViewController::resignAllResponder() {
  titleField_->resignFirstResponder();
  contentField_->resignFirstResponder();
}

// --- Typing and layout ---

void CreateTopicViewController::textViewDidChange(UITextView& view) {
  // Finds out which of the two fields changed; a change in any other text view is ignored.
  auto* field = &view == titleField_.get() ? titleField_.get() : &view == contentField_.get() ? contentField_.get()
                                                                                               : nullptr;
  if (!field) return;
  // Applying the links restyles the text and can move the cursor, so the selection is saved first
  // and put back afterwards.
  const NSRange selection = field->selectedRange();
  TopicComposerParts::applyMentionLinks(*field);
  field->setSelectedRange(selection);
  (field == titleField_.get() ? titlePlaceholder_ : contentPlaceholder_)->setHidden(!field->text().empty());
  refreshPublishButton();
  resetScrollViewSize();
}

// Lays everything out from top to bottom: title, body, then the grid or card, and last the visible
// and scrollable heights. Each step uses the frame computed just before it, so the order cannot
// change. It has to run after anything that alters a text, the pictures or the keyboard.
void CreateTopicViewController::resetScrollViewSize() {
  const double W = view()->bounds().size.width;
  const double H = view()->bounds().size.height;
  const double B = ScreenParts::barHeight();
  const double unbounded = std::numeric_limits<float>::max();
  const bool reply = publication().topicStyle == 2;

  CGRect title = titleField_->frame();
  const CGSize titleFit = titleField_->sizeThatFits(CGSizeMake(title.size.width, unbounded));
  // Rounded up so that no line is cut off, and never less than one 40-point row.
  title.size.height = std::max(std::ceil(titleFit.height), 40.0);
  title.size.width = std::max(std::ceil(titleFit.width), title.size.width);
  titleField_->setFrame(title);

  CGRect content = contentField_->frame();
  const CGSize contentFit = contentField_->sizeThatFits(CGSizeMake(content.size.width, unbounded));
  const UIEdgeInsets inset = contentField_->textContainerInset();
  // The smallest body height shrinks as the card grows. With a default of 200, the grid gives 200
  // + 88 - 88 = 200, a 95-point card gives 193, and a reply with the grid gives 236.
  const double least = defaultTextHeight_ + 88 - transInfoViewHeight_ + (reply ? 36 : 0);
  content.size.height = std::max(std::ceil(contentFit.height) + inset.top + inset.bottom, least);
  content.size.width = std::max(std::ceil(contentFit.width), content.size.width);
  // A reply starts at the title's position and covers it; otherwise the body follows directly
  // under the title.
  content.origin.y = reply ? title.origin.y : title.origin.y + title.size.height;
  contentField_->setFrame(content);

  // Whichever of the two was built moves to the body's new lower edge and keeps its own height.
  UIView* below = imageGrid_ ? static_cast<UIView*>(imageGrid_.get()) : transmitContainer_.get();
  const double contentBottom = CGRectGetMaxY(content);
  double belowHeight = 0;
  if (below) {
    CGRect frame = below->frame();
    frame.origin.y = contentBottom;
    below->setFrame(frame);
    belowHeight = frame.size.height;
  }
  // With the keyboard up, only the default height of the grid or card counts, limited to the space
  // left: 667 - 64 - 258 = 345. A body ending at 244 with 90 below it gives 334, which fits. With
  // the keyboard down the full height counts, up to 603.
  const double height = keyboardHeight_ > 0 ? std::min(contentBottom + defaultImageHeight_, H - B - keyboardHeight_)
                                            : std::min(contentBottom + belowHeight, H - B);
  CGRect scroll = scrollView_->frame();
  scroll.size.height = height;
  scrollView_->setFrame(scroll);
  // The content size covers everything, so whatever the visible height cuts off can be reached by
  // scrolling.
  scrollView_->setContentSize(CGSizeMake(W, contentBottom + belowHeight));
}

void CreateTopicViewController::keyboardWillChange(const NSNotification& note, bool showing) {
  // The keyboard of another screen is reported here too, and it is ignored while this view is not
  // in a window.
  if (!isViewLoaded() || !view()->window()) return;
  // Zero stands for a hidden keyboard, and resetScrollViewSize uses that to choose between its two
  // height rules. The frame comes in window coordinates, so it is converted to the view's own
  // first.
  keyboardHeight_ =
      showing ? view()->convertRectFromView(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey),
                                            nullptr)
                    .size.height
              : 0;
  // Follows the keyboard's own duration so that both move together, with a fixed value when the
  // notification carries none.
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  std::weak_ptr<CreateTopicViewController> weak = self();
  UIView::animateWithDuration(duration, [weak] {
    if (auto screen = weak.lock()) screen->resetScrollViewSize();
  });
}

bool CreateTopicViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Climbs from the touched view to the root, because the touch may land on a child of a button or
  // text view. Those keep their touches, so tapping into a field does not close the keyboard.
  for (UIView* v = touch.view(); v && v != view(); v = v->superview())
    if (dynamic_cast<UIButton*>(v) || dynamic_cast<UITextView*>(v)) return false;
  return true;
}

// --- Pictures ---

void CreateTopicViewController::resetOldSelectUrls() {
  const int64_t style = publication().topicStyle;
  // Only styles 1 and 2 bring their existing pictures along; the others start with an empty grid.
  if (style == 1 || style == 2) pictures_->keepPictures(publication().arrImgData);
}

void CreateTopicViewController::setSelectedImgBarView() {
  // In forward mode there are no pictures to show, and only the publish button needs an update.
  if (!imageGrid_) return refreshPublishButton();
  imageGrid_->setItems(pictures_->gridItems(TopicPublishStyle::kMaxImages, addTile_), addTile_);
  refreshPublishButton();
  // New items can change the grid's height, so the layout is computed after they are set.
  resetScrollViewSize();
}
