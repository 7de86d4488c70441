/*
 * Runs the composer that is laid over a screen to write a topic, a reply or a forwarded post. The
 * view owns a panel of fields and buttons, a picture handler and the latest-photo offer; the first
 * show adds a publisher and a drafts object, to which submitting and background taps are passed.
 * Typing and keyboard notices come back here and end in resetContentView, which places the panel
 * from the text heights and keyboardHeight_. A factory must run setup before show, and layout does
 * nothing until publisher_ exists. Stored callbacks hold the view weakly, because it owns the
 * objects that keep them.
 */
#include "app/group/screens/composer/NewTopicReplyView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/screens/composer/TopicComposerParts.h"
#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/group/screens/composer/TopicPublishHint.h"
#include "app/group/screens/widgets/ImageBarView.h"
#include "app/group/screens/composer/TopicDrafts.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/TopicForwarding.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/Format.h"
#include "platform/core/DispatchQueue.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/core/Strings.h"
#include "platform/core/Clock.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

namespace {

// Gives the height of one text line at a font size. The overload further down takes a frame and a
// colour and makes a thin view instead, so the arguments decide which of the two is meant.
double composerLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
// One device pixel expressed in points: 0.5 on a screen of scale 2, a third of a point at scale 3.
// It keeps the rules and borders as thin as the screen can draw.
double composerPixel() { return 1 / UIScreen::mainScreen().scale(); }
const UIColor kComposerInk = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kComposerPale = UIColor::colorWithRGB255(204, 204, 204);

std::shared_ptr<LinkedTextView> composerTextView(CGRect frame, double size) {
  auto view = std::make_shared<LinkedTextView>(frame);
  view->setFont(getDefaultFontWithSize(size));
  view->setTextColor(kComposerInk);
  view->setBackgroundColor(UIColor::clearColor());
  // Without insets, a field whose frame is one line high has room for exactly that line, which the
  // title field relies on. The reply box sets its own insets afterwards.
  view->setTextContainerInset(UIEdgeInsetsZero);
  return view;
}

std::shared_ptr<UILabel> composerLabel(CGRect frame, const std::string& text, double size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIView> composerLine(CGRect frame, const UIColor& colour) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(colour);
  return line;
}

// The album and camera buttons of the picture panel: a picture above its title.
std::shared_ptr<UIButton> composerPanelButton(double x, const char* image, const char* title) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  const double L14 = composerLine(14);
  button->setFrame(CGRectMake(x, 35, 40, L14 + 45));
  button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  // A button normally places its picture and title side by side. The negative insets lift the
  // picture by the title's line height plus 4 and pull the title left and down, so that the two
  // stack.
  button->setImageEdgeInsets(UIEdgeInsetsMake(-4 - L14, 0, 0, 0));
  button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -40, -45, 0));
  return button;
}

}  // namespace

// A missing parent or view gives an empty frame, which show later replaces with the host's bounds.
// setup is a separate step because it needs a shared pointer to the view, and none exists while
// the constructor runs.
std::shared_ptr<NewTopicReplyView> NewTopicReplyView::initWithParentViewController(
    const std::shared_ptr<UIViewController>& parent) {
  auto view = std::make_shared<NewTopicReplyView>(parent && parent->view() ? parent->view()->frame() : CGRectZero);
  view->parent_ = parent;
  view->setup();
  return view;
}

std::shared_ptr<NewTopicReplyView> NewTopicReplyView::create(const std::shared_ptr<UIView>& parentView) {
  auto view = std::make_shared<NewTopicReplyView>(parentView ? parentView->frame() : CGRectZero);
  view->parentView_ = parentView;
  view->setup();
  return view;
}

// The parent controller wins over the plain parent view, and the result is null once both are
// gone. Both are held weakly, so the returned pointer does not keep the host alive.
UIView* NewTopicReplyView::hostView() const {
  if (auto parent = parent_.lock()) return parent->view();
  return parentView_.lock().get();
}

// Screens go over the parent controller (pushes onto its navigation stack); a
// composer made over a plain view asks its delegate.
void NewTopicReplyView::presentController(const std::shared_ptr<UIViewController>& controller) {
  if (auto parent = parent_.lock()) parent->presentViewController(controller, true);
  else if (auto host = delegate_.lock()) host->presentViewControllerInNewTopicReplyView(controller);
}

void NewTopicReplyView::dismissController() {
  if (auto parent = parent_.lock()) {
    // Dismissing on a controller that presents nothing is passed on to whoever presented that
    // controller, which would close the parent screen itself; hence the test.
    if (parent->presentedViewController()) parent->dismissViewControllerAnimated(true);
  } else if (auto host = delegate_.lock()) {
    host->dismissViewControllerInNewTopicReplyView();
  }
}

// Without a parent the delegate does the pushing. A parent outside a navigation stack has nothing
// to push onto, so the controller is presented over it instead.
void NewTopicReplyView::pushController(const std::shared_ptr<UIViewController>& controller) {
  auto parent = parent_.lock();
  if (!parent) {
    if (auto host = delegate_.lock()) host->pushViewControllerInNewTopicReplyView(controller);
  } else if (auto* navigation = parent->navigationController()) {
    navigation->pushViewController(controller, true);
  } else {
    parent->presentViewController(controller, true);
  }
}

