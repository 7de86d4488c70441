/*
 * Runs one reply from typing to sending: opening the panel restores the group's saved draft, the
 * text and photo list are edited in place, and a submission goes through a worker before its
 * outcome is announced to the app and the page. `images_` is the single list behind the strip, the
 * badge and the upload. Layout comes from two values, `keyboardHeight_` and `needImagePanel_`,
 * which one method turns into frames, so callers set them first and then ask for a new layout.
 * `createReplyComponent` has to run before the rest has an effect, since the other entry points
 * return early or rely on its views.
 */
#include "app/webapp/screens/group/WebAppReplyPanel.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/composer/TopicComposerParts.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kWebAppPanelSubmitWidth = 45;
constexpr double kWebAppPanelSubmitHeight = 25;
constexpr double kWebAppPanelAddSize = 28;
// With the strip's 20 point insets above and below, a tile fills the bar exactly: 20 + 60 + 20 =
// 100, the value of `kImageBarHeight`.
constexpr double kWebAppPanelTile = 60;

double webAppPanelSide() { return Device::isIphone6OrLater() ? 15 : 10; }
// Leaves room for the side margin and the 28 point add button: 15 + 28 + a gap of 10 gives 53, and
// 10 + 28 + a gap of 8 gives 46.
double webAppPanelTextLeft() { return Device::isIphone6OrLater() ? 53 : 46; }
// Distance from the row's right edge to the left side of the submit button, not a margin. Less the
// button's 45 points it leaves 15 or 10, the same as `webAppPanelSide`.
double webAppPanelSubmitRight() { return Device::isIphone6OrLater() ? 60 : 55; }
double webAppPanelFontSize() { return Device::isIphone6OrLater() ? 17 : 16; }
bool webAppPanelHasCamera() {
  return UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
}

UIColor webAppPanelBlue() { return UIColor::colorWithRed(0, 0.6, 1, 1); }

// The group store holding the unsent replies, its tables made.
std::unique_ptr<GroupSqlite> webAppPanelStore() {
  auto store = std::make_unique<GroupSqlite>();
  store->createGroupSqlite();
  store->createGroupTables();
  return store;
}

}  // namespace

std::shared_ptr<WebAppReplyPanel> WebAppReplyPanel::create(const std::shared_ptr<WebAppViewController>& host) {
  // `weak_from_this` and `shared_from_this` need an object already owned by a `shared_ptr`, so
  // instances come from here and the views are built later, outside the constructor.
  return std::make_shared<WebAppReplyPanel>(Passkey{}, host);
}

// The host is held weakly, so the panel doesn't prolong its life. Methods that need it lock it
// first and do nothing once it is gone.
WebAppReplyPanel::WebAppReplyPanel(Passkey, std::weak_ptr<WebAppViewController> host) : host_(std::move(host)) {}

WebAppReplyPanel::~WebAppReplyPanel() = default;

double WebAppReplyPanel::textAreaHeight(double fitting) {
  // Below 36 the area keeps its one-line look, above 85 the text scrolls instead: a fitting height
  // of 20 gives 36, 60 stays 60, and 120 gives 85.
  return std::clamp(fitting, kTextAreaMinHeight, kTextAreaMaxHeight);
}

