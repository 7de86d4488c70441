/*
 * Runs the full-screen page for writing, editing or forwarding a topic. create copies the request
 * into publication_; viewDidLoad completes it, hands it to the publisher and builds the bar, the
 * fields and then either the picture grid or the forwarded item's card. From then on publication()
 * answers with the publisher's data, so later code goes through it and not through the member.
 * Typing, picture changes and keyboard moves end in resetScrollViewSize, which stacks the views
 * anew, and publisher_->canDiscuss() decides whether the publish button is live. Leaving the page
 * saves the draft, where one is kept, unless publishing succeeded.
 */
#include "app/group/screens/composer/CreateTopicViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/composer/CreateTopicTopBar.h"
#include "app/group/screens/composer/TopicComposerParts.h"
#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/screens/composer/TopicDrafts.h"
#include "app/group/screens/composer/TopicForwardCard.h"
#include "app/group/data/TopicForwarding.h"
#include "app/group/screens/composer/TopicPublishHint.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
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

// The field doesn't scroll by itself: resetScrollViewSize grows it to the height of its text, and
// the scroll view around it does the scrolling.
std::shared_ptr<LinkedTextView> fullComposerField(CGRect frame, double size) {
  auto field = std::make_shared<LinkedTextView>(frame);
  field->setFont(getDefaultFontWithSize(size));
  field->setTextColor(kFullComposerInk);
  field->setBackgroundColor(UIColor::clearColor());
  field->setScrollEnabled(false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return field;
}

// A text view has no placeholder of its own, so a pale label is laid inside the field and hidden
// as soon as there is text.
std::shared_ptr<UILabel> fullComposerPlaceholder(CGRect frame, const char* text, double size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(kFullComposerPale);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

// Only data is filled in here: no view is built and publisher_ is still null, so the member
// publication_ is written directly. Once viewDidLoad has made the publisher, a write to the member
// would no longer show in publication().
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
  // Anything but a JSON array, null included, becomes an empty array, so later readers get an
  // array whatever the opener passed.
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

double CreateTopicViewController::defaultTextHeightForDevice() {
  // This test has to come before the 5-or-later one, which would answer 110 for these larger
  // phones as well.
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
  // Before viewDidLoad has made the publisher the answer is false, so a call that comes too early
  // touches no draft.
  return !forwardMode() && publisher_ && publisher_->style().kind == TopicPublishStyle::Kind::NewTopic;
}

// --- Building ---

void CreateTopicViewController::viewDidLoad() {
  // buildFields places the scroll view below the bar by hand; an automatic inset would push its
  // content down a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto me = self();
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                     [](CreateTopicViewController& s, const NSNotification& n) { s.keyboardWillChange(n, true); });
  center.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                     [](CreateTopicViewController& s, const NSNotification& n) { s.keyboardWillChange(n, false); });
  // The id and the forward's sender must be settled before TopicPublisher::create below, because
  // the publisher is made from publication_ and later reads go to the publisher.
  publication_.topicUUID = SecureRandom::uuidString();
  if (forwardMode() && publication_.forwardSender)
    publication_.forwardSender = TopicForwardCard::senderOnScreenStack(publication_.forwardSender, me, isJumpBack_);
  publisher_ = TopicPublisher::create(publication_, TopicPublishStyle::fullScreenStyle(publication_.topicStyle), me, {});
  std::weak_ptr<CreateTopicViewController> weak = me;
  TopicComposerPictures::Host pictures;
  // The publisher is looked up at each call and not stored, so the picture code gets null once the
  // screen is gone.
  pictures.lists = TopicComposerPictures::listsOf([weak]() -> TopicPublisher* {
    auto screen = weak.lock();
    return screen ? screen->publisher_.get() : nullptr;
  });
  // These callbacks hold the screen weakly. The screen owns pictures_, so a strong reference kept
  // in there would keep both alive for good.
  pictures.present = guardedBy(weak, [](CreateTopicViewController& screen, const std::shared_ptr<UIViewController>& picker) {
    screen.presentViewController(picker, true);
  });
  // The viewer joins the navigation stack when there is one; a composer that was itself presented
  // has none and presents the viewer instead.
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
  // A new number of picture rows changes the grid's height, so the whole page is laid out again
  // inside a short animation.
  pictures.rowsChanged = [weak] {
    UIView::animateWithDuration(0.2, guardedBy(weak, &CreateTopicViewController::resetScrollViewSize));
  };
  pictures_ = TopicComposerPictures::make(std::move(pictures));

  // The order counts. The grid and the card read the content field's frame and are added to the
  // scroll view, so the fields come first, and filling the grid refreshes the publish button,
  // which lives in the top bar. pictures_ has to exist by then too, as it is the grid's delegate.
  buildTopBar();
  buildFields();
  if (forwardMode()) buildTransmitCard();
  else buildImageGrid();

  // A tap on an empty part of the page puts the keyboard away; shouldReceiveTouch keeps taps on
  // buttons and text views out of it.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->resignAllResponder();
  });
  // Without this a recognized tap would cancel the touch for the view under the finger, such as a
  // picture in the grid.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(weak);
  view()->addGestureRecognizer(tap);

  const CGRect bounds = view()->bounds();
  hintBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 135, 200, 60));
  hintBox_->setAlpha(0);
  hintBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  view()->addSubview(hintBox_);

  // Drafts start last, when the fields and the grid exist, because setComposerTexts and
  // composerImagesChanged write straight into those views.
  if (keepsDrafts()) {
    drafts_ = TopicComposerDrafts::create(publisher_, me, {});
    drafts_->composerDidLayout();
  }
  // In forward mode this is the first real layout. With a grid, setSelectedImgBarView has already
  // run one, and this pass repeats it on the finished page.
  resetScrollViewSize();
}

