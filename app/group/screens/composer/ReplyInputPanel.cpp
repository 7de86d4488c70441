/*
 * Builds a text bar and a picture panel inside a mask view laid over a root view, and passes the
 * finished text with its picture data to a weakly held host. Showing the input fills it from the
 * stored draft, or from the reply being edited, and dismissing it stores the text back. Newly
 * picked pictures and the kept pictures of an edited reply live in separate lists; both feed one
 * strip and one badge, kept ones first. The layout reads a shared keyboard size that the
 * notification handlers set, so the bar follows the keyboard only while the observers are
 * registered. Picture data is read on a background queue and handed over on the main queue.
 */
#include "app/group/screens/composer/ReplyInputPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr double kReplyInputStripButton = 60;

// Horizontal distances come in pairs, the first for an iPhone 6 or later: the text view starts at
// 53 points there and at 46 elsewhere.
double replyInputSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

// The type is tested before the value is taken, so an entry that is no object, a missing key or a
// null or numeric value all give an empty text instead of throwing.
std::string replyInputEntryText(const Json& entry, const char* key) {
  if (!entry.is_object()) return "";
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// Building is a second step because it calls shared_from_this, which works only once a shared_ptr
// owns the panel; the constructor is too early for that.
std::shared_ptr<ReplyInputPanel> ReplyInputPanel::create(std::weak_ptr<ReplyInputPanelHost> host, UIView& root,
                                                         const std::string& placeholder) {
  std::shared_ptr<ReplyInputPanel> panel(new ReplyInputPanel(std::move(host), placeholder));
  panel->build(root);
  return panel;
}

ReplyInputPanel::ReplyInputPanel(std::weak_ptr<ReplyInputPanelHost> host, std::string placeholder)
    : host_(std::move(host)), placeholder_(std::move(placeholder)) {}

// The handlers hold the panel weakly and would do nothing after its end, but their tokens would
// stay registered in the notification center without this.
ReplyInputPanel::~ReplyInputPanel() { removeKeyBoardHeightObserver(); }

// Asked of the host at each use and not stored here, so a change of target takes effect at the
// next call. Once the host is gone the answer is a default-built target.
ReplyInputTarget ReplyInputPanel::target() const {
  auto host = host_.lock();
  return host ? host->replyInputTarget() : ReplyInputTarget{};
}

// The limit covers kept and picked pictures together: nine at reply level 0, three at any other
// level.
int64_t ReplyInputPanel::replyImageLimit() const { return target().replyLevel == 0 ? 9 : 3; }

// Does nothing when the host is gone or has no screen to present over.
void ReplyInputPanel::present(const std::shared_ptr<UIViewController>& screen) {
  auto host = host_.lock();
  if (UIViewController* over = host ? host->replyInputScreen() : nullptr) over->presentViewController(screen, true);
}

// An empty text brings back the placeholder given at creation.
void ReplyInputPanel::setPlaceholder(const std::string& placeholder) {
  if (replyInputPlaceholder_) replyInputPlaceholder_->setText(placeholder.empty() ? placeholder_ : placeholder);
}

void ReplyInputPanel::setSubmitEnabled(bool on) {
  if (submitButton_) submitButton_->setEnabled(on);
}

// --- The text bar ---

void ReplyInputPanel::build(UIView& root) {
  const CGRect bounds = root.bounds();
  maskControlView_ = std::make_shared<UIView>(bounds);
  maskControlView_->setBackgroundColor(UIColor::clearColor());
  maskControlView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  maskControlView_->setAlpha(0);
  // The whole input starts hidden and fully transparent. The alpha is also a state flag:
  // keyboardWillShow ignores the keyboard unless it is exactly 1.
  maskControlView_->setHidden(true);
  auto tap = std::make_shared<UIButton>(maskControlView_->bounds());
  tap->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The panel owns the buttons and the buttons own these actions, so a strong capture would form a
  // cycle and the panel would never be destroyed.
  std::weak_ptr<ReplyInputPanel> weak = shared_from_this();
  tap->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto panel = weak.lock()) panel->dismissReplyInputView();
      },
      UIControlEventTouchUpInside);
  // The full-size dismiss button goes in first, so the bars added later lie above it and take
  // their own touches; only a tap outside them closes the input.
  maskControlView_->addSubview(tap);

  const double W = bounds.size.width;
  replyInputBar_ = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kInputBarMinHeight, W, kInputBarMinHeight));
  replyInputBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  replyInputBar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  replyInputBar_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  replyInputBar_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));

  addImageButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addImageButton_->setTag(kAddImageButtonTag);
  addImageButton_->setBackgroundColor(UIColor::clearColor());
  addImageButton_->setImage(UIImage::imageNamed("reply_add_image.png"), UIControlStateNormal);
  addImageButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto panel = weak.lock()) panel->toggleAddImagePressed(kAddImageButtonTag);
      },
      UIControlEventTouchUpInside);
  replyInputBar_->addSubview(addImageButton_);

  countBadge_ = std::make_shared<UILabel>(CGRectMake(0, 0, 16, 16));
  countBadge_->setTag(kCountBadgeTag);
  countBadge_->setBackgroundColor(UIColor::colorWithRGB255(255, 0, 0));
  countBadge_->setTextColor(UIColor::whiteColor());
  countBadge_->setFont(getDefaultFontWithSize(10));
  countBadge_->setTextAlignment(NSTextAlignmentCenter);
  countBadge_->layer().setCornerRadius(8);
  countBadge_->setClipsToBounds(true);
  countBadge_->setHidden(true);
  replyInputBar_->addSubview(countBadge_);

  const double textX = replyInputSize(53, 46);
  // Leaves room for the submit button on the right. At a width of 375 with the large sizes this is
  // 375 - 20 - 30 - 28 - 45 = 252, so the text runs from 53 to 305 and the button starts at 315.
  const double textW = W - replyInputSize(20, 16) - replyInputSize(30, 20) - 28 - 45;
  replyInputTextView_ = std::make_shared<UITextView>(CGRectMake(textX, 4, textW, kInputTextMinHeight));
  replyInputTextView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  replyInputTextView_->setFont(getDefaultFontWithSize(16));
  // One line fits the bar's 44 points; from five lines on the text scrolls.
  replyInputTextView_->setTextContainerInset(UIEdgeInsetsMake(6, 4, 6, 4));
  replyInputTextView_->setBackgroundColor(UIColor::whiteColor());
  replyInputTextView_->layer().setCornerRadius(4);
  replyInputTextView_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  replyInputTextView_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  // Stays read-only until showReplyInputView turns editing on, and becomes so again on dismissal.
  replyInputTextView_->setEditable(false);
  replyInputTextView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(shared_from_this()));
  replyInputBar_->addSubview(replyInputTextView_);

  // A child of the text view, so it moves with it; each path that changes the text must also
  // switch this label, since the text view knows nothing of it.
  replyInputPlaceholder_ = std::make_shared<UILabel>(CGRectMake(6, 0, textW - 12, kInputTextMinHeight));
  replyInputPlaceholder_->setText(placeholder_);
  replyInputPlaceholder_->setFont(getDefaultFontWithSize(15));
  replyInputPlaceholder_->setTextColor(UIColor::colorWithRGB255(180, 180, 180));
  replyInputTextView_->addSubview(replyInputPlaceholder_);

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  submitButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  submitButton_->setTitle(std::string(kSubmitTitle), UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  submitButton_->setBackgroundColor(UIColor::colorWithRGB255(74, 163, 223));
  submitButton_->layer().setCornerRadius(4);
  submitButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto panel = weak.lock()) panel->submitButtonBepressed();
      },
      UIControlEventTouchUpInside);
  replyInputBar_->addSubview(submitButton_);

  // The picture panel under the text bar: album and camera, or the strip.
  replyImageBar_ = std::make_shared<UIView>(
      CGRectMake(0, bounds.size.height - kImagePanelHeight, W, kImagePanelHeight));
  replyImageBar_->setBackgroundColor(UIColor::clearColor());
  replyImageBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  const double titleLine = std::ceil(getDefaultFontWithSize(14)->lineHeight());
  // Makes a hidden button with its picture above its title. The tag is captured by value, as the
  // action runs long after this call has returned.
  auto panelButton = [&](long tag, double x, const char* image, const char* title) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTag(tag);
    button->setFrame(CGRectMake(x, 21, 40, titleLine + 45));
    button->setBackgroundColor(UIColor::clearColor());
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    // Both insets stretch the area in which the picture or title is centred. With a title line of
    // 17 the button is 62 high: the picture's area runs from -21 to 62, centring it at 20.5, and
    // the title's from 0 to 107, putting its line between 45 and 62. The left inset of -40 takes
    // back the width of a 40-point picture.
    button->setImageEdgeInsets(UIEdgeInsetsMake(-(4 + titleLine), 0, 0, 0));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -40, -45, 0));
    button->addTarget(
        [weak, tag](UIControl&, UIEvent*) {
          if (auto panel = weak.lock()) panel->toggleAddImagePressed(tag);
        },
        UIControlEventTouchUpInside);
    button->setHidden(true);
    replyImageBar_->addSubview(button);
    return button;
  };
  albumButton_ = panelButton(kAlbumButtonTag, 30, "reply_add_image_album.png", kAlbumTitle);
  cameraButton_ = panelButton(kCameraButtonTag, 110, "reply_add_image_canmera.png", kCameraTitle);
  imaeBarview_ = ChannelBarView::create(CGRectMake(0, 0, W, kImagePanelHeight), 2);
  imaeBarview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  imaeBarview_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  imaeBarview_->setInsetX(20);
  imaeBarview_->setInsetY(20);
  imaeBarview_->setOffsetX(10);
  imaeBarview_->setBtnWidth(60);
  imaeBarview_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(shared_from_this()));
  // The strip covers the same area as the album and camera buttons, so both start hidden and
  // resetInputComponentFrame picks which to show.
  imaeBarview_->setHidden(true);
  replyImageBar_->addSubview(imaeBarview_);

  maskControlView_->addSubview(replyInputBar_);
  maskControlView_->addSubview(replyImageBar_);
  root.addSubview(maskControlView_);
  // The add, submit and badge frames depend on the bar's height and are set here for the first
  // time; it needs all the views above to exist.
  resetInputComponentFrameWithScrollControl(false);
}

