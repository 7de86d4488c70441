// The note page's reply input: the composer opened over the page for a new reply or
// an edit, the inline input laid over the page above the keyboard (text bar with
// "提交", add-image button and count badge), and the unsent reply kept per note.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/composer/NewTopicReplyView.h"
#include "app/group/records/ReplyInfo.h"
#include "app/notes/NoteTool.h"
#include "app/notes/page/NoteReplyViewController.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr int64_t kNoteReplyCacheType = 0;
constexpr int64_t kNoteComposerNewReply = 5;
constexpr int64_t kNoteComposerEditReply = 6;

double noteInputSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

}  // namespace

// --- The composer ---

NoteReplyViewController::ReplyTargetCopy NoteReplyViewController::composerTarget() const {
  std::lock_guard<std::mutex> hold(composerTargetLock_);
  return composerTarget_;
}

void NoteReplyViewController::publicationBtnAction() {
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder_.empty() ? kPagePlaceholder : replyPlaceholder_, false);
}

void NoteReplyViewController::didTriggerAddImageEventInReplyBar() {
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder_.empty() ? kPagePlaceholder : replyPlaceholder_, true);
}

void NoteReplyViewController::toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder,
                                                                          bool isImageInputType) {
  toggleTopicReplyView(kNoteComposerNewReply, "", "", placeholder, Json::array(), isImageInputType);
}

void NoteReplyViewController::toggleEditReplyViewWithContent(const std::string& content, const std::string&,
                                                             const Json& images, bool isImageInputType) {
  toggleTopicReplyView(kNoteComposerEditReply, "", content, "", images, isImageInputType);
}

void NoteReplyViewController::toggleTopicReplyView(int64_t style, const std::string& title, const std::string& content,
                                                   const std::string& placeholder, const Json& images,
                                                   bool isImageInputType) {
  if (!replyBar_ || !replyBar_->enabled()) return;
  {
    // The composer saves its cache on a worker: it reads this copy, never the
    // fields the page goes on changing.
    std::lock_guard<std::mutex> hold(composerTargetLock_);
    composerTarget_ = {noteCid.empty() ? noteId : noteCid, replyID, replyLevel, isEditReplyMode};
  }
  auto composer = NewTopicReplyView::initWithParentViewController(self());
  TopicPublication& p = composer->publication();
  p.replyId = replyID;
  p.replyLevel = replyLevel;
  p.arrImgData = images.is_array() ? images : Json::array();
  p.topicStyle = style;
  if (style == 2 || style == 4) p.textTitle = title;
  if (style == 2 || style == 4 || style == kNoteComposerEditReply) p.textContent = content;
  composer->setIsImageInputModel(isImageInputType);
  if (style == kNoteComposerNewReply) composer->setTextContentPlaceholder(placeholder);
  composer->setDelegate(std::static_pointer_cast<NewTopicReplyViewDelegate>(self()));
  composer_ = composer;
  composer->show();
}

bool NoteReplyViewController::didSubmitReply(const std::string& content, const std::vector<std::vector<uint8_t>>& images,
                                             const std::optional<std::vector<std::string>>& oldImages, int64_t style) {
  const std::string text = Strings::trimWhitespaceAndNewlines(content);
  if (style == kNoteComposerEditReply) {
    // Without a kept list the pictures stay as they were.
    std::vector<std::string> kept;
    if (oldImages) kept = *oldImages;
    else if (curEditReplyInfo && curEditReplyInfo->arrReplyImageList && curEditReplyInfo->arrReplyImageList->is_array())
      for (const Json& item : *curEditReplyInfo->arrReplyImageList)
        kept.push_back(item.is_object() && item.contains("imgUrl") && item["imgUrl"].is_string()
                           ? item["imgUrl"].get<std::string>()
                           : std::string());
    submitUpdateReplyWords(text, replyID, images, kept);
  } else {
    submitReplyWords(text, replyID, images);
  }
  return true;
}

