/*
 * Lets the user complete the details of one picked item and sends it on to the upload screen. A
 * book goes there with its own file, whereas a song is first exported to an MP3 file in the caches
 * folder unless one is already there. goUpload makes that choice, and every successful path ends
 * in uploadItemWithRealPath, which builds a new item and replaces this form on the navigation
 * stack. A failed export shows an alert whose dismissal leaves the form.
 */
#include "app/cloud/screens/contribute/UploadItemInfoCon.h"

#include <filesystem>

#include "app/cloud/screens/contribute/ContributeChrome.h"
#include "app/cloud/screens/contribute/UploadCon.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/media/AVAssetExportSession.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

namespace upload_form_detail {

// Tops of the title, author, source and introduction rows: 40 points high with 10 between them,
// except for the introduction, which is 120 high.
constexpr CGFloat kRowTops[] = {35, 85, 135, 185};
constexpr CGFloat kBottomBar = 44;

std::string trimmed(const std::string& text) { return Strings::trimWhitespaceAndNewlines(text); }

}  // namespace upload_form_detail

std::shared_ptr<UploadItemInfoCon> UploadItemInfoCon::create(std::shared_ptr<ItemToUpload> item,
                                                             const std::string& webDomain, int32_t uploadItemType) {
  auto screen = std::make_shared<UploadItemInfoCon>();
  screen->item_ = std::move(item);
  screen->webDomain_ = webDomain;
  screen->uploadItemType_ = uploadItemType;
  return screen;
}

// The center keeps the keyboard blocks until they are removed by their tokens.
UploadItemInfoCon::~UploadItemInfoCon() {
  for (const auto& token : keyboardTokens_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::optional<std::string> UploadItemInfoCon::exportPathFor(const std::string& title) {
  // The song's own title names the file (a later contribution finds it again);
  // a title that is no single file name cannot be exported.
  const auto name = SafePath::component(title + ".mp3");
  // The bare title is checked as well as the full name, because the added suffix could make a
  // title that fails by itself look acceptable. A title such as "a/b" is no single file name and
  // gives no path.
  if (!name || !SafePath::component(title)) return std::nullopt;
  return AppHome::cachesPath() + "/" + *name;
}

void UploadItemInfoCon::viewDidLoad() {
  namespace d = upload_form_detail;
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(UIColor::whiteColor());
  const auto weak = weakSelf();
  const auto back = [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  };
  auto bar = ContributeChrome::addTitleBar(*this, item_->itemType == ItemToUpload::kBook ? kBookTitle : kAudioTitle, back);
  const CGFloat top = bar->frame().size.height, w = root.bounds().size.width, h = root.bounds().size.height;

  scroll_ = std::make_shared<UIScrollView>(CGRectMake(0, top, w, h - top - d::kBottomBar));
  auto banner = std::make_shared<UILabel>(CGRectMake(0, 0, w, 20));
  banner->setBackgroundColor(UIColor::colorWithRGB255(162, 172, 178));
  banner->setText(kBanner);
  banner->setFont(getDefaultFontWithSize(10));
  banner->setTextColor(UIColor::whiteColor());
  banner->setTextAlignment(NSTextAlignmentCenter);
  scroll_->addSubview(banner);
  // The order of these calls matters: addRow appends each text field to inputs_, so index 0 is the
  // title, 1 the author and 2 the source. The introduction is a text view and is kept apart.
  addRow(*scroll_, 0, uploadItemType_ == ItemToUpload::kAudio ? "名称" : "书名", true);
  addRow(*scroll_, 1, "作者", false);
  addRow(*scroll_, 2, "来源", false);
  addRow(*scroll_, 3, "简介", false);
  inputs_[0]->setText(item_->name);
  inputs_[1]->setText(item_->author);
  // The content ends with the introduction: 185 + 120 = 305 points. On a screen or beside a
  // keyboard that leaves less room, the form scrolls.
  scroll_->setContentSize(CGSizeMake(w, d::kRowTops[3] + 120));
  root.insertSubviewBelow(scroll_, bar.get());

  auto bottom = std::make_shared<UIImageView>(CGRectMake(0, h - d::kBottomBar, w, d::kBottomBar));
  bottom->setImage(UIImage::imageNamed("bottom_toolbar_bg.png"));
  // An image view ignores touches by default, which would leave both buttons dead.
  bottom->setUserInteractionEnabled(true);
  // Two buttons of 70 and a divider of 0.5 leave three equal gaps. At width 320 a gap is about
  // 59.8, so cancel starts at 59.8, the divider stands at 159.8 in the middle gap, and the upload
  // button runs from 190.2 to 260.2.
  const CGFloat gap = (w - 140.5) / 3;
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(gap, 2, 70, 40));
  cancel->setTitle(std::string("取消"), UIControlStateNormal);
  cancel->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  cancel->setTitleColor(ContributeChrome::blue(), UIControlStateHighlighted);
  cancel->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancel->addTarget([back](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  auto divider = std::make_shared<UIView>(CGRectMake(gap + 70 + gap / 2, 7, 0.5, 30));
  divider->setBackgroundColor(UIColor::lightGrayColor());
  uploadButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  uploadButton_->setFrame(CGRectMake(2 * gap + 70.5, 2, 70, 40));
  uploadButton_->setTitle(std::string("开始上传"), UIControlStateNormal);
  uploadButton_->setTitleColor(ContributeChrome::blue(), UIControlStateNormal);
  uploadButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  uploadButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->goUpload();
      },
      UIControlEventTouchUpInside);
  for (const auto& view : std::vector<std::shared_ptr<UIView>>{cancel, divider, uploadButton_}) bottom->addSubview(view);
  root.addSubview(bottom);

  // A tap outside the inputs ends editing; controls keep their taps.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->view()->endEditing(true);
  });
  tap->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap);

  auto& center = NSNotificationCenter::defaultCenter();
  keyboardTokens_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
    auto screen = weak.lock();
    if (!screen) return;
    const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
    // Passes the keyboard's upper edge in the view's coordinates: in a view 568 high, a keyboard
    // of 216 gives 352.
    screen->keyboardMoved(screen->view()->bounds().size.height - keyboard.size.height, UIKeyboard::kAnimationDuration);
  }));
  // A hidden keyboard gives the area back down to the bottom bar, which is the height the scroll
  // view had at first.
  keyboardTokens_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification&) {
    if (auto screen = weak.lock())
      screen->keyboardMoved(screen->view()->bounds().size.height - upload_form_detail::kBottomBar, UIKeyboard::kAnimationDuration);
  }));
}