// Lays out the bar from the text's height, the mask's size and keyboardSize, then refreshes the
// badge. Calling it again with nothing changed gives the same frames, so any change of text,
// keyboard or pictures can end with it.
void ReplyInputPanel::resetInputComponentFrameWithScrollControl(bool scrollControl) {
  if (!maskControlView_) return;
  const CGSize mask = maskControlView_->bounds().size;
  UITextView& text = *replyInputTextView_;
  // Measured at the present width with unlimited height, so the result is the full height of the
  // text even when it exceeds what the bar can show.
  const double fitting =
      std::ceil(text.sizeThatFits(CGSizeMake(text.frame().size.width, std::numeric_limits<double>::max())).height);
  const double h = std::clamp(fitting, kInputTextMinHeight, kInputTextMaxHeight);
  const double barH = h + 8;
  // The bar's lower edge rests on the keyboard's top. With a mask 667 high, a keyboard of 216 and
  // a text height of 36, the bar is 44 high and starts at 667 - 44 - 216 = 407.
  replyInputBar_->setFrame(CGRectMake(0, mask.height - barH - keyboardSize.height, mask.width, barH));
  const CGRect tf = text.frame();
  text.setFrame(CGRectMake(replyInputSize(53, 46), (barH - h) / 2, tf.size.width, h));
  // Scrolling needs both the caller's consent and a text taller than the maximum; passing false
  // turns it off whatever the length.
  text.setScrollEnabled(scrollControl && fitting > kInputTextMaxHeight);
  submitButton_->setFrame(CGRectMake(mask.width - replyInputSize(60, 55), (barH - 25) / 2, 45, 25));
  const double buttonY = (barH - 28) / 2;
  addImageButton_->setFrame(CGRectMake(replyInputSize(15, 10), buttonY, 28, 28));
  countBadge_->setFrame(CGRectMake(replyInputSize(32, 27), buttonY - 2, 16, 16));
  const size_t pictures = replyAssetURLs_.size() + arrOldSelectedLitUrl.size();
  countBadge_->setText(pictures == 0 ? "" : std::to_string(pictures));
  countBadge_->setHidden(pictures == 0);
}