// Falls back to the delegate also when a parent exists but has no navigation controller or pop
// gesture, unlike the three methods above, which turn to the delegate only without a parent.
void NewTopicReplyView::enableBackGesture(bool on) {
  auto parent = parent_.lock();
  UINavigationController* navigation = parent ? parent->navigationController() : nullptr;
  if (navigation && navigation->interactivePopGestureRecognizer())
    navigation->interactivePopGestureRecognizer()->setEnabled(on);
  else if (auto host = delegate_.lock())
    host->enableBackGestureInNewTopicReplyView(on);
}

NewTopicReplyView::NewTopicReplyView(CGRect frame) : UIView(frame) {
  setTag(-1);
  // Drawn once at construction and not in show, so hiding and showing the same composer does not
  // draw a new identifier.
  publication_.topicUUID = SecureRandom::uuidString();
}

NewTopicReplyView::~NewTopicReplyView() = default;

// Meant to run once per composer, since a second run would add another set of subviews and
// observers. The order of addSubview is the stacking order: the background button lies lowest,
// then the panel, the hint and the photo offer.
void NewTopicReplyView::setup() {
  auto self = std::static_pointer_cast<NewTopicReplyView>(sharedView());
  // The callbacks below end up in objects this view owns. A strong pointer in them would form a
  // cycle and the composer would never be freed.
  std::weak_ptr<NewTopicReplyView> weak = self;
  const double W = frame().size.width;
  const double H = frame().size.height;

  backgroundButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backgroundButton_->setFrame(bounds());
  backgroundButton_->setBackgroundColor(UIColor::clearColor());
  backgroundButton_->addTarget(guardedBy(weak, &NewTopicReplyView::backgroundPressed), UIControlEventTouchUpInside);
  addSubview(backgroundButton_);

  TopicComposerPictures::Host pictures;
  // Looks the publisher up at the time of the call, because at this point it has not been created;
  // until the first show the lookup yields null.
  pictures.lists = TopicComposerPictures::listsOf([weak]() -> TopicPublisher* {
    auto view = weak.lock();
    return view ? view->publisher_.get() : nullptr;
  });
  pictures.present = guardedBy(weak, &NewTopicReplyView::presentController);
  pictures.push = guardedBy(weak, &NewTopicReplyView::pushController);
  pictures.hideKeyboard = guardedBy(weak, &NewTopicReplyView::hideKeyboard);
  pictures.changed = guardedBy(weak, &NewTopicReplyView::composerImagesChanged);
  // Closing the camera's refusal alert closes the composer.
  pictures.cameraAlertClosed = guardedBy(weak, [](NewTopicReplyView& view) {
    if (auto host = view.delegate_.lock()) host->didCancelReply();
    view.dismissController();
  });
  // Has to exist before the panel is built, as the panel takes it as the delegate of its picture
  // strip.
  pictures_ = TopicComposerPictures::make(std::move(pictures));

  NewTopicReplyPanel::Host panel;
  panel.fields = weak;
  panel.strip = pictures_;
  panel.imageButton = guardedBy(weak, &NewTopicReplyView::hideKeyboard);
  panel.publish = guardedBy(weak, &NewTopicReplyView::publishPressed);
  panel.album = guardedBy(weak, [](NewTopicReplyView& view) { view.pictures_->btnAddImagePressed(); });
  panel.camera = guardedBy(weak, &NewTopicReplyView::cameraButtonPressed);
  panel_ = NewTopicReplyPanel::create(CGRectMake(0, H - kPanelHeight, W, kPanelHeight), std::move(panel));
  addSubview(panel_);
  createTransmitInfoView();

  // Centred across the width: 320 points give x 60. It starts fully transparent, so it stays
  // unseen until a hint is shown.
  hintBox_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 135, 200, 60));
  hintBox_->setAlpha(0);
  hintBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  addSubview(hintBox_);

  LatestPhotoOfferView::Host offer;
  // The photo is offered only in picture mode, with the compact reply box out of focus and the
  // composer on a host. This is asked at each update, so a change in one of these takes effect at
  // the next update and not by itself.
  offer.wanted = [weak] {
    auto view = weak.lock();
    return view && view->isImageInputModel_ && !view->panel_->replyBox().isFirstResponder() && view->superview();
  };
  offer.tapped = guardedBy(weak, [](NewTopicReplyView& view, const std::string& address) {
    view.pictures_->appendPicture(address);
  });
  photoOffer_ = LatestPhotoOfferView::create(CGRectMake(10, H - 341, 70, 110), std::move(offer));
  addSubview(photoOffer_);
  // A tap anywhere but on a button or a text field puts the keyboard away.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto view = weak.lock()) view->hideKeyboard();
  });
  // Lets touches go on to the views beneath even when the tap is recognised. The delegate set next
  // keeps buttons and text fields out through shouldReceiveTouch.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(weak);
  panel_->addGestureRecognizer(tap);

  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, UIKeyboard::kWillShowNotification, nullptr,
                     [](NewTopicReplyView& view, const NSNotification& note) { view.keyboardWillChange(note, true); });
  center.addObserver(self, UIKeyboard::kWillHideNotification, nullptr,
                     [](NewTopicReplyView& view, const NSNotification& note) { view.keyboardWillChange(note, false); });
}

// Derived from the publication's style and not from the publisher, so it can be asked before the
// first show.
bool NewTopicReplyView::replyStyle() const { return TopicPublishStyle::slideOver(publication_.topicStyle).reply; }