void CreateTopicViewController::buildTopBar() {
  std::weak_ptr<CreateTopicViewController> weak = self();
  topBar_ = std::make_unique<CreateTopicTopBar>(*view(), CreateTopicTopBar::titleFor(publication(), screenTitle_),
                                                guardedBy(weak, &CreateTopicViewController::goback),
                                                guardedBy(weak, &CreateTopicViewController::publishAction));
}

void CreateTopicViewController::buildFields() {
  const double W = view()->bounds().size.width;
  const double B = ScreenParts::barHeight();
  std::weak_ptr<CreateTopicViewController> weak = self();
  // This height only holds until resetScrollViewSize runs, which works out the real one from the
  // text, what lies below it and the keyboard.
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
  // One divided by the screen's scale is a single physical pixel, 0.5 points at scale 2. The line
  // is a child of the content field, so it moves down with it when the title grows.
  separator_ = std::make_shared<UIView>(CGRectMake(5, 0, fieldWidth - 20, 1 / UIScreen::mainScreen().scale()));
  separator_->setBackgroundColor(UIColor::colorWithRGB255(153, 204, 255));
  contentField_->addSubview(separator_);
  contentPlaceholder_ = fullComposerPlaceholder(CGRectMake(5, 4, 160, 25), kContentPlaceholder, 16);
  contentField_->addSubview(contentPlaceholder_);
  resetFieldsByStyle();
}

// Fills the fields when something existing is edited: styles 1 and 3 are a topic, 2 is a reply,
// and any other style keeps the fields empty with their first placeholders. An empty text leaves
// its placeholder showing. Mention links are marked for topics only.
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
    // The field moves up from 40 to 4 and gains those 36 points in height, so its lower edge stays
    // put: with a default height of 110, both 40 + 110 and 4 + 146 end at 150. The grid is placed
    // below that edge.
    content.origin.y = titleField_->frame().origin.y;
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
  // The 60 is two margins of 15 and three gaps of 10. On a width of 320 an item is 65 wide, and 4
  // * 65 + 60 fills the row exactly. A change to the margin, the spacing or the column count must
  // change this line too.
  imageGrid_->setItemWidth((W - 60) / 4);
  imageGrid_->setLongPressDeleteEnable(true);
  imageGrid_->setBarDelegate(pictures_);
  imageGrid_->resetFrameHeight(imageGrid_->defaultImageBarHeight());
  defaultImageHeight_ = imageGrid_->defaultImageBarHeight();
  // With 88 here the two terms cancel out in resetScrollViewSize, so above a grid the content
  // field's least height is the plain default, plus 36 for a reply.
  transInfoViewHeight_ = 88;
  scrollView_->addSubview(imageGrid_);
  addTile_ = UIImage::imageNamed(ImageBarView::kAddMoreImage);
  // The pictures an edit starts with must be registered first, since the next call builds the
  // grid's items from what pictures_ holds.
  resetOldSelectUrls();
  setSelectedImgBarView();
}

void CreateTopicViewController::buildTransmitCard() {
  card_ = std::make_unique<TopicForwardCard>();
  card_->build(*scrollView_, CGRectGetMaxY(contentField_->frame()));
  card_->resetTransmitViewData(publication().transmitedObject, CGRectGetMaxY(contentField_->frame()),
                               [this] { setTitleAndContentInfo(); });
  // The card's two heights take the place of the grid's: the container's is what may show under
  // the text while the keyboard is up, the card's enters the content field's least height.
  defaultImageHeight_ = card_->containerHeight();
  transInfoViewHeight_ = card_->cardHeight();
}