void WebAppReplyPanel::createReplyComponent() {
  auto host = host_.lock();
  // An existing cover means the panel is already built; a second call must not stack another one
  // over the view.
  if (!host || maskControlView_) return;
  const CGRect bounds = host->view()->bounds();
  const double width = bounds.size.width;
  // The button actions capture this weak pointer. The panel owns the buttons, so a strong capture
  // would form a cycle and neither would be freed.
  std::weak_ptr<WebAppReplyPanel> weak = weak_from_this();

  maskControlView_ = std::make_shared<UIControl>(bounds);
  maskControlView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Alpha doubles as the open flag: 0 is closed and exactly 1 is open, which is what the keyboard
  // handlers test.
  maskControlView_->setAlpha(0);
  maskControlView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto panel = weak.lock()) panel->dismissReplyInputView();
  }, UIControlEventTouchUpInside, this);

  // The row's height with an empty text area, 36 + 8 = 44. The controls are centred in it, so the
  // add button starts at (44 - 28) / 2 = 8 and the submit button at 9.5.
  const double rest = kTextAreaMinHeight + kRowPadding;
  replyInputBar_ = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - rest, width, rest));
  replyInputBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  replyInputBar_->setBackgroundColor(UIColor::colorWithWhite(0.9686, 1));
  replyInputBar_->layer().setBorderWidth(0.5);
  replyInputBar_->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
  maskControlView_->addSubview(replyInputBar_);

  addImageButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addImageButton_->setFrame(CGRectMake(webAppPanelSide(), (rest - kWebAppPanelAddSize) / 2, kWebAppPanelAddSize,
                                       kWebAppPanelAddSize));
  addImageButton_->setImage(UIImage::imageNamed("reply_add_image.png"), UIControlStateNormal);
  addImageButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto panel = weak.lock()) panel->showAddImgReplyView();
  }, UIControlEventTouchUpInside, this);
  replyInputBar_->addSubview(addImageButton_);

  // Sits on the add button's upper right corner: that button spans 15 to 43 or 10 to 38, so the
  // badge starts 11 points before its right edge in both cases. A radius of 8 on a 16 point square
  // makes it round.
  badge_ = std::make_shared<UILabel>(CGRectMake(Device::isIphone6OrLater() ? 32 : 27, 2, 16, 16));
  badge_->setBackgroundColor(UIColor::redColor());
  badge_->setTextColor(UIColor::whiteColor());
  badge_->setTextAlignment(NSTextAlignmentCenter);
  badge_->layer().setCornerRadius(8);
  badge_->setHidden(true);
  replyInputBar_->addSubview(badge_);

  const double textLeft = webAppPanelTextLeft();
  // The text area takes what lies between the add and submit buttons, less a gap of 8. On a 375
  // point wide view with the larger metrics, submit starts at 315 and the area is 315 - 8 - 53 =
  // 254 wide.
  const double submitLeft = width - webAppPanelSubmitRight();
  replyInputTextView_ = std::make_shared<LinkedTextView>(
      CGRectMake(textLeft, kRowPadding / 2, submitLeft - 8 - textLeft, kTextAreaMinHeight));
  replyInputTextView_->setBackgroundColor(UIColor::whiteColor());
  replyInputTextView_->layer().setCornerRadius(4);
  replyInputTextView_->layer().setBorderWidth(0.5);
  replyInputTextView_->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
  replyInputTextView_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  replyInputTextView_->setFont(getDefaultFontWithSize(webAppPanelFontSize()));
  replyInputTextView_->setScrollEnabled(false);
  // Stays read-only until `showReplyInputView` turns editing on; closing the panel turns it off
  // again.
  replyInputTextView_->setEditable(false);
  replyInputTextView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(shared_from_this()));
  replyInputBar_->addSubview(replyInputTextView_);

  replyInputPlaceholder_ = std::make_shared<UILabel>(CGRectMake(6, 0, submitLeft - 8 - textLeft - 12, kTextAreaMinHeight));
  replyInputPlaceholder_->setTextColor(UIColor::colorWithRed(0.78, 0.78, 0.80, 1));
  replyInputPlaceholder_->setFont(getDefaultFontWithSize(webAppPanelFontSize()));
  replyInputPlaceholder_->setHidden(true);
  replyInputTextView_->addSubview(replyInputPlaceholder_);

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  submitButton_->setFrame(CGRectMake(submitLeft, (rest - kWebAppPanelSubmitHeight) / 2, kWebAppPanelSubmitWidth,
                                     kWebAppPanelSubmitHeight));
  submitButton_->setTitle(kSubmitTitle, UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  submitButton_->setBackgroundColor(webAppPanelBlue());
  submitButton_->layer().setCornerRadius(3);
  submitButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  submitButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto panel = weak.lock()) panel->submitButtonBepressed();
  }, UIControlEventTouchUpInside, this);
  replyInputBar_->addSubview(submitButton_);

  // Starts just below the visible area; the layout method moves it up by its own height in image
  // mode.
  replyImageBar_ = std::make_shared<UIView>(CGRectMake(0, bounds.size.height, width, kImageBarHeight));
  replyImageBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // The album and camera buttons: the picture over its title.
  const double titleLine = std::ceil(getDefaultFontWithSize(14)->lineHeight());
  // UIButton places image and title side by side by default. The negative insets stack them: the
  // title is pulled left by the button's 40 point width and down below the picture, while the
  // picture is raised by the title line plus 4. A title line of 17 makes the button 62 tall with
  // an image top inset of -21.
  const auto sourceButton = [&](double x, const char* image, const char* title, void (WebAppReplyPanel::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 21, 40, titleLine + 45));
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setImageEdgeInsets(UIEdgeInsetsMake(-(4 + titleLine), 0, 0, 0));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -40, -45, 0));
    button->addTarget([weak, action](UIControl&, UIEvent*) {
      if (auto panel = weak.lock()) ((*panel).*action)();
    }, UIControlEventTouchUpInside, this);
    button->setHidden(true);
    replyImageBar_->addSubview(button);
    return button;
  };
  albumButton_ = sourceButton(30, kAlbumImage, kAlbumTitle, &WebAppReplyPanel::albumButtonPressed);
  cameraButton_ = sourceButton(110, kCameraImage, kCameraTitle, &WebAppReplyPanel::cameraButtonPressed);
  // Added after the two source buttons and as large as the bar, so it covers them whenever it is
  // visible. Showing the buttons therefore also requires this strip to be hidden.
  imaeBarview_ = ChannelBarView::create(CGRectMake(0, 0, width, kImageBarHeight), 2);
  imaeBarview_->setBtnWidth(kWebAppPanelTile);
  imaeBarview_->setInsetX(20);
  imaeBarview_->setInsetY(20);
  imaeBarview_->setOffsetX(10);
  imaeBarview_->setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957, 1));
  imaeBarview_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(shared_from_this()));
  imaeBarview_->setHidden(true);
  replyImageBar_->addSubview(imaeBarview_);
  maskControlView_->addSubview(replyImageBar_);

  host->view()->addSubview(maskControlView_);
}