// Adds a label and its input at the row's fixed top. Row 3 gets the tall text view and returns
// early, so inputs_ holds only the single-line fields.
void UploadItemInfoCon::addRow(UIView& area, int index, const std::string& label, bool required) {
  namespace d = upload_form_detail;
  const CGFloat y = d::kRowTops[index];
  auto name = std::make_shared<UILabel>(CGRectMake(20, y, 30, 40));
  name->setText(label);
  name->setFont(getDefaultFontWithSize(14));
  name->setTextColor(UIColor::colorWithWhite(0.3, 1));
  name->setTextAlignment(NSTextAlignmentCenter);
  area.addSubview(name);
  if (required) {
    auto star = std::make_shared<UILabel>(CGRectMake(15, y + 12, 6, 14));
    star->setText("*");
    star->setTextColor(UIColor::redColor());
    star->setFont(getDefaultFontWithSize(14));
    area.addSubview(star);
  }
  const UIColor border = UIColor::colorWithRGB255(179, 179, 179);
  if (index == 3) {
    introduction_ = std::make_shared<UITextView>(CGRectMake(55, y, 250, 120));
    introduction_->setFont(getDefaultFontWithSize(14));
    introduction_->setTextContainerInset(UIEdgeInsetsMake(8, 10, 8, 10));
    introduction_->layer().setBorderColor(border);
    introduction_->layer().setBorderWidth(1);
    area.addSubview(introduction_);
    return;
  }
  auto input = std::make_shared<UITextField>(CGRectMake(55, y, 250, 40));
  input->setFont(getDefaultFontWithSize(14));
  input->layer().setBorderColor(border);
  input->layer().setBorderWidth(1);
  // The empty left view works as a 10 point margin before the text.
  input->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 10, 40)));
  input->setLeftViewMode(UITextFieldViewModeAlways);
  area.addSubview(input);
  inputs_.push_back(input);
}

