#include "app/chat/screens/ChatComposer.h"

#include <cstdint>
#include <random>

#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXRecordView.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatVoice.h"
#include "platform/media/AVAudioSession.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace chat_composer_detail {
std::mt19937& randomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace chat_composer_detail

void ChatComposer::restore() {
  const std::string draft = host_.session->draft();
  if (!draft.empty()) {
    host_.bar->inputTextView().setText(draft);
    host_.bar->resetFrame();
  }
  hasAtTo_ = host_.session->mentioned();
  if (hasAtTo_ && host_.parent) {
    atToView();
    host_.parent->addSubview(atToView_);
    atToView_->setHidden(false);
  }
}

void ChatComposer::didChangeFrameToHeight(CGFloat height) { host_.barHeightChanged(height); }

void ChatComposer::inputTextViewWillBeginEditing(UITextView&) {
  UIMenuController::sharedMenuController().setMenuItems({});
}

void ChatComposer::inputTextViewDidChange(const std::string& draft) { host_.session->saveDraft(draft); }

void ChatComposer::didSendText(const std::string& text) {
  host_.session->saveDraft("");
  host_.session->sendTyped(text, host_.added);
}

void ChatComposer::sendImageMessage(const std::shared_ptr<UIImage>& image) {
  host_.session->sendImage(image, host_.added);
}

bool ChatComposer::canRecord() {
  auto allowed = std::make_shared<bool>(true);
  AVAudioSession::sharedInstance().requestRecordPermission([allowed](bool granted) { *allowed = granted; });
  return *allowed;
}

void ChatComposer::didStartRecordingVoiceAction(DXRecordView& overlay) {
  if (!canRecord()) return;
  recordingHold_.emplace();
  auto shown = std::dynamic_pointer_cast<UIView>(overlay.shared_from_this());
  if (shown && host_.parent) {
    shown->setCenter(host_.parent->center());
    host_.parent->addSubview(shown);
    host_.parent->bringSubviewToFront(shown.get());
  }
  // The seconds since 1970 and a random number below 100000, in decimal.
  const std::string fileName =
      std::to_string(static_cast<int64_t>(Clock::nowSeconds())) +
      std::to_string(std::uniform_int_distribution<int>(0, 99999)(chat_composer_detail::randomEngine()));
  EMCDDeviceManager::sharedInstance().asyncStartRecordingWithFileName(fileName, [](const EMErrorPtr& error) {
    if (error) Log::info(NSBundle::mainBundle().localizedStringForKey("message.startRecordFail"));
  });
}

void ChatComposer::didCancelRecordingVoiceAction(DXRecordView&) {
  recordingHold_.reset();
  EMCDDeviceManager::sharedInstance().cancelCurrentRecording();
}

void ChatComposer::cancelRecording() {
  host_.bar->cancelTouchRecord();
  recordingHold_.reset();
}

void ChatComposer::didFinishRecoingVoiceAction(DXRecordView&) {
  recordingHold_.reset();
  std::weak_ptr<ChatComposer> weak = weak_from_this();
  EMCDDeviceManager::sharedInstance().asyncStopRecordingWithCompletion(
      [weak](const std::string& amrPath, int seconds, const EMErrorPtr& error) {
        auto composer = weak.lock();
        if (!composer) return;
        if (error) {
          composer->host_.showHud(NSBundle::mainBundle().localizedStringForKey("media.timeShort"));
          composer->host_.bar->recordButton().setEnabled(false);
          DispatchQueue::main().asyncAfter(kTooShortLock, [weak] {
            auto later = weak.lock();
            if (!later) return;
            later->host_.hideHud();
            later->host_.bar->recordButton().setEnabled(true);
          });
          return;
        }
        composer->host_.session->sendVoice(std::make_shared<EMChatVoice>(amrPath, "audio", seconds),
                                           composer->host_.added);
      });
}

UIView& ChatComposer::atToView() {
  if (!atToView_) {
    const CGFloat width = host_.parent ? host_.parent->bounds().size.width : 0;
    atToView_ = std::make_shared<UIView>(CGRectMake(width - 50, 104, 50, 20));
    atToView_->setBackgroundColor(UIColor::whiteColor());
    atToView_->layer().setCornerRadius(10);
    atToView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    auto label = std::make_shared<UILabel>(CGRectMake(5, 0, 45, 20));
    label->setText(kAtToTitle);
    label->setFont(getDefaultFontWithSize(14));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::colorWithRed(0 / 255.0, 153 / 255.0, 255 / 255.0));
    atToView_->addSubview(label);
    atToView_->setHidden(true);
    auto tap = std::make_shared<UITapGestureRecognizer>([weak = weak_from_this()](UIGestureRecognizer&) {
      if (auto composer = weak.lock()) composer->tapAtToViewAction();
    });
    atToView_->addGestureRecognizer(tap);
  }
  return *atToView_;
}

void ChatComposer::tapAtToViewAction() {
  if (!hasAtTo_) return;
  const auto row = host_.session->newestRowMentioning(BaseUserConfigInfo::getUserUID());
  if (!row) return;
  host_.scrollToRow(*row);
  if (atToView_) atToView_->setHidden(true);
}