bool WebAppReplyPanel::textFieldShouldBeginEditing(UITextField& field) {
  // With the text area already being edited, opening again would reset the reply level to the
  // topic and reload the saved draft over the typed text.
  if (replyInputTextView_ && !replyInputTextView_->isFirstResponder() && field.isUserInteractionEnabled())
    triggerReplyEvent();
  return false;
}

void WebAppReplyPanel::triggerReplyEvent() {
  auto host = host_.lock();
  if (!host || !maskControlView_) return;
  // Level 0 addresses the topic itself, so the old target id is cleared with it. Both come before
  // the panel is shown, because the photo strip reads the level to decide how many photos fit.
  WebAppReplyBar::of(*host).setReplyLevel(0);
  host->replyID.clear();
  replyInputPlaceholder_->setText(stringWithFormat(WebAppReplyBar::kReplyFormat, WebAppReplyBar::kTopicWord));
  // Shown first and hidden again by the draft restore if there is saved text, so the order of this
  // line and the next call matters.
  replyInputPlaceholder_->setHidden(false);
  showReplyInputView();
}

void WebAppReplyPanel::showReplyInputView() {
  auto host = host_.lock();
  if (!host || !maskControlView_) return;
  host->view()->bringSubviewToFront(maskControlView_.get());
  // Set before the text area takes focus: the keyboard notification that follows is ignored unless
  // alpha is 1.
  maskControlView_->setAlpha(1);
  // Drafts are stored per group, so without a group id the text area is left as it is.
  if (!host->groupID.empty()) {
    if (auto cache = webAppPanelStore()->getInputRecordWithGroupId(host->groupID); cache && cache->is_object() && !cache->empty())
      resetAtToInfoWithContent(DictionaryValues::text(*cache, "content"));
  }
  replyInputTextView_->setEditable(true);
  replyInputTextView_->becomeFirstResponder();
  // Rebuilds the strip from `images_`, because photos chosen earlier outlive a closed panel.
  setSelectedImgBarView(images_);
  CGRect add = addImageButton_->frame();
  add.origin.x = webAppPanelSide();
  addImageButton_->setFrame(add);
  CGRect badge = badge_->frame();
  badge.origin.x = Device::isIphone6OrLater() ? 32 : 27;
  badge_->setFrame(badge);
  CGRect area = replyInputTextView_->frame();
  // Moves the left edge while the right edge stays put. An area at x 60 and 247 wide becomes 254
  // wide at x 53, ending at 307 both times.
  area.size.width += area.origin.x - webAppPanelTextLeft();
  area.origin.x = webAppPanelTextLeft();
  replyInputTextView_->setFrame(area);
  resetInputComponentFrameWithScrollControl(false);
}