// Changing the text in code does not trigger textViewDidChange, so the placeholder is switched
// here. showReplyInputView overwrites the text with the draft, so a text set before it is lost.
void ReplyInputPanel::resetAtToInfoWithContent(const std::string& text) {
  if (!replyInputTextView_) return;
  replyInputTextView_->setText(text);
  replyInputPlaceholder_->setHidden(!text.empty());
}

void ReplyInputPanel::showReplyInputView() {
  if (!maskControlView_) return;
  inputShown_ = true;
  maskControlView_->setHidden(false);
  // Views added to the root since the build would otherwise cover the input.
  if (UIView* root = maskControlView_->superview()) root->bringSubviewToFront(maskControlView_.get());
  // Must come before the text view takes focus: keyboardWillShow skips its work while the alpha is
  // not 1, and the bar would stay behind the keyboard.
  maskControlView_->setAlpha(1);
  replyInputTextView_->setEditable(true);
  replyInputTextView_->setText(currentReplyString_);
  replyInputPlaceholder_->setHidden(!currentReplyString_.empty());
  const ReplyInputTarget answering = target();
  // An edit replaces the draft just filled in with the reply's own text, drops pictures picked
  // earlier and reloads the kept ones from the reply.
  if (answering.editing && answering.editedReply) {
    replyInputPlaceholder_->setHidden(true);
    replyInputTextView_->setText(answering.editedReply->replyContent);
    replyAssetURLs_.clear();
    resetOldSelectUrls();
  }
  // Runs after the edit branch, so the strip and badge show the lists as they now stand.
  setSelectedImgBarView(replyAssetURLs_);
  replyInputTextView_->becomeFirstResponder();
  resetInputComponentFrameWithScrollControl(false);
}