// The reply box and the text area are separate views with separate texts. Code that reads or
// writes the body should come through here, or it may touch the hidden one.
LinkedTextView& NewTopicReplyView::contentView() const { return compactReply() ? panel_->replyBox() : panel_->textArea(); }

// --- Showing and closing ---

void NewTopicReplyView::show() {
  UIView* host = hostView();
  if (!host) return;
  // The style is looked up on the first show alone, so publication_.topicStyle must be set before
  // it; a later change would not reach the publisher's style.
  if (!publisher_) {
    publisher_ = TopicPublisher::create(publication_, TopicPublishStyle::slideOver(publication_.topicStyle),
                                        std::static_pointer_cast<NewTopicReplyView>(sharedView()), delegate_);
    drafts_ = TopicComposerDrafts::create(publisher_, std::static_pointer_cast<NewTopicReplyView>(sharedView()),
                                          delegate_);
  }
  const CGRect screen = host->bounds();
  setFrame(screen);
  backgroundButton_->setFrame(bounds());
  const double H = screen.size.height;
  // With presentStyle_ 1 the panel starts just below the lower edge. The layout requested at the
  // end of this method then moves it up through resetContentView.
  panel_->setFrame(CGRectMake(0, presentStyle_ == 1 ? H : H - kPanelHeight, screen.size.width, kPanelHeight));
  // Must come after the publisher is made, since it reads the publisher's selected pictures.
  resetContentInfo();
  host->addSubview(sharedView());
  backgroundButton_->setEnabled(touchInBackgroundEnabled_);
  drafts_->composerWillAppear();
  panel_->setAlpha(0);
  setBackgroundColor(UIColor::clearColor());
  UIView::animateWithDuration(0.3, [this] {
    setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.4));
    panel_->setAlpha(1);
  });
  // Comes after the view has joined its host, because a field outside a window cannot take the
  // focus.
  setFirstResponder();
  CGRect box = photoOffer_->frame();
  // setup placed the offer by the frame it was created with; the host's bounds may have another
  // height, so its place is worked out again.
  box.origin.y = H - 341;
  photoOffer_->setFrame(box);
  setLastPhotoPosition(lastPhotoPosition_);
  // Asked here because the offer requires a superview, which the composer did not have before it
  // was added to the host.
  photoOffer_->updateLatestPhotoView();
  setNeedsLayout();
}

// Fills the fields by style: 1 and 5 set just a placeholder, 2 and 4 a title and a body, 3 and 6 a
// body alone. Pictures are taken over for 2, 3 and 6 but not for 4. Styles 1 and 5 with an empty
// placeholder match no branch and leave the texts alone.
void NewTopicReplyView::resetContentInfo() {
  const int64_t style = publication_.topicStyle;
  const auto takeImages = [this] { pictures_->keepPictures(publication_.arrImgData); };
  if ((style == 1 || style == 5) && !textContentPlaceholder_.empty()) {
    (compactReply() ? panel_->replyPlaceholder() : panel_->textPlaceholder()).setText(textContentPlaceholder_);
  } else if (style == 2 || style == 4) {
    panel_->titleField().setText(publication_.textTitle);
    panel_->textArea().setText(publication_.textContent);
    applyMentionLinks(panel_->titleField());
    applyMentionLinks(panel_->textArea());
    if (style == 2) takeImages();
  } else if (style == 3 || style == 6) {
    contentView().setText(publication_.textContent);
    applyMentionLinks(contentView());
    takeImages();
  }
  updatePlaceholders();
  setSelectedImgBarView(publisher_->arrSelectedAssetURL);
}

// Clearing the publisher's success mark happens on each show, but the focus is given on the first
// one only, so reopening does not raise the keyboard by itself.
void NewTopicReplyView::setFirstResponder() {
  publisher_->clearPublishSucc();
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!replyStyle()) {
    // A forwarded object puts the caret at the very start of the body, ahead of any text that is
    // there. This branch comes before the picture-mode test, so the body gets the focus in that
    // mode too.
    if (publication_.transmitedObject && publication_.transmitedObject->is_object()) {
      panel_->textArea().becomeFirstResponder();
      panel_->textArea().setSelectedRange(NSMakeRange(0, 0));
    } else if (!isImageInputModel_) {
      panel_->titleField().becomeFirstResponder();
    }
  } else if (publication_.inputViewStyle == 0) {
    panel_->textArea().becomeFirstResponder();
  } else if (!isImageInputModel_) {
    // In picture mode no field is focused here, which leaves the picture panel uncovered by the
    // keyboard.
    panel_->replyBox().becomeFirstResponder();
  }
}

void NewTopicReplyView::close() {
  // Hidden at once, because the animation fades the panel and the background but not this view.
  photoOffer_->setHidden(true);
  if (presentStyle_ == 1) hideKeyboard();
  const double H = bounds().size.height;
  // The completion runs after the animation, when the composer may already have been released.
  // Locking also keeps it alive while it is taken off its host.
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(
      0.3,
      [this, H] {
        setBackgroundColor(UIColor::clearColor());
        panel_->setAlpha(0);
        if (presentStyle_ == 1) {
          CGRect frame = panel_->frame();
          frame.origin.y = H;
          panel_->setFrame(frame);
        }
      },
      [weak](bool) {
        if (auto view = weak.lock()) view->removeFromSuperview();
      });
}