void WebAppReplyPanel::resetAtToInfoWithContent(const std::string& content) {
  auto host = host_.lock();
  if (!host || !replyInputTextView_) return;
  replyInputTextView_->setText(content);
  // Empty content leaves the placeholder as the caller set it; it is only ever hidden here, not
  // brought back.
  if (!content.empty()) replyInputPlaceholder_->setHidden(true);
  setLinkStringAttributes();
  if (auto* field = WebAppReplyBar::of(*host).defaultTextField())
    field->setPlaceholder(content.empty() ? stringWithFormat(WebAppReplyBar::kReplyFormat, WebAppReplyBar::kTopicWord)
                                          : content);
}

void WebAppReplyPanel::setLinkStringAttributes() {
  if (!replyInputTextView_) return;
  // Restyling the text can move the caret, so the selection is taken before and put back after.
  // Without that, typing in the middle of a text could jump.
  const NSRange selection = replyInputTextView_->selectedRange();
  TopicComposerParts::applyMentionLinks(*replyInputTextView_, false, webAppPanelFontSize());
  replyInputTextView_->setSelectedRange(selection);
}

void WebAppReplyPanel::showAddImgReplyView() {
  if (!replyInputTextView_) return;
  // Must be set before the keyboard is sent away: `keyboardWillHide` closes the whole panel when
  // this flag is false.
  needImagePanel_ = true;
  replyInputTextView_->resignFirstResponder();
  // Zeroed here as well as in the notification handler, so the layout below doesn't depend on when
  // that notification arrives.
  keyboardHeight_ = 0;
  setSelectedImgBarView(images_);
  UIView::animateWithDuration(kImagePartSeconds, [weak = weak_from_this()] {
    if (auto panel = weak.lock()) panel->resetInputComponentFrameWithScrollControl(false);
  });
  // Tested after the strip was rebuilt, since that call can shorten `images_` when photos drop out
  // of the thumbnail list. Both source buttons then appear instead of an empty strip.
  if (images_.empty()) {
    imaeBarview_->setHidden(true);
    showImageSelectBar();
  } else {
    imaeBarview_->setHidden(false);
  }
}

void WebAppReplyPanel::showImageSelectBar() {
  if (!replyImageBar_) return;
  replyImageBar_->setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957, 1));
  albumButton_->setHidden(false);
  cameraButton_->setHidden(!webAppPanelHasCamera());
}

void WebAppReplyPanel::dismissImageSelectBar() {
  if (!replyImageBar_) return;
  albumButton_->setHidden(true);
  cameraButton_->setHidden(true);
  replyImageBar_->setBackgroundColor(UIColor::clearColor());
  // Ends image mode, but the frames only change at the next layout call. Callers that need the
  // strip gone at once must lay out afterwards.
  needImagePanel_ = false;
}

void WebAppReplyPanel::keyboardWillShow(const NSNotification& note) {
  // Keyboards raised for other fields while the panel is closed are ignored.
  if (!maskControlView_ || maskControlView_->alpha() != 1) return;
  // A positive height outranks image mode in the layout, so the row follows the keyboard even
  // though `needImagePanel_` may stay true until the animation ends.
  keyboardHeight_ = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
  std::weak_ptr<WebAppReplyPanel> weak = weak_from_this();
  UIView::animateWithDuration(
      kKeyboardFollowSeconds,
      [weak] {
        if (auto panel = weak.lock()) panel->resetInputComponentFrameWithScrollControl(false);
      },
      [weak](bool) {
        // The keyboard covers the image part: image mode ends with the rise, unless
        // the user has gone back to the photos meanwhile.
        auto panel = weak.lock();
        if (panel && panel->keyboardHeight_ > 0) panel->dismissImageSelectBar();
      });
}

void WebAppReplyPanel::keyboardWillHide(const NSNotification&) {
  if (!maskControlView_ || maskControlView_->alpha() != 1) return;
  keyboardHeight_ = 0;
  // Losing the keyboard normally means leaving the panel. The two exceptions are switching to the
  // photos, and a close already under way whose own `resignFirstResponder` led here.
  if (!needImagePanel_ && !dismissing_) dismissReplyInputView();
}