void NoteReplyViewController::didSaveInfoCacheInNewTopicReplyView(const std::string& text) {
  if (text.empty()) replyID.clear();
  replyBar_->setPlaceholder(text);
}

bool NoteReplyViewController::didSaveReplyCache(const std::string& text, const std::vector<std::string>& images) {
  const ReplyTargetCopy target = composerTarget();
  if (target.editing) return true;
  // Only pictures: no text is kept and the reply goes to the note again.
  const std::string replyTo = text.empty() ? std::string() : target.replyId;
  NoteTool::saveReplyCacheWithID(target.cacheId, kNoteReplyCacheType, text, images, replyTo,
                                 text.empty() ? 0 : target.replyLevel);
  return true;
}

bool NoteReplyViewController::replyCacheInReplyView(const ReplyCacheCompletion& completion) {
  const ReplyTargetCopy target = composerTarget();
  std::string text;
  std::vector<std::string> images;
  NoteTool::getReplyCacheWithID(
      target.cacheId, kNoteReplyCacheType,
      [&](std::optional<std::string> cachedText, std::optional<std::vector<std::string>> cachedImages) {
        if (cachedText) text = *cachedText;
        if (cachedImages) images = *cachedImages;
      },
      [](std::optional<std::string>, int64_t) {});
  completion(text, images);
  return true;
}

void NoteReplyViewController::didCancelReply() {
  replyID.clear();
  replyLevel = 0;
}

void NoteReplyViewController::setReplyCache() {
  const std::string cacheId = noteCid.empty() ? noteId : noteCid;
  std::optional<std::string> text;
  std::optional<std::string> cachedId;
  int64_t cachedLevel = 0;
  NoteTool::getReplyCacheWithID(
      cacheId, kNoteReplyCacheType,
      [&](std::optional<std::string> cachedText, std::optional<std::vector<std::string>>) { text = cachedText; },
      [&](std::optional<std::string> id, int64_t level) {
        cachedId = id;
        cachedLevel = level;
      });
  if (cachedId && !cachedId->empty()) {
    replyID = *cachedId;
    replyLevel = cachedLevel;
  }
  if (text && !text->empty()) didSaveInfoCacheInNewTopicReplyView(*text);
}

// --- The inline input ---

void NoteReplyViewController::createReplyComponent() {
  UIView& root = *view();
  const CGRect bounds = root.bounds();
  maskControlView_ = std::make_shared<UIView>(bounds);
  maskControlView_->setBackgroundColor(UIColor::clearColor());
  maskControlView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  maskControlView_->setAlpha(0);
  maskControlView_->setHidden(true);
  auto tap = std::make_shared<UIButton>(maskControlView_->bounds());
  tap->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  std::weak_ptr<NoteReplyViewController> weak = self();
  tap->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto page = weak.lock()) page->dismissReplyInputView();
      },
      UIControlEventTouchUpInside);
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
        if (auto page = weak.lock()) page->toggleAddImagePressed(kAddImageButtonTag);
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

  const double textX = noteInputSize(53, 46);
  const double textW = W - noteInputSize(20, 16) - noteInputSize(30, 20) - 28 - 45;
  replyInputTextView_ = std::make_shared<UITextView>(CGRectMake(textX, 4, textW, kInputTextMinHeight));
  replyInputTextView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  replyInputTextView_->setFont(getDefaultFontWithSize(16));
  // One line fits the bar's 44 points; from five lines on the text scrolls.
  replyInputTextView_->setTextContainerInset(UIEdgeInsetsMake(6, 4, 6, 4));
  replyInputTextView_->setBackgroundColor(UIColor::whiteColor());
  replyInputTextView_->layer().setCornerRadius(4);
  replyInputTextView_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  replyInputTextView_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  replyInputTextView_->setEditable(false);
  replyInputTextView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self()));
  replyInputBar_->addSubview(replyInputTextView_);

  replyInputPlaceholder_ = std::make_shared<UILabel>(CGRectMake(6, 0, textW - 12, kInputTextMinHeight));
  replyInputPlaceholder_->setText(kPagePlaceholder);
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
        if (auto page = weak.lock()) page->submitButtonBepressed();
      },
      UIControlEventTouchUpInside);
  replyInputBar_->addSubview(submitButton_);

  // The picture panel under the text bar: album and camera, or the strip.
  replyImageBar_ = std::make_shared<UIView>(
      CGRectMake(0, bounds.size.height - kImagePanelHeight, W, kImagePanelHeight));
  replyImageBar_->setBackgroundColor(UIColor::clearColor());
  replyImageBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  const double titleLine = std::ceil(getDefaultFontWithSize(14)->lineHeight());
  auto panelButton = [&](long tag, double x, const char* image, const char* title) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTag(tag);
    button->setFrame(CGRectMake(x, 21, 40, titleLine + 45));
    button->setBackgroundColor(UIColor::clearColor());
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setImageEdgeInsets(UIEdgeInsetsMake(-(4 + titleLine), 0, 0, 0));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -40, -45, 0));
    button->addTarget(
        [weak, tag](UIControl&, UIEvent*) {
          if (auto page = weak.lock()) page->toggleAddImagePressed(tag);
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
  imaeBarview_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(self()));
  imaeBarview_->setHidden(true);
  replyImageBar_->addSubview(imaeBarview_);

  maskControlView_->addSubview(replyInputBar_);
  maskControlView_->addSubview(replyImageBar_);
  root.addSubview(maskControlView_);
  resetInputComponentFrameWithScrollControl(false);
}