// --- Layout ---

void NewTopicReplyView::layoutSubviews() {
  UIView::layoutSubviews();
  if (!publisher_) return;
  const bool forward = publication_.fromType == TopicPublication::kForwardMode;
  panel_->imagePanel().setHidden(forward);
  panel_->imageButton().setHidden(forward);
  transmitPanel_->setHidden(!forward);
  // drafts_ is created together with publisher_, so the test above covers it as well.
  drafts_->composerDidLayout();
  if (replyStyle()) {
    panel_->titleField().setHidden(true);
    panel_->separator().setHidden(true);
    panel_->replyBox().setHidden(!compactReply());
    panel_->textArea().setHidden(compactReply());
    if (!compactReply()) {
      CGRect area = panel_->textArea().frame();
      // Replies have no title row, so the body moves up into its place. Its height stays the same,
      // and the bar below follows by the same distance.
      area.origin.y = panel_->titleField().frame().origin.y;
      panel_->textArea().setFrame(area);
    }
  }
  resetContentView();
  if (forward) resetTransmitViewData();
}

void NewTopicReplyView::createTransmitInfoView() {
  const double W = bounds().size.width;
  // Shares its starting place with the picture panel, directly under a bar that runs from 178 to
  // 223. layoutSubviews shows one of the two and hides the other.
  transmitPanel_ = std::make_shared<UIView>(CGRectMake(0, 223, W, kImagePanelHeight));
  transmitPanel_->setBackgroundColor(UIColor::colorWithRGB255(249, 249, 249));
  transmitPanel_->setHidden(true);
  panel_->addSubview(transmitPanel_);
  const bool large = Device::isIphone6OrLater();
  transmitInfoView_ = TransmitInfoView::create(large ? CGRectMake(25, 40, W - 50, 95) : CGRectMake(15, 40, W - 30, 90));
  transmitPanel_->addSubview(transmitInfoView_);
}

// Sizes and fills the forwarded card. Without an object the card is just cleared; an object
// without an attachment list also collapses it to zero height. In both cases the method returns
// before any prefill.
void NewTopicReplyView::resetTransmitViewData() {
  const std::optional<Json>& object = publication_.transmitedObject;
  if (!object || !object->is_object()) return transmitInfoView_->clearContentView();
  const double W = bounds().size.width;
  // The card stands where the pictures would, 30 points under the publish bar.
  const CGPoint area = panel_->imagePanel().frame().origin;
  if (!object->contains(TransmitAttachment::kListKey)) {
    transmitPanel_->setFrame(CGRectMake(10, area.y + 30, W - 20, 0));
    transmitInfoView_->setFrame(CGRectMake(0, 0, W - 20, 0));
    return transmitInfoView_->clearContentView();
  }
  if (!transmitTextsFilled_) {
    // Once: later layout passes keep what the user typed since.
    transmitTextsFilled_ = true;
    if (auto prefill = TopicForwarding::titleAndContentInfo(publication_.transmitedTopic.get()))
      setComposerTexts(prefill->title, prefill->content);
  }
  // An empty list leaves the card as it was built.
  const std::optional<Json> record = TransmitAttachment::firstRecord(*object);
  if (!record) return;
  const int64_t type = TransmitAttachment::type(*record);
  // A type other than region, note or topic falls through to the subject key.
  const char* key = type == TransmitAttachment::kRegion ? TransmitAttachment::kRegionKey
                    : type == TransmitAttachment::kNote  ? TransmitAttachment::kNoteKey
                    : type == TransmitAttachment::kTopic ? TransmitAttachment::kTopicKey
                                                         : TransmitAttachment::kSubjectKey;
  // Measured for W - 20, the same width the card gets below; the two must change together or the
  // text would not fit its height. At W 320 and h 80 the panel is 300 by 90 and the card 300 by
  // 80.
  const double h = TransmitInfoView::contentViewMiniHeightWithAttachment(*record, W - 20);
  transmitPanel_->setFrame(CGRectMake(10, area.y + 30, W - 20, h + 10));
  transmitInfoView_->setFrame(CGRectMake(0, 0, W - 20, h));
  // A record that lacks the key for its type still reaches the card, with an empty Json in place
  // of the payload.
  const Json* payload = record->contains(key) ? &(*record)[key] : nullptr;
  transmitInfoView_->setTransmitQuoteInfo(payload ? *payload : Json(), type);
}