void ReplyInputPanel::dismissReplyInputView() {
  if (replyInputTextView_) {
    // The text becomes the next opening's draft. With the input not shown there is nothing to
    // keep, and the draft becomes empty.
    currentReplyString_ = inputShown_ ? replyInputTextView_->text() : std::string();
    replyInputTextView_->resignFirstResponder();
    replyInputPlaceholder_->setHidden(true);
    replyInputTextView_->setEditable(false);
  }
  // Also clears needImagePanel, so the next opening does not take a hiding keyboard for a switch
  // to the picture panel.
  dismissImageSelectBar();
  if (imaeBarview_) imaeBarview_->setHidden(true);
  inputShown_ = false;
  // Zeroed before the layout below, which puts the bar back at the bottom of the mask for the next
  // opening.
  keyboardSize = CGSizeMake(0, 0);
  if (maskControlView_) {
    resetInputComponentFrameWithScrollControl(false);
    maskControlView_->setAlpha(0);
    maskControlView_->setHidden(true);
  }
  if (auto host = host_.lock()) host->replyInputDidDismiss();
}

void ReplyInputPanel::textViewDidChange(UITextView& textView) {
  replyInputPlaceholder_->setHidden(!textView.text().empty());
  resetInputComponentFrameWithScrollControl(true);
}

void ReplyInputPanel::submitButtonBepressed() {
  const std::string text = Strings::trimWhitespaceAndNewlines(replyInputTextView_->text());
  // Pictures alone are enough to submit; a text of nothing but spaces and line breaks counts as
  // empty.
  if (text.empty() && replyAssetURLs_.empty() && arrOldSelectedImgUrl.empty()) return;
  const ReplyInputTarget answering = target();
  if (answering.editing) {
    // The lists are copied on the main thread, because the strip can change them while the data is
    // being read. The kept pictures go out by their full addresses, not the thumbnail ones.
    const std::vector<std::string> kept = arrOldSelectedImgUrl;
    std::vector<std::string> picked = replyAssetURLs_;
    std::weak_ptr<ReplyInputPanel> weak = shared_from_this();
    const std::string replyId = answering.replyId;
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::High),
        [picked]() mutable { return TopicImages::uploadDataWithAssetURLs(picked); },
        [weak, text, replyId, kept](auto data) {
          // If the panel is released while the pictures are being read, the result is dropped and
          // the host hears nothing.
          auto panel = weak.lock();
          if (!panel) return;
          if (auto host = panel->host_.lock()) host->replyInputDidSubmitEdit(text, replyId, data, kept);
        });
    // The edit path leaves the input on screen; only a new reply is dismissed here.
    return;
  }
  // Dismissal itself leaves the picked list alone, so replyInforWithWords can still read it; the
  // text is already in a local copy.
  dismissReplyInputView();
  replyInforWithWords(text);
}