void UploadItemInfoCon::keyboardMoved(double keyboardTop, double duration) {
  CGRect frame = scroll_->frame();
  // The scroll view keeps its top and ends at the given edge: an edge at 352 with a title bar of
  // 64 leaves 288. The lower bound of 0 prevents a negative height when the edge lies above the
  // scroll view's top.
  frame.size.height = std::max<CGFloat>(0, keyboardTop - frame.origin.y);
  UIView::animateWithDuration(duration, [scroll = scroll_, frame] { scroll->setFrame(frame); });
}

void UploadItemInfoCon::goBack() {
  // The screen may live on for a while after the pop, so a weak pointer alone would not tell
  // exportEnded that the user has left.
  left_ = true;
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The title is the one required field, and a title of nothing but whitespace counts as missing.
// That alert has no delegate, so dismissing it keeps the user on the form.
void UploadItemInfoCon::goUpload() {
  if (upload_form_detail::trimmed(titleField().text()).empty()) {
    UIAlertView::create("", kNoTitle, {}, std::string("确定"))->show();
    return;
  }
  if (item_->itemType == ItemToUpload::kBook) {
    uploadItemWithRealPath(item_->path);
    return;
  }
  // The file is named after the song's title in the library, not the edited one.
  const auto target = exportPathFor(item_->name);
  if (!target) {
    Log::info("Error importing: the song's title is no file name");
    exportFailed();
    return;
  }
  std::error_code error;
  // A file already at the target is used as it is, which spares a second export of the same song.
  if (std::filesystem::is_regular_file(*target, error)) {
    uploadItemWithRealPath(*target);
    return;
  }
  hud_ = ContributeChrome::showText(*view(), ContributeChrome::kLoadingText);
  exporting_ = true;
  // The screen owns the session while it runs, since the completion block holds it only weakly. A
  // strong reference there would make the session and its block keep each other alive.
  exporter_ = std::make_shared<AVAssetExportSession>(item_->path, AVAssetExportPresetLowQuality);
  exporter_->setOutputPath(*target);
  exporter_->exportAsynchronouslyWithCompletionHandler(
      [weak = weakSelf(), exporter = std::weak_ptr<AVAssetExportSession>(exporter_), target = *target] {
        auto session = exporter.lock();
        const bool completed = session && session->status() == AVAssetExportSessionStatus::Completed;
        if (!completed) Log::info("Error importing: " + (session ? session->error() : std::string("gone")));
        // The outcome is read from the session first, then only plain values travel to the main
        // queue, where the views may be touched.
        DispatchQueue::main().async([weak, completed, target] {
          if (auto screen = weak.lock()) screen->exportEnded(completed, target);
        });
      });
}

// Runs on the main queue. The loading text is not hidden here, because both following paths do
// that themselves.
void UploadItemInfoCon::exportEnded(bool completed, const std::string& target) {
  exporting_ = false;
  if (left_) return;  // the user has gone: nothing follows
  if (!completed) {
    exportFailed();
    return;
  }
  uploadItemWithRealPath(target);
}

void UploadItemInfoCon::exportFailed() {
  if (hud_) hud_->hide(false);
  hud_.reset();
  // This alert has the screen as its delegate, so dismissing it runs didDismissWithButtonIndex and
  // leaves the form.
  UIAlertView::create("", kExportFailed, std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()),
                      std::string("确定"))
      ->show();
}

void UploadItemInfoCon::didDismissWithButtonIndex(UIAlertView&, long) { goBack(); }

void UploadItemInfoCon::uploadItemWithRealPath(const std::string& path) {
  namespace d = upload_form_detail;
  if (hud_) hud_->hide(false);
  hud_.reset();
  // The edited texts go into a new item, so the picker's own item keeps its values if the user
  // returns and opens it again.
  auto item = std::make_shared<ItemToUpload>();
  item->name = d::trimmed(titleField().text());
  item->size = item_->size;
  item->path = path;
  item->author = d::trimmed(authorField().text());
  item->source = d::trimmed(sourceField().text());
  item->introduction = d::trimmed(introductionView().text());
  item->itemType = item_->itemType;
  auto uploads = UploadCon::create(webDomain_, uploadItemType_, {item});
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  const auto self = sharedController();  // the pop drops the stack's reference
  // The form is popped without animation before the upload screen is pushed, so going back from
  // the uploads leads to the picker and not to a form already sent. self keeps this object alive
  // until the method ends.
  navigation->popViewControllerAnimated(false);
  navigation->pushViewController(uploads, true);
}