// Places the parts of the panel from the measured texts and then the panel itself from the
// keyboard. It keeps no results between calls apart from the frames, so it can be run after each
// change of text or keyboard.
void NewTopicReplyView::resetContentView() {
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  const double kb = keyboardHeight_;
  const double L17 = std::ceil(composerLine(17));
  const double unbounded = std::numeric_limits<float>::max();
  double panelY = H - kPanelHeight;
  if (compactReply()) {
    // The height is left practically unbounded, so the answer is what the whole text needs at the
    // present width. It is then clamped, and scrolling starts once the text reaches the maximum.
    const double fitting = std::ceil(panel_->replyBox().sizeThatFits(CGSizeMake(panel_->replyBox().frame().size.width, unbounded)).height);
    const double h = std::clamp(fitting, kReplyBoxMinHeight, kReplyBoxMaxHeight);
    panel_->replyBox().setScrollEnabled(fitting >= kReplyBoxMaxHeight);
    CGRect box = panel_->replyBox().frame();
    box.size.height = h;
    panel_->replyBox().setFrame(box);
    // The 7 points are the box's 3.5 above and the same below. A box 60 high gives a bar of 67 and
    // a badge at y 13.5.
    const double barHeight = std::ceil(h + 7);
    panel_->publishBar().setFrame(CGRectMake(0, 0, W, barHeight));
    panel_->imagePanel().setFrame(CGRectMake(0, barHeight, W, kImagePanelHeight));
    CGRect badge = panel_->countBadge().frame();
    badge.origin.y = (barHeight - 40) / 2;
    panel_->countBadge().setFrame(badge);
    // With the keyboard up, the bar's lower edge rests on it: height 568, keyboard 216 and bar 67
    // put the panel at 285. Otherwise the bar and the picture panel together fill the bottom of
    // the view.
    panelY = kb > 0 ? H - kb - barHeight : H - barHeight - kImagePanelHeight;
  } else {
    if (!replyStyle()) {
      const CGSize fit = panel_->titleField().sizeThatFits(CGSizeMake(W - 24, unbounded));
      // The title grows with its text up to three lines and then stops growing.
      const double titleHeight = std::min(std::ceil(fit.height), 3 * L17);
      CGRect title = panel_->titleField().frame();
      title.size.height = titleHeight;
      title.size.width = std::max(title.size.width, std::ceil(fit.width));
      panel_->titleField().setFrame(title);
      const double separatorY = title.origin.y + titleHeight + (44 - L17) / 2;
      CGRect line = panel_->separator().frame();
      line.origin.y = separatorY;
      panel_->separator().setFrame(line);
      CGRect area = panel_->textArea().frame();
      area.origin.y = separatorY + 9;
      // The body gives up what the title gains, so its lower edge stays put. With a line of 21, a
      // two-line title puts the rule at 65 and the body at 74, 21 points shorter. The bar below
      // therefore does not move while the title grows.
      area.size.height = kTextAreaHeight - (titleHeight - L17);
      panel_->textArea().setFrame(area);
    }
    panel_->publishBar().setFrame(CGRectMake(0, CGRectGetMaxY(panel_->textArea().frame()) + 9, W, 45));
    const double imagesY = CGRectGetMaxY(panel_->publishBar().frame());
    panel_->imagePanel().setFrame(CGRectMake(0, imagesY, W, kImagePanelHeight));
    // Works out to H - kb - imagesY, which sets the bar's lower edge on the keyboard. For 568, 216
    // and 223 the panel lands at 129.
    if (kb > 0) panelY = H - kPanelHeight - (kb - (kPanelHeight - imagesY));
  }
  panel_->setFrame(CGRectMake(0, panelY, W, kPanelHeight));
}

void NewTopicReplyView::didMoveToWindow() {
  // Keyboard notices are ignored outside a window, so the one for hiding could be missed. A height
  // left over from before would lift the panel on the next show.
  if (!window()) keyboardHeight_ = 0;
}

void NewTopicReplyView::keyboardWillChange(const NSNotification& note, bool showing) {
  if (!window() || !superview()) return;
  // Stored before the animation starts, because resetContentView reads it there. Using the
  // keyboard's own duration makes the panel travel along with it.
  keyboardHeight_ = TopicComposerParts::keyboardHeight(note, showing, *this);
  UIView::animateWithDuration(TopicComposerParts::keyboardDuration(note), [this] { resetContentView(); });
  // A bar lifted high by the keyboard would cover the suggestion.
  if (panel_->publishBar().convertRectToView(panel_->publishBar().bounds(), this).origin.y < 226) photoOffer_->setHidden(true);
}

void NewTopicReplyView::hideKeyboard() { endEditing(true); }

// --- Typing ---

void NewTopicReplyView::applyMentionLinks(LinkedTextView& view) {
  TopicComposerParts::applyMentionLinks(view, &view == &panel_->titleField());
}

// Serves the three text fields, told apart by address. For a body field the selection is saved and
// put back around the link styling, which can otherwise move the caret while the user types. The
// cast holds because the fields given this delegate are LinkedTextViews.
void NewTopicReplyView::textViewDidChange(UITextView& view) {
  if (&view == &panel_->titleField()) {
    applyMentionLinks(panel_->titleField());
  } else {
    const NSRange selection = view.selectedRange();
    applyMentionLinks(static_cast<LinkedTextView&>(view));
    view.setSelectedRange(selection);
  }
  updatePlaceholders();
  refreshSubmitEnabled();
  resetContentView();
}

// Setting a text from code does not trigger textViewDidChange, so whoever fills a field directly
// has to call this as well.
void NewTopicReplyView::updatePlaceholders() {
  panel_->titlePlaceholder().setHidden(!panel_->titleField().text().empty());
  panel_->textPlaceholder().setHidden(!panel_->textArea().text().empty());
  panel_->replyPlaceholder().setHidden(!panel_->replyBox().text().empty());
}

void NewTopicReplyView::refreshSubmitEnabled() {
  if (publisher_) changeSubmitEnabled(publisher_->canDiscuss());
}