void NoteReplyViewController::resetInputComponentFrameWithScrollControl(bool scrollControl) {
  if (!maskControlView_) return;
  const CGSize mask = maskControlView_->bounds().size;
  UITextView& text = *replyInputTextView_;
  const double fitting =
      std::ceil(text.sizeThatFits(CGSizeMake(text.frame().size.width, std::numeric_limits<double>::max())).height);
  const double h = std::clamp(fitting, kInputTextMinHeight, kInputTextMaxHeight);
  const double barH = h + 8;
  replyInputBar_->setFrame(CGRectMake(0, mask.height - barH - keyboardSize.height, mask.width, barH));
  const CGRect tf = text.frame();
  text.setFrame(CGRectMake(noteInputSize(53, 46), (barH - h) / 2, tf.size.width, h));
  text.setScrollEnabled(scrollControl && fitting > kInputTextMaxHeight);
  submitButton_->setFrame(CGRectMake(mask.width - noteInputSize(60, 55), (barH - 25) / 2, 45, 25));
  const double buttonY = (barH - 28) / 2;
  addImageButton_->setFrame(CGRectMake(noteInputSize(15, 10), buttonY, 28, 28));
  countBadge_->setFrame(CGRectMake(noteInputSize(32, 27), buttonY - 2, 16, 16));
  const size_t pictures = replyAssetURLs_.size() + arrOldSelectedLitUrl.size();
  countBadge_->setText(pictures == 0 ? "" : std::to_string(pictures));
  countBadge_->setHidden(pictures == 0);
}

void NoteReplyViewController::resetAtToInfoWithContent(const std::string& text) {
  if (!replyInputTextView_) return;
  replyInputTextView_->setText(text);
  replyInputPlaceholder_->setHidden(!text.empty());
}

void NoteReplyViewController::showReplyInputView() {
  if (!maskControlView_) return;
  inputShown_ = true;
  maskControlView_->setHidden(false);
  view()->bringSubviewToFront(maskControlView_.get());
  maskControlView_->setAlpha(1);
  replyInputTextView_->setEditable(true);
  replyInputTextView_->setText(currentReplyString_);
  replyInputPlaceholder_->setHidden(!currentReplyString_.empty());
  if (isEditReplyMode && curEditReplyInfo) {
    replyInputPlaceholder_->setHidden(true);
    replyInputTextView_->setText(curEditReplyInfo->replyContent);
    replyAssetURLs_.clear();
    resetOldSelectUrls();
  }
  setSelectedImgBarView(replyAssetURLs_);
  replyInputTextView_->becomeFirstResponder();
  resetInputComponentFrameWithScrollControl(false);
}