void ReplyInputPanel::replyInforWithWords(const std::string& text) {
  // The pictures picked here are read off the main thread, then sent with the text.
  std::vector<std::string> picked = replyAssetURLs_;
  std::weak_ptr<ReplyInputPanel> weak = shared_from_this();
  // Fixed before the background work starts, so the answer goes to the reply chosen at submission
  // even if the host's target changes meanwhile.
  const std::string replyId = target().replyId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [picked]() mutable { return TopicImages::uploadDataWithAssetURLs(picked); },
      [weak, text, replyId](auto data) {
        auto panel = weak.lock();
        if (!panel) return;
        if (auto host = panel->host_.lock()) host->replyInputDidSubmit(text, replyId, data);
      });
}

// --- The keyboard ---

void ReplyInputPanel::addKeyBoardHeightObserver() {
  // A second call while registered is ignored; otherwise each notification would be handled twice.
  if (!keyboardObservers_.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<ReplyInputPanel> weak = shared_from_this();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto panel = weak.lock()) panel->keyboardWillShow(note);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto panel = weak.lock()) panel->keyboardWillHide(note);
                                                         }));
}

void ReplyInputPanel::removeKeyBoardHeightObserver() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  // Emptying the list makes repeated removal harmless and lets addKeyBoardHeightObserver register
  // again.
  keyboardObservers_.clear();
}

void ReplyInputPanel::keyboardWillShow(const NSNotification& note) {
  // Keyboard notifications are sent for any text field in the app, so they count only while this
  // input is visible.
  if (!maskControlView_ || maskControlView_->alpha() != 1) return;
  keyboardSize = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size;
  // The animation block runs at once and may use the panel directly, while the completion runs
  // later and has to check that it still exists. The album and camera buttons go only then, once
  // the keyboard has covered them.
  UIView::animateWithDuration(0.35, [this] { resetInputComponentFrameWithScrollControl(false); },
                              [weak = std::weak_ptr<ReplyInputPanel>(shared_from_this())](bool) {
                                if (auto panel = weak.lock()) panel->dismissImageSelectBar();
                              });
}

void ReplyInputPanel::keyboardWillHide(const NSNotification&) {
  keyboardSize = CGSizeMake(0, 0);
  // A keyboard hidden by the user closes the whole input; one hidden to make room for the picture
  // panel must not, and needImagePanel tells the two apart.
  if (inputShown_ && !needImagePanel) dismissReplyInputView();
}

void ReplyInputPanel::toggleAddImagePressed(long tag) {
  if (tag == kAddImageButtonTag) {
    // Set before showAddImgReplyView gives up the focus, since the resulting hide notification
    // would otherwise dismiss the input.
    needImagePanel = true;
    showAddImgReplyView();
  } else if (tag == kAlbumButtonTag) {
    selectPhotos(1);
  } else if (tag == kCameraButtonTag) {
    showCanmeraView();
  }
}

void ReplyInputPanel::showAddImgReplyView() {
  if (!replyInputTextView_) return;
  replyInputTextView_->resignFirstResponder();
  keyboardSize = CGSizeMake(0, 0);
  if (target().editing) replyAssetURLs_.clear();
  setSelectedImgBarView(replyAssetURLs_);
  // Moves the bar from the keyboard's top to the picture panel's top and chooses what the panel
  // shows.
  UIView::animateWithDuration(0.2, [this] { resetInputComponentFrame(); });
}