void NewTopicReplyView::changeSubmitEnabled(bool on) {
  panel_->publishButton().setEnabled(on);
  if (on) {
    panel_->publishButton().setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
    panel_->publishButton().setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    panel_->publishButton().layer().setBorderWidth(0);
  } else {
    const UIColor grey = UIColor::colorWithRGB255(205, 205, 205);
    panel_->publishButton().setBackgroundColor(UIColor::whiteColor());
    panel_->publishButton().setTitleColor(grey, UIControlStateNormal);
    // The button is drawn in its disabled state here, so the grey is set for that state as well as
    // for the normal one.
    panel_->publishButton().setTitleColor(grey, UIControlStateDisabled);
    panel_->publishButton().layer().setBorderWidth(composerPixel());
    panel_->publishButton().layer().setBorderColor(grey);
  }
}

// Switching on does not override the other rules: publishing still needs canDiscuss, and the
// background still obeys touchInBackgroundEnabled_. Switching off blocks typing, buttons, the
// picture strip and the back gesture together.
void NewTopicReplyView::enableAllView(bool on) {
  for (LinkedTextView* field : {&panel_->titleField(), &panel_->textArea(), &panel_->replyBox()}) field->setEditable(on);
  backgroundButton_->setEnabled(on && touchInBackgroundEnabled_);
  panel_->publishButton().setEnabled(on && publisher_ && publisher_->canDiscuss());
  panel_->imageStrip().setUserInteractionEnabled(on);
  enableBackGesture(on);
}

// --- Pictures ---

void NewTopicReplyView::setSelectedImgBarView(const std::vector<std::string>& assetURLs) {
  if (!publisher_) return;
  // Callers in this class pass the publisher's own list, which makes this a self-assignment; a
  // vector is left unchanged by it.
  publisher_->arrSelectedAssetURL = assetURLs;
  auto thumbnails = TopicImages::thumbnailsWithAssetURLs(publisher_->arrSelectedAssetURL);
  std::vector<ImageBarItem> items;
  // Pictures already on the topic come first and the newly selected ones after them.
  for (const auto& address : publisher_->arrOldSelectedLitUrl) items.emplace_back(address);
  for (auto& thumbnail : thumbnails) items.emplace_back(std::move(thumbnail));
  // Counted before the add tile joins the list, so the tile does not show up in the badge. With a
  // limit of 9, two old and three new pictures count 5 and fill six places; at 9 the tile is left
  // out.
  const int64_t count = static_cast<int64_t>(items.size());
  resetRedFlagCount(count);
  if (count < publisher_->imageLimit()) items.emplace_back(panel_->addTile());
  panel_->imageStrip().setItems(items, panel_->addTile());
  refreshSubmitEnabled();
}

// Swaps the two faces of the picture panel: with no pictures the album and camera buttons,
// otherwise the strip. Three pictures of nine show 3 in the badge and 3/9 below. Before a
// publisher exists the limit comes from kMaxImages.
void NewTopicReplyView::resetRedFlagCount(int64_t count) {
  const int64_t max = publisher_ ? publisher_->imageLimit() : TopicPublishStyle::kMaxImages;
  const bool none = count <= 0;
  panel_->countBadge().setHidden(none);
  panel_->countBadge().setText(none ? std::string() : stringWithFormat("%ld", count));
  panel_->imageStrip().setHidden(none);
  panel_->albumButton().setHidden(!none);
  // Repeats the availability test made when the button was built, since unhiding it by count alone
  // would offer a camera on a device without one.
  panel_->cameraButton().setHidden(!none ||
                           !UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  panel_->imageCounter().setText(none ? stringWithFormat("0/%ld", max) : stringWithFormat("%ld/%ld", count, max));
  panel_->imageHint().setText(kImageHint);
}

void NewTopicReplyView::composerImagesChanged() {
  if (publisher_) setSelectedImgBarView(publisher_->arrSelectedAssetURL);
}

// --- What the pipeline asks of the view ---

std::string NewTopicReplyView::composerTitle() const { return panel_->titleField().text(); }
std::string NewTopicReplyView::composerContent() const { return contentView().text(); }
double NewTopicReplyView::composerWidth() const { return bounds().size.width; }

void NewTopicReplyView::showPublishHint(const std::string& text) { TopicPublishHint::show(*this, *hintBox_, text); }

void NewTopicReplyView::finishPublishHint(const std::string& text) { TopicPublishHint::finish(*hintBox_, text); }

void NewTopicReplyView::closeComposerAfter(double seconds) {
  // The delayed block does not keep the composer alive; if it is gone when the time is up, nothing
  // happens.
  std::weak_ptr<NewTopicReplyView> weak = std::static_pointer_cast<NewTopicReplyView>(sharedView());
  DispatchQueue::main().asyncAfter(seconds, [weak] {
    if (auto view = weak.lock()) view->close();
  });
}

// An empty argument means keep what the field holds, not clear it. Links, placeholders and the
// publish button are refreshed by hand because no typing callback follows.
void NewTopicReplyView::setComposerTexts(const std::string& title, const std::string& content) {
  if (!title.empty()) panel_->titleField().setText(title);
  if (!content.empty()) contentView().setText(content);
  applyMentionLinks(panel_->titleField());
  applyMentionLinks(contentView());
  updatePlaceholders();
  refreshSubmitEnabled();
}

void NewTopicReplyView::publishPressed() {
  if (publisher_) publisher_->submitButtonPressed();
}

void NewTopicReplyView::backgroundPressed() {
  // A tap beside the panel goes to the drafts object and does not close the view from here.
  if (drafts_) drafts_->backgroundButtonPressed();
}

// Walks from the touched view up to the composer, so a touch on a label or picture inside a button
// counts as the button's. Reaching the composer without meeting a button or text view lets the tap
// through.
bool NewTopicReplyView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  for (UIView* view = touch.view(); view && view != this; view = view->superview())
    if (dynamic_cast<UIButton*>(view) || dynamic_cast<UITextView*>(view)) return false;
  return true;
}