void WebAppReplyPanel::dismissReplyInputView() {
  auto host = host_.lock();
  if (!host || !maskControlView_ || dismissing_) return;
  // Guards against re-entry: giving up focus below can bring `keyboardWillHide`, which would
  // otherwise start a second close.
  dismissing_ = true;
  // Read before the area is emptied at the end; it feeds both the saved draft and the bar's hint.
  const std::string text = replyInputTextView_->text();
  if (!host->groupID.empty()) {
    auto store = webAppPanelStore();
    // Old records go first so that the group keeps one draft, the latest. An empty text is stored
    // too, which replaces an earlier draft with nothing.
    store->deleteAllInputRecordWithGroupId(host->groupID);
    store->saveInputInfoWithGroupId(host->groupID, Json{{"content", text}, {"atToInfo", ""}});
  }
  if (auto* field = WebAppReplyBar::of(*host).defaultTextField())
    field->setPlaceholder(text.empty() ? stringWithFormat(WebAppReplyBar::kReplyFormat, WebAppReplyBar::kTopicWord) : text);
  replyInputPlaceholder_->setHidden(true);
  replyInputTextView_->setEditable(false);
  replyInputTextView_->resignFirstResponder();
  // Clears `needImagePanel_`, and with the zero keyboard height the layout below returns the row
  // and the strip to their resting places. `images_` is not touched, so chosen photos remain for
  // the next opening.
  dismissImageSelectBar();
  imaeBarview_->setHidden(true);
  keyboardHeight_ = 0;
  resetInputComponentFrameWithScrollControl(false);
  maskControlView_->setAlpha(0);
  replyInputTextView_->setText("");
  dismissing_ = false;
}

// Places everything from the text's fitting height and the space taken at the bottom. Under a
// cover 600 high with one line of text, the row is 44 tall: a keyboard of 250 puts it at y 306,
// image mode at 456 with the strip at 500, and neither at 556.
void WebAppReplyPanel::resetInputComponentFrameWithScrollControl(bool scrollControl) {
  if (!replyInputBar_ || !maskControlView_) return;
  const double width = replyInputTextView_->frame().size.width;
  // The huge height leaves the measurement unconstrained, so only the current width decides how
  // the text wraps.
  const double fitting = replyInputTextView_->sizeThatFits(CGSizeMake(width, 100000)).height;
  const double text = textAreaHeight(fitting);
  const double row = text + kRowPadding;
  const CGRect cover = maskControlView_->bounds();
  // Keyboard and photo strip share the same space and are not added together; the keyboard wins
  // while it is up.
  const double bottom = keyboardHeight_ > 0 ? keyboardHeight_ : needImagePanel_ ? kImageBarHeight : 0;
  replyInputBar_->setFrame(CGRectMake(0, cover.size.height - row - bottom, cover.size.width, row));
  CGRect area = replyInputTextView_->frame();
  area.size.height = text;
  area.origin.y = (row - text) / 2;
  replyInputTextView_->setFrame(area);
  CGRect submit = submitButton_->frame();
  submit.origin.y = (row - kWebAppPanelSubmitHeight) / 2;
  submitButton_->setFrame(submit);
  CGRect add = addImageButton_->frame();
  add.origin.y = (row - kWebAppPanelAddSize) / 2;
  addImageButton_->setFrame(add);
  CGRect badge = badge_->frame();
  badge.origin.y = add.origin.y - 2;
  badge_->setFrame(badge);
  replyImageBar_->setFrame(CGRectMake(0, cover.size.height - (needImagePanel_ ? kImageBarHeight : 0), cover.size.width,
                                      kImageBarHeight));
  // While typing (`scrollControl` true) scrolling stays off until the area reaches 85, as it still
  // grows to fit. The other layout passes turn it on at any height.
  replyInputTextView_->setScrollEnabled(text >= kTextAreaMaxHeight || !scrollControl);
}

void WebAppReplyPanel::textViewDidChange(UITextView&) {
  // Styling comes before the layout because it sets the font, which the measured height depends
  // on.
  setLinkStringAttributes();
  replyInputPlaceholder_->setHidden(!replyInputTextView_->text().empty());
  resetInputComponentFrameWithScrollControl(true);
}

// Replaces the list only. The strip and badge keep showing the old photos until
// `setSelectedImgBarView` runs.
void WebAppReplyPanel::setCurrentReplyAssertUrlArray(std::vector<std::string> urls) { images_ = std::move(urls); }

