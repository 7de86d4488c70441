#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/chat/screens/bar/DXFaceView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"

class DXChatBarMoreView;
class DXMessageTextView;
class DXRecordView;
class NSTimer;
class UIButton;

// What the input bar reports. Only the height is required; the rest do nothing
// unless the owner overrides them.
class DXMessageToolBarDelegate {
 public:
  virtual ~DXMessageToolBarDelegate() = default;
  virtual void didChangeFrameToHeight(CGFloat height) = 0;
  // The draft: the text kept aside in voice mode while there is one, else the field's.
  virtual void inputTextViewDidChange(const std::string& /*draft*/) {}
  virtual void didStyleChangeToRecord(bool /*voiceMode*/) {}
  virtual void inputTextViewDidBeginEditing(UITextView& /*field*/) {}
  virtual void inputTextViewWillBeginEditing(UITextView& /*field*/) {}
  virtual void didSendText(const std::string& /*text*/) {}
  virtual void didSendFace() {}
  virtual void didStartRecordingVoiceAction(DXRecordView& /*overlay*/) {}
  virtual void didCancelRecordingVoiceAction(DXRecordView& /*overlay*/) {}
  virtual void didFinishRecoingVoiceAction(DXRecordView& /*overlay*/) {}
  virtual void didDragOutsideAction(DXRecordView& /*overlay*/) {}
  virtual void didDragInsideAction(DXRecordView& /*overlay*/) {}
};

// The chat's input bar: a row with the voice/text switch, the growing text field
// (or, in voice mode, the hold-to-talk button), the emoticon and the more buttons,
// and under the row at most one bottom view (the face panel, the more panel, or
// the room the keyboard takes). It keeps its bottom edge: every change of height
// moves its top and is reported to the delegate. The subviews are made when the
// bar is first placed into a superview.
class DXMessageToolBar : public UIView, public UITextViewDelegate, public DXFaceDelegate {
 public:
  static constexpr CGFloat kMinTextHeight = 36;
  static constexpr CGFloat kMaxTextHeight = 200;
  static constexpr double kRecordLimitSeconds = 60;
  static constexpr long kStyleButtonTag = 0;
  static constexpr long kFaceButtonTag = 1;
  static constexpr long kMoreButtonTag = 2;

  // The row's height: 50, or 60 on the widest phones.
  static CGFloat defaultHeight();

  explicit DXMessageToolBar(CGRect frame);
  ~DXMessageToolBar() override;

  void setFrame(CGRect frame) override;
  void didMoveToSuperview() override;

  void setPlaceHolder(const std::optional<std::string>& text);
  void setMaxTextInputViewHeight(CGFloat height);
  CGFloat maxTextInputViewHeight() const { return maxTextInputViewHeight_; }
  void setHideVoteAndAq(bool hide);
  // Fits the row to the field's text (after a draft or a mention went in).
  void resetFrame();
  // Ends editing, switches the face and more buttons off and closes the bottom view.
  bool endEditing(bool force);
  // Drops a recording under way: the overlay stops metering and goes.
  void cancelTouchRecord();

  // The bottom view (nothing closes it) and the bar's height for one of height h.
  void willShowBottomView(const std::shared_ptr<UIView>& bottomView);
  void willShowBottomHeight(CGFloat bottomHeight);
  void willShowKeyboardFromFrame(CGRect beginFrame, CGRect toFrame);
  void keyboardWillChangeFrame(const NSNotification& notification);
  void willShowInputTextViewToHeight(CGFloat toHeight, bool tellDelegate = true);
  CGFloat getTextViewContentH() const;
  void buttonAction(UIButton& button);

  // The hold-to-talk button's touches.
  void recordButtonTouchDown();
  void recordButtonTouchUpInside();
  void recordButtonTouchUpOutside();
  void recordButtonDragOutside();
  void recordButtonDragInside();
  // Finishes the recording, once (also when the limit runs out).
  void stopRecord();

  DXMessageTextView& inputTextView() const { return *inputTextView_; }
  UIButton& recordButton() const { return *recordButton_; }
  UIButton& styleChangeButton() const { return *styleChangeButton_; }
  UIButton& faceButton() const { return *faceButton_; }
  UIButton& moreButton() const { return *moreButton_; }
  UIView& toolbarView() const { return *toolbarView_; }
  const std::shared_ptr<UIView>& moreView() const { return moreView_; }
  void setMoreView(std::shared_ptr<UIView> view) { moreView_ = std::move(view); }
  const std::shared_ptr<DXFaceView>& faceView() const { return faceView_; }
  const std::shared_ptr<DXRecordView>& recordView() const { return recordView_; }
  const std::shared_ptr<UIView>& activityButtomView() const { return activityButtomView_; }
  const std::optional<std::string>& saveMessage() const { return saveMessage_; }
  bool isStopRecord() const { return isStopRecord_; }

  std::weak_ptr<DXMessageToolBarDelegate> delegate;

  // The text field's delegate.
  bool textViewShouldBeginEditing(UITextView& field) override;
  void textViewDidBeginEditing(UITextView& field) override;
  bool shouldChangeTextInRange(UITextView& field, NSRange range, const std::string& text) override;
  void textViewDidChange(UITextView& field) override;
  // The face panel's.
  void selectedFacialView(const std::string& face, bool isDelete) override;
  void sendFace() override;

 private:
  CGFloat gap() const;
  void setupSubviews();
  void sendFieldText();
  void textChanged();
  void stopRecordLimit();
  void showTextField(bool textMode);
  void raiseToRowHeight(CGRect& frame) const;

  CGFloat previousTextViewContentHeight_ = kMinTextHeight;
  std::shared_ptr<NSTimer> recordLimitTimer_;
  bool isStopRecord_ = false;
  bool hideVoteAndAq_ = false;
  bool resignAndShowBottomView_ = false;
  std::optional<std::string> placeHolder_;
  std::shared_ptr<UIView> moreView_;
  std::shared_ptr<DXFaceView> faceView_;
  std::shared_ptr<DXRecordView> recordView_;
  std::shared_ptr<DXMessageTextView> inputTextView_;
  std::shared_ptr<UIButton> recordButton_;
  CGFloat maxTextInputViewHeight_ = kMaxTextHeight;
  double version_ = 0;
  std::shared_ptr<UIView> toolbarView_;
  std::shared_ptr<UIButton> styleChangeButton_, moreButton_, faceButton_;
  std::shared_ptr<UIView> activityButtomView_;
  std::optional<std::string> saveMessage_;
  NSNotificationCenter::ObserverToken keyboardToken_;
  bool built_ = false;
};