// --- Camera ---

void NewTopicReplyView::cameraButtonPressed() {
  hideKeyboard();
  pictures_->takePicture();
}

// --- Latest-photo suggestion ---

void NewTopicReplyView::setLastPhotoPosition(int64_t position) {
  lastPhotoPosition_ = position;
  CGRect frame = photoOffer_->frame();
  // Any value but 0 selects the right side. At width 320 that is x 240, which leaves the 70-point
  // box the same 10-point margin it has on the left.
  frame.origin.x = position != 0 ? bounds().size.width - 80 : 10;
  photoOffer_->setFrame(frame);
}

void LatestPhotoOfferView::didCreate() {
  setBackgroundColor(UIColor::colorWithRGB255(230, 230, 230));
  layer().setCornerRadius(5);
  setHidden(true);
  auto label = composerLabel(CGRectMake(5, 5, 60, 29), NewTopicReplyView::kLatestPhotoText, 10, kComposerInk);
  label->setNumberOfLines(0);
  addSubview(label);
  photoImageView_ = std::make_shared<UIImageView>(CGRectMake(5, 39, 61, 66));
  photoImageView_->setContentMode(UIViewContentModeScaleAspectFill);
  photoImageView_->setClipsToBounds(true);
  addSubview(photoImageView_);
  addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(guarded(&LatestPhotoOfferView::latestPhotoTapped)));
  // Asked last, since the answer puts its picture into photoImageView_ and decides whether to show
  // the view, which stays hidden until then.
  TopicImages::latestPhoto(guarded(&LatestPhotoOfferView::offerLatestPhoto));
}

void LatestPhotoOfferView::offerLatestPhoto(const TopicImages::LatestPhoto& photo) {
  // Cleared first, so a photo that is not to be offered leaves nothing of an earlier one behind.
  latestPhoto_.reset();
  imageUrl_.clear();
  if (auto offered = TopicImages::photoToOffer(photo)) {
    latestPhoto_ = std::move(offered);
    imageUrl_ = photo.assetURL;
    photoImageView_->setImage(latestPhoto_);
  }
  updateLatestPhotoView();
}

// Needs a photo, the host's consent and an unset flag. The flag is stored in the user defaults and
// reads false until it is first written, so a tap ends the offer for later composers too.
void LatestPhotoOfferView::updateLatestPhotoView() {
  const bool offered = latestPhoto_ && host_.wanted() &&
                       !NSUserDefaults::standardUserDefaults().boolForKey(NewTopicReplyView::kLatestPhotoSentKey);
  setHidden(!offered);
  // The offer can be overlapped by its siblings, so it is raised whenever it is shown.
  if (offered && superview()) superview()->bringSubviewToFront(this);
}

void LatestPhotoOfferView::latestPhotoTapped() {
  if (imageUrl_.empty()) return;
  host_.tapped(imageUrl_);
  // Leaving the superview does not destroy the offer: the composer still holds it, and its later
  // calls to move or hide it remain valid.
  removeFromSuperview();
  NSUserDefaults::standardUserDefaults().setBool(true, NewTopicReplyView::kLatestPhotoSentKey);
}

// --- The panel ---