void WebAppReplyPanel::setSelectedImgBarView(const std::vector<std::string>& urls) {
  auto host = host_.lock();
  if (!host || !imaeBarview_) return;
  const size_t n = urls.size();
  imaeBarview_->setHidden(n == 0);
  badge_->setHidden(n == 0);
  badge_->setText(n == 0 ? "" : stringWithFormat("%d", static_cast<int64_t>(n)));
  // A working copy, because building the thumbnails can change the list handed in.
  std::vector<std::string> addresses = urls;
  std::vector<ChannelBarItem> items;
  for (auto& image : TopicImages::thumbnailsWithAssetURLs(addresses)) items.emplace_back(image);
  // Keeps `images_` in step with the thumbnails when entries were dropped, since a tapped tile's
  // index is used directly as an index into it. A list other than the current one leaves `images_`
  // alone.
  if (addresses.size() != images_.size() && urls == images_) images_ = addresses;
  const int64_t limit = imageLimit(WebAppReplyBar::of(*host).replyLevel());
  // The add tile appears only while there is room: 4 photos on a topic reply give 5 tiles, 9 give
  // 9, and a reply to a reply loses the tile at 3.
  if (static_cast<int64_t>(items.size()) < limit) items.emplace_back(UIImage::imageNamed(kAddTileImage));
  tileCount_ = items.size();
  imaeBarview_->setItems(items);
}

void WebAppReplyPanel::didChangeChannel(int64_t index, int64_t) {
  auto host = host_.lock();
  if (!host || index < 0) return;
  const auto n = static_cast<int64_t>(images_.size());
  // The add tile sits right after the photos, so its index equals their count: with 4 photos,
  // indexes 0 to 3 open the preview and 4 opens the source choice. At the limit there is no such
  // tile and the index falls through to the range check.
  if (index == n && n < imageLimit(WebAppReplyBar::of(*host).replyLevel())) {
    showSourceSheet();
    return;
  }
  if (index >= n) return;
  ImagePreviewRequest request;
  request.arrPreviewImg = images_;
  request.curIndex = index;
  request.imageUrlType = 2;
  request.deleteHidden = false;
  request.delegate = std::static_pointer_cast<ImagePreviewViewControllerDelegate>(shared_from_this());
  if (auto preview = ScreenMakers::make(request)) host->customPushStyleShowViewController(preview, true);
}

void WebAppReplyPanel::imagePreviewDidDeleteWithIndex(int64_t index) {
  // The index comes from the preview screen, so it is checked against the present list before
  // erasing.
  if (index < 0 || index >= static_cast<int64_t>(images_.size())) return;
  images_.erase(images_.begin() + index);
  setSelectedImgBarView(images_);
  if (images_.empty() && imaeBarview_) {
    CGRect strip = imaeBarview_->frame();
    strip.size.height = kWebAppPanelTile + 2 * 20;
    imaeBarview_->setFrame(strip);
  }
}

void WebAppReplyPanel::showSourceSheet() {
  auto host = host_.lock();
  if (!host) return;
  std::vector<std::string> buttons;
  // The camera entry is left out where there is no camera, which shifts the album to the first
  // position; the click handler repeats the same test to read the index correctly.
  if (webAppPanelHasCamera()) buttons.emplace_back(PageMediaCommands::kTakePhotoTitle);
  buttons.emplace_back(PageMediaCommands::kAlbumTitle);
  sourceSheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(shared_from_this()),
                                       std::string(PageMediaCommands::kCancelTitle), std::nullopt, buttons);
  sourceSheet_->showInView(host->view());
}

void WebAppReplyPanel::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Answers only for the sheet this panel opened last.
  if (&sheet != sourceSheet_.get()) return;
  sourceSheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  // With a camera, the first other button is the camera and the next the album. Without one, every
  // button but cancel means the album.
  if (webAppPanelHasCamera() && buttonIndex == sheet.firstOtherButtonIndex()) cameraButtonPressed();
  else albumButtonPressed();
}

void WebAppReplyPanel::albumButtonPressed() {
  auto host = host_.lock();
  if (!host) return;
  auto picker = TopicComposerParts::albumPicker(
      images_, imageLimit(WebAppReplyBar::of(*host).replyLevel()),
      std::static_pointer_cast<AssetPickerControllerDelegate>(shared_from_this()));
  host->presentViewController(picker, true);
}

void WebAppReplyPanel::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  auto host = host_.lock();
  if (!host) return;
  // The picked result replaces the list instead of adding to it, unlike a camera shot, which is
  // appended. The reply level's limit is passed along with it.
  images_ = TopicComposerParts::pickedAssetURLs(result, static_cast<size_t>(imageLimit(WebAppReplyBar::of(*host).replyLevel())));
  setSelectedImgBarView(images_);
  // The source buttons give way to the strip once there are photos. If nothing was picked they
  // stay, so image mode still offers a choice.
  if (needImagePanel_ && !images_.empty()) {
    albumButton_->setHidden(true);
    cameraButton_->setHidden(true);
  }
}