void ReplyInputPanel::resetInputComponentFrame() {
  CGRect bar = replyInputBar_->frame();
  // The bar sits directly on the picture panel: with the panel's top at 567 and a bar of 44, it
  // starts at 523.
  bar.origin.y = replyImageBar_->frame().origin.y - bar.size.height;
  replyInputBar_->setFrame(bar);
  // With at least one picture the strip is shown; with none, the album and camera buttons take its
  // place.
  if (replyAssetURLs_.size() + arrOldSelectedLitUrl.size() > 0) {
    imaeBarview_->setHidden(false);
  } else {
    imaeBarview_->setHidden(true);
    showImageSelectBar();
  }
}

void ReplyInputPanel::showImageSelectBar() {
  replyImageBar_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  albumButton_->setHidden(false);
  // A device without a camera, such as the simulator, is offered the album only.
  cameraButton_->setHidden(!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
  replyAssetURLs_.clear();
}

// Leaves the strip as it is; dismissReplyInputView hides that separately.
void ReplyInputPanel::dismissImageSelectBar() {
  if (!replyImageBar_) return;
  albumButton_->setHidden(true);
  cameraButton_->setHidden(true);
  replyImageBar_->setBackgroundColor(UIColor::clearColor());
  needImagePanel = false;
}

// The one place where the picked list, the badge and the strip are brought into line, so changes
// to the pictures should end here. Strip positions are kept pictures first, then picked ones, then
// the add tile; didChangeChannel and imagePreviewDidDeleteWithIndex rely on that order.
void ReplyInputPanel::setSelectedImgBarView(const std::vector<std::string>& picked) {
  if (!imaeBarview_) return;
  // Some callers pass replyAssetURLs_ itself; assigning a vector to itself leaves it unchanged.
  replyAssetURLs_ = picked;
  const size_t n = replyAssetURLs_.size() + arrOldSelectedLitUrl.size();
  // This only reveals the strip; hiding it is left to resetInputComponentFrame and
  // dismissReplyInputView.
  if (n > 0) imaeBarview_->setHidden(false);
  countBadge_->setText(n > 0 ? std::to_string(n) : "");
  countBadge_->setHidden(n == 0);
  std::vector<ChannelBarItem> items;
  for (const auto& lit : arrOldSelectedLitUrl) items.emplace_back(lit);
  // An asset gone from the album drops out of the picked list here.
  for (auto& thumbnail : TopicImages::thumbnailsWithAssetURLs(replyAssetURLs_)) items.emplace_back(thumbnail);
  // The add tile appears only below the limit. With a limit of 9, two kept and three picked
  // pictures fill positions 0 to 4 and the tile takes 5; nine pictures leave no tile.
  if (static_cast<int64_t>(items.size()) < replyImageLimit())
    items.emplace_back(UIImage::imageNamed("discuss_item_add.png"));
  imaeBarview_->setItems(items);
}

void ReplyInputPanel::didChangeChannel(int64_t index, int64_t) {
  const auto n = static_cast<int64_t>(replyAssetURLs_.size() + arrOldSelectedLitUrl.size());
  // The position just after the last picture is the add tile, provided there is still room for
  // one.
  if (index == n && n < replyImageLimit()) {
    showActionSheetView();
    return;
  }
  if (index < 0 || index >= n) return;
  // The picture itself in the viewer, kept ones (web addresses) first.
  std::vector<std::string> shown = arrOldSelectedImgUrl;
  shown.insert(shown.end(), replyAssetURLs_.begin(), replyAssetURLs_.end());
  ImagePreviewRequest request;
  request.arrPreviewImg = std::move(shown);
  request.curIndex = index;
  // A single kept picture switches the type for the whole list, since its web address then stands
  // beside the picked asset addresses.
  request.imageUrlType = arrOldSelectedImgUrl.empty() ? 2 : 7;
  request.deleteHidden = false;
  request.delegate = std::static_pointer_cast<ImagePreviewViewControllerDelegate>(shared_from_this());
  auto viewer = ScreenMakers::make(request);
  auto host = host_.lock();
  UIViewController* screen = host ? host->replyInputScreen() : nullptr;
  if (!viewer || !screen) return;
  viewer->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = screen->navigationController()) nav->pushViewController(viewer, true);
}