void NewTopicReplyPanel::didCreate() {
  // Wraps an action without arguments into the handler form a control expects. The wrapper owns
  // its copy of the action.
  const auto tap = [](std::function<void()> action) {
    return [action = std::move(action)](UIControl&, UIEvent*) { action(); };
  };
  const double W = frame().size.width;
  const double L17 = std::ceil(composerLine(17));
  setBackgroundColor(UIColor::whiteColor());

  // Half of what the line leaves of a 44-point row goes above it: a line of 21 starts at 11.5.
  // resetContentView counts on this start when it places the rule.
  titleField_ = composerTextView(CGRectMake(12, (44 - L17) / 2, W - 24, L17), 17);
  // The composer is the delegate of this field, the text area and the reply box, so typing in each
  // of them reaches its textViewDidChange.
  titleField_->setDelegate(host_.fields);
  addSubview(titleField_);
  titlePlaceholder_ = composerLabel(CGRectMake(5, 0, 160, composerLine(17)), NewTopicReplyView::kTitlePlaceholder, 17, kComposerPale);
  titleField_->addSubview(titlePlaceholder_);
  separator_ = composerLine(CGRectMake(17, 44, W - 34, composerPixel()), UIColor::colorWithRGB255(153, 204, 255));
  addSubview(separator_);

  textArea_ = composerTextView(CGRectMake(12, 53, W - 24, NewTopicReplyView::kTextAreaHeight), 16);
  textArea_->setDelegate(host_.fields);
  addSubview(textArea_);
  textPlaceholder_ = composerLabel(CGRectMake(5, 0, 160, composerLine(16)), NewTopicReplyView::kTextPlaceholder, 16, kComposerPale);
  textArea_->addSubview(textPlaceholder_);

  publishBar_ = std::make_shared<UIView>(CGRectMake(0, 178, W, 45));
  publishBar_->setBackgroundColor(UIColor::colorWithRGB255(249, 249, 249));
  addSubview(publishBar_);
  auto top = composerLine(CGRectMake(0, 0, W, composerPixel()), UIColor::colorWithRGB255(191, 191, 191));
  top->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  publishBar_->addSubview(top);
  auto bottom = composerLine(CGRectMake(0, 45 - composerPixel(), W, composerPixel()),
                             UIColor::colorWithRGB255(231, 231, 231));
  // The bar changes height with the compact reply box. The flexible top margin keeps this rule at
  // the lower edge while the other one stays at the top.
  bottom->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  publishBar_->addSubview(bottom);
  imageButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  imageButton_->setFrame(CGRectMake(20, 0, 28, 45));
  imageButton_->setImage(UIImage::imageNamed("reply_add_image.png"), UIControlStateNormal);
  imageButton_->addTarget(tap(host_.imageButton), UIControlEventTouchUpInside);
  publishBar_->addSubview(imageButton_);
  countBadge_ = composerLabel(CGRectMake(39, 4.5, 18, 18), "", 10, UIColor::whiteColor());
  countBadge_->setBackgroundColor(UIColor::colorWithRGB255(245, 89, 37));
  countBadge_->setTextAlignment(NSTextAlignmentCenter);
  // Half of the 18-point side, which makes the badge a circle.
  countBadge_->layer().setCornerRadius(9);
  countBadge_->setClipsToBounds(true);
  countBadge_->setHidden(true);
  publishBar_->addSubview(countBadge_);
  publishButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  publishButton_->setFrame(CGRectMake(W - 63, 7.5, 55, 30));
  publishButton_->setTitle(std::string(NewTopicReplyView::kPublishTitle), UIControlStateNormal);
  publishButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  publishButton_->layer().setCornerRadius(3);
  publishButton_->addTarget(tap(host_.publish), UIControlEventTouchUpInside);
  publishBar_->addSubview(publishButton_);
  // At width 320 the box runs from 63 to 242 and leaves 15 points before the publish button at
  // 257. It starts hidden, and layoutSubviews shows it for compact replies.
  replyBox_ = composerTextView(CGRectMake(63, 3.5, W - 141, NewTopicReplyView::kReplyBoxMinHeight), 16);
  replyBox_->setTextContainerInset(UIEdgeInsetsMake(8, 5, 8, 5));
  replyBox_->layer().setCornerRadius(4);
  replyBox_->layer().setBorderWidth(composerPixel());
  replyBox_->layer().setBorderColor(kComposerPale);
  replyBox_->setHidden(true);
  replyBox_->setDelegate(host_.fields);
  publishBar_->addSubview(replyBox_);
  replyPlaceholder_ = composerLabel(CGRectMake(5, 9, W - 209, 20), "", 16, kComposerPale);
  replyBox_->addSubview(replyPlaceholder_);

  imagePanel_ = std::make_shared<UIView>(CGRectMake(0, 223, W, NewTopicReplyView::kImagePanelHeight));
  imagePanel_->setBackgroundColor(UIColor::colorWithRGB255(249, 249, 249));
  addSubview(imagePanel_);
  const bool large = Device::isIphone6OrLater();
  imageStrip_ = ImageBarView::create(CGRectMake(large ? 25 : 15, 20, W - (large ? 50 : 30), 100), 1);
  imageStrip_->setItemWidth(80);
  imageStrip_->setSpacingHorizontal(10);
  imageStrip_->setMarginHorizontal(0);
  imageStrip_->setDeleteButtonHidden(false);
  imageStrip_->setBarDelegate(host_.strip);
  imageStrip_->resetFrameHeight(imageStrip_->defaultImageBarHeight());
  imagePanel_->addSubview(imageStrip_);
  // Kept for the life of the panel: it is the last item of a strip with room left, and it is also
  // handed to the strip separately on each refill.
  addTile_ = UIImage::imageNamed(ImageBarView::kAddMoreImage);
  albumButton_ = composerPanelButton(30, "reply_add_image_album.png", NewTopicReplyView::kAlbumTitle);
  albumButton_->addTarget(tap(host_.album), UIControlEventTouchUpInside);
  imagePanel_->addSubview(albumButton_);
  cameraButton_ = composerPanelButton(110, "reply_add_image_canmera.png", NewTopicReplyView::kCameraTitle);
  cameraButton_->setHidden(!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  cameraButton_->addTarget(tap(host_.camera), UIControlEventTouchUpInside);
  imagePanel_->addSubview(cameraButton_);
  const double L12 = composerLine(12);
  const UIColor counterInk = UIColor::colorWithRGB255(135, 136, 140);
  // A starting text that resetRedFlagCount replaces with the real count and limit when the
  // composer is shown.
  imageCounter_ = composerLabel(CGRectMake(0, 130, W, L12), "0/9", 12, counterInk);
  imageCounter_->setTextAlignment(NSTextAlignmentCenter);
  imagePanel_->addSubview(imageCounter_);
  // Placed one line height below the counter, so the two lines stay apart when the font size
  // changes.
  imageHint_ = composerLabel(CGRectMake(0, 130 + L12, W, L12), NewTopicReplyView::kImageHint, 12, counterInk);
  imageHint_->setTextAlignment(NSTextAlignmentCenter);
  imagePanel_->addSubview(imageHint_);
}