void WebAppReplyPanel::cameraButtonPressed() {
  std::weak_ptr<WebAppReplyPanel> weak = weak_from_this();
  TopicComposerParts::withCameraPermission(
      [weak] {
        // Permission may be answered after the panel or its host has gone, so both are looked up
        // again. A live host here implies a live panel, which the delegate cast below relies on.
        auto panel = weak.lock();
        auto host = panel ? panel->host_.lock() : nullptr;
        if (!host) return;
        auto picker = std::make_shared<UIImagePickerController>();
        picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
        picker->setAllowsEditing(false);
        picker->setDelegate(std::weak_ptr<UIImagePickerControllerDelegate>(
            std::static_pointer_cast<UIImagePickerControllerDelegate>(panel)));
        host->presentViewController(picker, true);
      },
      [] { UIAlertView::create("", MediaAccess::cameraDeniedMessage(), {}, std::string(PageMediaCommands::kOkTitle))->show(); });
}

void WebAppReplyPanel::didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) {
  if (info.originalImage && picker.sourceType() == UIImagePickerControllerSourceTypeCamera) {
    // The shot joins the list through the callback, once it has an address; until then the strip
    // doesn't show it.
    TopicComposerParts::keepCameraShot(info.originalImage, [weak = weak_from_this()](const std::string& address) {
      if (auto panel = weak.lock()) panel->saveSuccToPhotoLib(address);
    });
  }
  // Closes the picker in every case, also when there was no original image to keep.
  picker.dismissViewControllerAnimated(true);
}

void WebAppReplyPanel::saveSuccToPhotoLib(const std::string& address) {
  // An empty address means there is nothing to attach, so the list and strip stay unchanged.
  if (address.empty()) return;
  images_.push_back(address);
  setSelectedImgBarView(images_);
  if (needImagePanel_) {
    albumButton_->setHidden(true);
    cameraButton_->setHidden(true);
  }
}

void WebAppReplyPanel::submitButtonBepressed() {
  auto host = host_.lock();
  if (!host || isPublishing_) return;
  // Taken before the panel closes, because closing empties the text area.
  const std::string text = replyInputTextView_->text();
  // Blank text alone is not sent, but blank text with at least one photo is.
  if (Strings::trimWhitespaceAndNewlines(text).empty() && images_.empty()) return;
  // One id per reply, not per attempt: it is cleared only after success, so a retry after a
  // failure carries the same id.
  if (host->replyUUID.empty()) host->replyUUID = Strings::uppercase(SecureRandom::uuidString());
  // In image mode there is no keyboard whose departure would close the panel, so it is closed
  // directly. Otherwise giving up focus leads there through `keyboardWillHide`.
  if (needImagePanel_) dismissReplyInputView();
  else replyInputTextView_->resignFirstResponder();
  submitReplyWords(text, host->replyID, true);
}

void WebAppReplyPanel::submitReplyWords(const std::string& text, const std::string& replyId,
                                        bool needJudgeSubReplyImageCount) {
  auto host = host_.lock();
  if (!host) return;
  WebAppReplyBar& bar = WebAppReplyBar::of(*host);
  const int64_t level = bar.replyLevel();
  // Topic replies skip this check. For a reply to a reply, 3 photos pass and 4 bring up the alert
  // with nothing sent; passing false for the last argument skips it too.
  if (needJudgeSubReplyImageCount && level != 0 && static_cast<int64_t>(images_.size()) > kSubReplyImageLimit) {
    // Checked before anything goes out: the user takes photos away and sends again.
    isPublishing_ = false;
    imageAlert_ = UIAlertView::create("", kTooManyImagesText, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                      std::string(kCancelTitle), {kEditImagesTitle});
    imageAlert_->show();
    return;
  }
  // Blocks a second submission until `finishSubmission` resets both this flag and the button.
  isPublishing_ = true;
  submitButton_->setEnabled(false);
  host->showMessage(kPublishingText);
  const std::string topicId = bar.topicInfor() ? bar.topicInfor()->ID : "";
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string uuid = host->replyUUID;
  // Turns the bar's image width from points into whole-scale pixels: a scale of 3 and a width of
  // 100 ask for 300.
  const int64_t width = static_cast<int64_t>(std::floor(UIScreen::mainScreen().scale())) * bar.imageWidth();
  // The worker gets copies of everything it uses, so editing the photos or switching the reply
  // target meanwhile doesn't alter what is being sent.
  std::vector<std::string> addresses = images_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [text, topicId, uid, replyId, uuid, width, addresses]() mutable {
        GroupAPI::Images data = TopicImages::uploadDataWithAssetURLs(addresses);
        return GroupAPI::submitReply(text, topicId, uid, replyId, uuid, data, width, "");
      },
      [weak = weak_from_this(), replyId, level, text](GroupAPI::Reply answer) {
        // `level` is the one from the time of sending. The bar's own level may have changed since,
        // for instance by opening the panel for the topic again.
        if (auto panel = weak.lock()) panel->finishSubmission(replyId, level, text, answer);
      });
}