// A forwarded topic that forwards an item quotes its chain; a forwarded note its
// edited text. Prefilled text gets no mention links.
void CreateTopicViewController::setTitleAndContentInfo() {
  // No prefill leaves both fields alone, and an empty part leaves its own field and placeholder as
  // they were.
  const std::optional<TopicForwarding::Prefill> prefill = TopicForwardCard::prefillOf(publication());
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
  // Only the first appearance raises the keyboard; coming back from a picker or a picture viewer
  // doesn't force it up again.
  if (!firstStepIn_) return;
  firstStepIn_ = false;
  const int64_t style = publication().topicStyle;
  if (style == 0 || style == 1 || style == 3) {
    // With a forwarded item the user writes in the content field, and the cursor goes to position
    // 0, in front of any prefilled text.
    if (publication().transmitedObject && publication().transmitedObject->is_object()) {
      contentField_->becomeFirstResponder();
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
  // This also runs when another screen is pushed on top, so a draft is saved then as well and not
  // just on leaving. After a successful publish it is skipped, or the published text would come
  // back as a draft.
  if (!publisher_->isPublishSucc()) saveTopicInfoCacheInSqlite();
}

void CreateTopicViewController::saveTopicInfoCacheInSqlite() {
  if (!keepsDrafts()) return;
  // The texts, the publication and the picture list are copied before the work moves to a
  // background queue: views may only be read on the main thread, and the user may go on typing
  // meanwhile.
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

void CreateTopicViewController::goback() {
  const int64_t style = publication().topicStyle;
  // Only an edited topic asks before leaving, and only if something changed. The texts are trimmed
  // first, so an added blank line at the end doesn't count as a change.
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
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
  else dismissViewControllerAnimated(true);
}

void CreateTopicViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != leaveAlert_.get()) return;
  // The answer is read before the reset, because leaveAlert_ may hold the last reference to the
  // very alert that was passed in.
  const bool leave = buttonIndex == alert.firstOtherButtonIndex();
  leaveAlert_.reset();
  if (leave) popSelf();
}

// --- Publishing ---

void CreateTopicViewController::publishAction() {
  resignAllResponder();
  publisher_->submitButtonPressed();
}

std::string CreateTopicViewController::getTransmitSourceId() const {
  return TopicForwardCard::getTransmitSourceId(publication().transmitedObject);
}

// Both texts go out as typed, untrimmed, unlike those given to editChanged and to the draft.
std::string CreateTopicViewController::composerTitle() const { return titleField_->text(); }
std::string CreateTopicViewController::composerContent() const { return contentField_->text(); }
// The scroll view spans the screen.
double CreateTopicViewController::composerWidth() const { return scrollView_ ? scrollView_->bounds().size.width : 0; }

void CreateTopicViewController::showPublishHint(const std::string& text) {
  TopicPublishHint::show(*view(), *hintBox_, text);
}

void CreateTopicViewController::finishPublishHint(const std::string& text) {
  TopicPublishHint::finish(*hintBox_, text);
}

void CreateTopicViewController::closeComposerAfter(double seconds) {
  // enableAllView(false) may have switched the swipe off. The recognizer belongs to the navigation
  // controller, so it would stay off for the screens underneath once this one is popped.
  enableBackGesture(true);
  std::weak_ptr<CreateTopicViewController> weak = self();
  DispatchQueue::main().asyncAfter(seconds, [weak] {
    if (auto screen = weak.lock()) screen->popSelf();
  });
}

// Does for text set by code what textViewDidChange does for typing: placeholder, mention links,
// button and layout. An empty argument means "leave this field as it is", so a field can't be
// cleared this way.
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

void CreateTopicViewController::refreshPublishButton() { publishButton().setEnabled(publisher_->canDiscuss()); }

void CreateTopicViewController::enableAllView(bool on) {
  titleField_->setEditable(on);
  contentField_->setEditable(on);
  backButton().setEnabled(on);
  // Switching the controls back on isn't enough to allow publishing; the publisher must also
  // accept the present content.
  publishButton().setEnabled(on && publisher_->canDiscuss());
  if (imageGrid_) imageGrid_->setUserInteractionEnabled(on);
  enableBackGesture(on);
}

void CreateTopicViewController::enableBackGesture(bool on) {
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
  // Only the two fields of this page count; a change reported by another text view is ignored.
  auto* field = &view == titleField_.get() ? titleField_.get() : &view == contentField_.get() ? contentField_.get()
                                                                                               : nullptr;
  if (!field) return;
  // The selection is kept across the link marking and put back, so the cursor stays where the user
  // is typing.
  const NSRange selection = field->selectedRange();
  TopicComposerParts::applyMentionLinks(*field);
  field->setSelectedRange(selection);
  (field == titleField_.get() ? titlePlaceholder_ : contentPlaceholder_)->setHidden(!field->text().empty());
  refreshPublishButton();
  resetScrollViewSize();
}

// Stacks title, content and then the grid or card, and fits the scroll view to them. The order is
// fixed, since each position comes from the height just computed above it. It reads only current
// state, so it can be called at any time after the fields are built.
void CreateTopicViewController::resetScrollViewSize() {
  const double W = view()->bounds().size.width;
  const double H = view()->bounds().size.height;
  const double B = ScreenParts::barHeight();
  // A practically endless height makes sizeThatFits report the full height of the text at the
  // given width.
  const double unbounded = std::numeric_limits<float>::max();
  const bool reply = publication().topicStyle == 2;

  CGRect title = titleField_->frame();
  const CGSize titleFit = titleField_->sizeThatFits(CGSizeMake(title.size.width, unbounded));
  title.size.height = std::max(std::ceil(titleFit.height), 40.0);
  title.size.width = std::max(std::ceil(titleFit.width), title.size.width);
  titleField_->setFrame(title);

  CGRect content = contentField_->frame();
  const CGSize contentFit = contentField_->sizeThatFits(CGSizeMake(content.size.width, unbounded));
  const UIEdgeInsets inset = contentField_->textContainerInset();
  // With a default of 110, a grid gives 110 + 88 - 88 = 110 and a reply 146. A card of 60 gives
  // 138: what the card leaves of the 88 points goes to the text.
  const double least = defaultTextHeight_ + 88 - transInfoViewHeight_ + (reply ? 36 : 0);
  content.size.height = std::max(std::ceil(contentFit.height) + inset.top + inset.bottom, least);
  content.size.width = std::max(std::ceil(contentFit.width), content.size.width);
  // The title pushes the content down: 60 points tall at y 4, it puts the content at 64. In a
  // reply the content sits over the title field instead.
  content.origin.y = reply ? title.origin.y : title.origin.y + title.size.height;
  contentField_->setFrame(content);

  UIView* below = imageGrid_ ? static_cast<UIView*>(imageGrid_.get()) : transmitContainer();
  const double contentBottom = CGRectGetMaxY(content);
  double belowHeight = 0;
  if (below) {
    CGRect frame = below->frame();
    frame.origin.y = contentBottom;
    below->setFrame(frame);
    belowHeight = frame.size.height;
  }
  // While the keyboard is up, no more than defaultImageHeight_ is counted below the text. With H
  // 568, B 64 and a keyboard of 253 the limit is 251; a content bottom of 154 and 80 below it give
  // 234, which still fits.
  const double height = keyboardHeight_ > 0 ? std::min(contentBottom + defaultImageHeight_, H - B - keyboardHeight_)
                                            : std::min(contentBottom + belowHeight, H - B);
  CGRect scroll = scrollView_->frame();
  scroll.size.height = height;
  scrollView_->setFrame(scroll);
  // The content size covers the full stack even where the frame was cut short, so the rest can be
  // reached by scrolling.
  scrollView_->setContentSize(CGSizeMake(W, contentBottom + belowHeight));
}

void CreateTopicViewController::keyboardWillChange(const NSNotification& note, bool showing) {
  // Asking isViewLoaded first keeps view() from loading the page just for a notification. Without
  // a window the page isn't showing, and the keyboard belongs to some other screen.
  if (!isViewLoaded() || !view()->window()) return;
  keyboardHeight_ = TopicComposerParts::keyboardHeight(note, showing, *view());
  std::weak_ptr<CreateTopicViewController> weak = self();
  UIView::animateWithDuration(TopicComposerParts::keyboardDuration(note),
                              guardedBy(weak, &CreateTopicViewController::resetScrollViewSize));
}

bool CreateTopicViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Climbs from the touched view to the page's root, as the touch may land on a child of a button
  // or text view. Such a touch is refused, so a tap into a field doesn't dismiss the keyboard.
  for (UIView* v = touch.view(); v && v != view(); v = v->superview())
    if (dynamic_cast<UIButton*>(v) || dynamic_cast<UITextView*>(v)) return false;
  return true;
}

// --- Pictures ---

void CreateTopicViewController::resetOldSelectUrls() {
  const int64_t style = publication().topicStyle;
  // Styles 1 and 2 begin with the pictures the opener passed in arrImgData; for other styles
  // nothing is handed over here.
  if (style == 1 || style == 2) pictures_->keepPictures(publication().arrImgData);
}

void CreateTopicViewController::setSelectedImgBarView() {
  // In forward mode there is no grid, so only the button can need a change.
  if (!imageGrid_) return refreshPublishButton();
  imageGrid_->setItems(pictures_->gridItems(TopicPublishStyle::kMaxImages, addTile_), addTile_);
  refreshPublishButton();
  resetScrollViewSize();
}