void ReplyInputPanel::imagePreviewDidDeleteWithIndex(int64_t index) {
  const auto kept = static_cast<int64_t>(arrOldSelectedLitUrl.size());
  const auto picked = static_cast<int64_t>(replyAssetURLs_.size());
  // The index counts over both lists in strip order. With two kept and three picked, 1 removes the
  // second kept picture, 3 removes the picked one at 3 - 2 = 1, and 5 is refused.
  if (index < 0 || index >= kept + picked) return;
  std::vector<std::string> left = replyAssetURLs_;
  if (index < kept)
    removeOldSelectUrlWithIndex(static_cast<size_t>(index));
  else
    left.erase(left.begin() + (index - kept));
  setSelectedImgBarView(left);
}

void ReplyInputPanel::showActionSheetView() {
  std::vector<std::string> buttons;
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera))
    buttons.emplace_back(kCameraTitle);
  buttons.emplace_back(kFromAlbumTitle);
  // Held in a member so that clickedButtonAtIndex can tell this sheet from any other that reports
  // to the panel.
  imageSheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(shared_from_this()),
                                      std::string(kCancelTitle), std::nullopt, buttons);
  if (UIView* root = maskControlView_->superview()) imageSheet_->showInView(root);
}

void ReplyInputPanel::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  if (&sheet != imageSheet_.get()) return;
  // The same availability test as when the sheet was built decides what its first button means:
  // the camera where there is one, otherwise the album.
  const bool camera = UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  if (camera && buttonIndex == sheet.firstOtherButtonIndex()) showCanmeraView();
  else selectPhotos(1);
}

void ReplyInputPanel::showCanmeraView() {
  std::weak_ptr<ReplyInputPanel> weak = shared_from_this();
  // Permission is settled before the camera picker is made: a first request waits for the user's
  // answer, a denial shows an alert, and a restricted device does nothing.
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusAuthorized: selectPhotos(0); break;
    case AVAuthorizationStatusNotDetermined:
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [weak](bool granted) {
        if (!granted) return;
        // The system may answer on any queue, while the picker has to be made and presented on the
        // main one.
        DispatchQueue::main().async([weak] {
          if (auto panel = weak.lock()) panel->selectPhotos(0);
        });
      });
      break;
    case AVAuthorizationStatusDenied: showAllowVideoAlert(); break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void ReplyInputPanel::showAllowVideoAlert() {
  cameraAlert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(), {}, std::string(kCameraAlertButton));
  cameraAlert_->setTag(kCameraAlertTag);
  cameraAlert_->show();
}

// Source 1 opens the album picker; any other value opens the camera.
void ReplyInputPanel::selectPhotos(int source) {
  if (source == 1) {
    btnAddImagePressed();
    return;
  }
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  picker->setAllowsEditing(false);
  picker->setDelegate(std::weak_ptr<UIImagePickerControllerDelegate>(
      std::static_pointer_cast<UIImagePickerControllerDelegate>(shared_from_this())));
  present(picker);
}

void ReplyInputPanel::btnAddImagePressed() {
  std::vector<AssetPickerEntry> selected;
  // The current picks are handed over as already selected, because the picker's result replaces
  // the list instead of adding to it.
  for (const auto& url : replyAssetURLs_) selected.push_back(AssetPickerEntry::ofURL(url));
  auto picker = AssetPickerController::create(selected);
  // Kept pictures use up part of the limit: with a limit of 3 and one kept, two can be picked.
  picker->setMaximumNumberOfSelection(replyImageLimit() - static_cast<long>(arrOldSelectedLitUrl.size()));
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  picker->setDelegate(std::static_pointer_cast<AssetPickerControllerDelegate>(shared_from_this()));
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    // Turns away only videos shorter than five seconds; photos and entries without an asset pass.
    return !asset || asset->type() != ALAssetTypeVideo || asset->duration() >= 5;
  });
  present(picker);
}