void WebAppReplyPanel::finishSubmission(const std::string& replyId, int64_t level, const std::string& content,
                                        const std::optional<Json>& answer) {
  auto host = host_.lock();
  if (!host) return;
  host->dismissMessageWithNoAnimate();
  isPublishing_ = false;
  submitButton_->setEnabled(true);
  WebAppReplyBar& bar = WebAppReplyBar::of(*host);
  // Success means that `data` is an object. A missing answer or any other `data` counts as failure
  // and skips the block below, so the stored draft, the photos and the reply id survive for
  // another try.
  const Json* data = answer ? DictionaryValues::member(*answer, "data") : nullptr;
  if (data && data->is_object()) {
    // Closing the panel on submit stored the sent text as a draft; it is removed now so that it
    // doesn't return at the next opening.
    if (!host->groupID.empty()) webAppPanelStore()->deleteAllInputRecordWithGroupId(host->groupID);
    auto& center = NSNotificationCenter::defaultCenter();
    if (level != 0) {
      center.postNotificationName(kAddSubReplyFinished, nullptr, Json());
    } else {
      // Raises the count held in memory, so it is done before the notifications that tell
      // observers of the new reply.
      if (bar.topicInfor()) bar.topicInfor()->relplyCount += 1;
      // The real name is preferred, with the nickname used when it is empty.
      std::string name = BaseUserConfigInfo::getUserRealName();
      if (name.empty()) name = BaseUserConfigInfo::getUserNickName();
      Json last{{"creater_name", name},
                {"creater_id", BaseUserConfigInfo::getUserUID()},
                {"create_time", BaseApi::getSystemTimeStamp()},
                {"content", content},
                {"id", DictionaryValues::text(*data, "replyId")}};
      // Added only when the service returned someone addressed, so observers must expect the key
      // to be absent.
      if (const Json* at = DictionaryValues::member(*data, "atTo"); at && !at->empty()) last["atTo"] = *at;
      center.postNotificationName(kPraiseOrReplyFinished, nullptr,
                                  Json{{"isPraise", false}, {"isReply", true}, {"lastReplyInfo", last}});
      center.postNotificationName(kAddTopReplyFinished, nullptr, Json());
    }
    // Done on success only; clearing the id makes the next submission draw a new one.
    images_.clear();
    badge_->setHidden(true);
    host->replyUUID.clear();
  }
  // The service's reply as text: the raw text when the request layer kept it.
  std::string text;
  if (answer) text = answer->contains("jsonResult") ? DictionaryValues::text(*answer, "jsonResult") : jsonCompact(*answer);
  // The page hears about failures too. Without any answer, the text passed on to `jsonResultText`
  // is empty.
  host->postToPage(WebAppCommandTable::kTriggerReplyInput,
                   Json{{"topicId", bar.topicInfor() ? bar.topicInfor()->ID : ""},
                        {"replyID", replyId},
                        {"jsonResult", WebAppReplyBar::jsonResultText(Json{{"jsonResult", text}}, 1)}});
}

void WebAppReplyPanel::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Alerts other than the photo limit one are ignored.
  if (&alert != imageAlert_.get()) return;
  imageAlert_.reset();
  // Index 1 is the edit button, placed after cancel. Cancelling sends nothing and leaves the
  // photos chosen.
  if (buttonIndex != 1) return;
  // The panel was closed by the submit, so it is opened first, which brings the stored draft back,
  // and then switched to the photos. In the other order, taking focus would raise the keyboard
  // over the strip.
  showReplyInputView();
  showAddImgReplyView();
}
