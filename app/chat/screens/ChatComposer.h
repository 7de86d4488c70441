#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/chat/screens/ChatSession.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/foundation/BusyEvents.h"

class UIImage;
class UIView;

// The chat's input side: what the input bar reports (its height, the draft kept
// with the conversation, a typed text sent, a voice message recorded and sent),
// the pictures the photos send, and the "@我的" control that goes to the newest
// message mentioning the user. Push alerts wait while a voice message is recorded.
class ChatComposer : public DXMessageToolBarDelegate, public std::enable_shared_from_this<ChatComposer> {
 public:
  static constexpr const char* kAtToTitle = "@我的";
  static constexpr double kTooShortLock = 1.0;

  struct Host {
    std::shared_ptr<ChatSession> session;
    std::shared_ptr<DXMessageToolBar> bar;
    // The screen's view: the recording overlay and the "@我的" control go on it.
    UIView* parent = nullptr;
    // Where the screen shows what joined the rows.
    ChatSession::AddedShown added;
    // The bar's new height (the list above it follows).
    std::function<void(CGFloat)> barHeightChanged;
    std::function<void(const std::string&)> showHud;
    std::function<void()> hideHud;
    // Brings a row to the top of the list.
    std::function<void(size_t)> scrollToRow;
  };

  explicit ChatComposer(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ChatComposer> make(Host host) { return std::make_shared<ChatComposer>(std::move(host)); }

  // The conversation's draft back into the bar, and the "@我的" control when the
  // conversation holds a mention of the user.
  void restore();
  void didChangeFrameToHeight(CGFloat height) override;
  void inputTextViewDidChange(const std::string& draft) override;
  void inputTextViewWillBeginEditing(UITextView& field) override;
  void didSendText(const std::string& text) override;
  void didStartRecordingVoiceAction(DXRecordView& overlay) override;
  void didCancelRecordingVoiceAction(DXRecordView& overlay) override;
  void didFinishRecoingVoiceAction(DXRecordView& overlay) override;
  // A recording under way ends without a message (the client went to the background).
  void cancelRecording();
  // Sends through the session, which logs the usage event and lists the message.
  void sendImageMessage(const std::shared_ptr<UIImage>& image);
  // Whether the microphone may be used: the platform's answer when it comes at
  // once, else yes.
  static bool canRecord();

  // Goes to the newest message that mentions the user and hides the control.
  void tapAtToViewAction();
  bool hasAtTo() const { return hasAtTo_; }
  UIView& atToView();

 private:
  Host host_;
  bool hasAtTo_ = false;
  std::optional<BusyEvents::Hold> recordingHold_;
  std::shared_ptr<UIView> atToView_;
};