void ReplyInputPanel::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  std::vector<std::string> picked;
  for (const auto& entry : result) {
    if (static_cast<int64_t>(picked.size()) >= replyImageLimit()) break;
    // An entry may carry an asset or just an address. A bare address counts only if it starts with
    // "assets-" in any letter case; others are skipped.
    if (entry.asset) picked.push_back(entry.asset->assetURL());
    else if (Strings::hasPrefix(Strings::lowercase(entry.url), "assets-")) picked.push_back(entry.url);
  }
  setSelectedImgBarView(picked);
}

void ReplyInputPanel::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const UIImagePickerMediaInfo& info) {
  const UIImagePtr image = info.originalImage;
  if (image && picker.sourceType() == UIImagePickerControllerSourceTypeCamera) {
    std::weak_ptr<ReplyInputPanel> weak = shared_from_this();
    auto library = std::make_shared<ALAssetsLibrary>();
    library->writeImageToSavedPhotosAlbum(
        image, static_cast<ALAssetOrientation>(image->imageOrientation()),
        [library, weak, image](const std::string& assetURL, const std::optional<NSError>& error) {
          // An album that cannot keep the shot still lets it be sent this run.
          const std::string address = error || assetURL.empty() ? TopicImages::keepTakenPicture(image) : assetURL;
          // The list belongs to the main thread, so the new address is added there, to the list as
          // it stands by then and not as it was when the shot was taken.
          DispatchQueue::main().async([weak, address] {
            auto panel = weak.lock();
            if (!panel) return;
            std::vector<std::string> picked = panel->replyAssetURLs_;
            if (!address.empty()) picked.push_back(address);
            panel->setSelectedImgBarView(picked);
          });
        });
  }
  // The camera closes at once without waiting for the album write; the picture joins the strip
  // when that is done.
  picker.dismissViewControllerAnimated(true);
}

// --- The kept pictures of an edited reply ---

void ReplyInputPanel::resetOldSelectUrls() {
  // Cleared before the checks, so a reply without a picture list leaves no kept pictures from an
  // earlier edit.
  arrOldSelectedImgUrl.clear();
  arrOldSelectedLitUrl.clear();
  const auto edited = target().editedReply;
  if (!edited || !edited->arrReplyImageList || !edited->arrReplyImageList->is_array()) return;
  for (const Json& entry : *edited->arrReplyImageList)
    addOldSelectUrlWithImgUrl(replyInputEntryText(entry, "imgUrl"), replyInputEntryText(entry, "litimg"));
}

void ReplyInputPanel::addOldSelectUrlWithImgUrl(const std::string& imgUrl, const std::string& litUrl) {
  // Both lists take every entry (an absent address as an empty text), so that
  // they stay parallel; an entry with neither is no picture.
  if (imgUrl.empty() && litUrl.empty()) return;
  arrOldSelectedImgUrl.push_back(imgUrl);
  // Without a thumbnail address the full picture stands in, so the strip has something to load. An
  // entry with only "imgUrl" therefore puts the same address in both lists.
  arrOldSelectedLitUrl.push_back(litUrl.empty() ? imgUrl : litUrl);
}

// Removes the same position from both lists, as they must stay parallel; an index past the end
// changes nothing.
void ReplyInputPanel::removeOldSelectUrlWithIndex(size_t index) {
  if (index < arrOldSelectedImgUrl.size()) arrOldSelectedImgUrl.erase(arrOldSelectedImgUrl.begin() + index);
  if (index < arrOldSelectedLitUrl.size()) arrOldSelectedLitUrl.erase(arrOldSelectedLitUrl.begin() + index);
}

void ReplyInputPanel::removeAllSelectedImageUrl() {
  replyAssetURLs_.clear();
  arrOldSelectedImgUrl.clear();
  arrOldSelectedLitUrl.clear();
  // The kept lists must be empty by now, because this call counts them for the badge and the
  // strip.
  if (imaeBarview_) setSelectedImgBarView({});
  // Needed on its own because setSelectedImgBarView returns early, without touching the badge,
  // when there is no strip.
  if (countBadge_) {
    countBadge_->setText("");
    countBadge_->setHidden(true);
  }
}