void NoteReplyViewController::dismissReplyInputView() {
  if (replyInputTextView_) {
    currentReplyString_ = inputShown_ ? replyInputTextView_->text() : std::string();
    replyInputTextView_->resignFirstResponder();
    replyInputPlaceholder_->setHidden(true);
    replyInputTextView_->setEditable(false);
  }
  dismissImageSelectBar();
  if (imaeBarview_) imaeBarview_->setHidden(true);
  if (replyLevel != 0 && table_)
    table_->tableView().setContentOffset(CGPointMake(0, tableViewContentOffsetY), true);
  inputShown_ = false;
  keyboardSize = CGSizeMake(0, 0);
  if (maskControlView_) {
    resetInputComponentFrameWithScrollControl(false);
    maskControlView_->setAlpha(0);
    maskControlView_->setHidden(true);
  }
  isEditReplyMode = false;
}

void NoteReplyViewController::textViewDidChange(UITextView& textView) {
  replyInputPlaceholder_->setHidden(!textView.text().empty());
  resetInputComponentFrameWithScrollControl(true);
}

void NoteReplyViewController::submitButtonBepressed() {
  const std::string text = Strings::trimWhitespaceAndNewlines(replyInputTextView_->text());
  isPublisSucc = false;
  if (text.empty() && replyAssetURLs_.empty() && arrOldSelectedImgUrl.empty()) return;
  if (isEditReplyMode) {
    const std::vector<std::string> kept = arrOldSelectedImgUrl;
    std::vector<std::string> picked = replyAssetURLs_;
    std::weak_ptr<NoteReplyViewController> weak = self();
    const std::string target = replyID;
    DispatchQueue::global(DispatchQueue::Priority::High).async([weak, text, target, picked, kept]() mutable {
      auto data = TopicImages::uploadDataWithAssetURLs(picked);
      DispatchQueue::main().async([weak, text, target, data, kept] {
        if (auto page = weak.lock()) page->submitUpdateReplyWords(text, target, data, kept);
      });
    });
    return;
  }
  dismissReplyInputView();
  replyInforWithWords(text);
}

void NoteReplyViewController::replyInforWithWords(const std::string& text) {
  // The pictures picked here are read off the main thread, then sent with the text.
  std::vector<std::string> picked = replyAssetURLs_;
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string target = replyID;
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, text, target, picked]() mutable {
    auto data = TopicImages::uploadDataWithAssetURLs(picked);
    DispatchQueue::main().async([weak, text, target, data] {
      if (auto page = weak.lock()) page->submitReplyWords(text, target, data);
    });
  });
}

// --- The keyboard ---

void NoteReplyViewController::addKeyBoardHeightObserver() {
  if (!keyboardObservers_.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<NoteReplyViewController> weak = self();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto page = weak.lock()) page->keyboardWillShow(note);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto page = weak.lock()) page->keyboardWillHide(note);
                                                         }));
}

void NoteReplyViewController::removeKeyBoardHeightObserver() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  keyboardObservers_.clear();
}

void NoteReplyViewController::keyboardWillShow(const NSNotification& note) {
  if (!maskControlView_ || maskControlView_->alpha() != 1) return;
  keyboardSize = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size;
  UIView::animateWithDuration(0.35, [this] { resetInputComponentFrameWithScrollControl(false); },
                              [weak = std::weak_ptr<NoteReplyViewController>(self())](bool) {
                                if (auto page = weak.lock()) page->dismissImageSelectBar();
                              });
}

void NoteReplyViewController::keyboardWillHide(const NSNotification&) {
  keyboardSize = CGSizeMake(0, 0);
  if (inputShown_ && !needImagePanel) dismissReplyInputView();
}

void NoteReplyViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  addKeyBoardHeightObserver();
}

void NoteReplyViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  removeKeyBoardHeightObserver();
}
