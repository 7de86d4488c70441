#pragma once

#include <memory>
#include <string>

#include "app/widgets/View.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

class Chapter;
class Clazz;
class MessageCenterView;
class UIButton;
class UIImageView;
class UILabel;
class UITextField;

// The unlock panel's owner; both operations optional.
class openLuckViewDelegate {
 public:
  virtual ~openLuckViewDelegate() = default;
  // Dismissed; nothing changed.
  virtual void openLuckViewOnlyHidden() {}
  // The knowledge point was unlocked: the course must be loaded again.
  virtual void shouldUpdateData() {}
};

// The panel through which a student unlocks a knowledge point by hand with an
// image code of the course service: a dark veil with a white sheet at its bottom
// (explanation, code field, code picture with "看不清", "确定", note). Shown and
// hidden by its owner through its opacity.
class StudentOpenLuckView : public View<StudentOpenLuckView>, public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kExplanation =
      "若您已完成任务点，但系统未正常解锁，为了不影响您的学习进度，请输入验证码进行解锁";
  static constexpr const char* kNote =
      "若您未完成任务点，即使临时解锁，也不会计入成绩，您需要继续学习完成该任务点。";
  static constexpr const char* kPlaceholder = "   请输入验证码";
  static constexpr const char* kLoadingText = "图片加载中。。。";
  static constexpr const char* kPictureFailedText = "图片获取失败，请稍后再试";
  static constexpr const char* kAnotherTitle = "看不清";
  static constexpr const char* kCodeErrorText = "验证码错误";
  static constexpr const char* kOkTitle = "确定";
  static constexpr const char* kUnlockingText = "正在解锁";
  static constexpr const char* kCodePicturePath = "/img/code";
  static constexpr double kPictureTimeout = 10;

  explicit StudentOpenLuckView(CGRect frame);
  ~StudentOpenLuckView() override;
  // Watches the keyboard (after the panel is owned by a shared pointer).
  void startWatchingKeyboard();

  void setDelegate(std::weak_ptr<openLuckViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setChapter(std::shared_ptr<Chapter> chapter) { chapter_ = std::move(chapter); }
  void setClazz(std::shared_ptr<Clazz> clazz) { clazz_ = std::move(clazz); }
  const std::shared_ptr<Chapter>& chapter() const { return chapter_; }

  void getCodePic();
  void NextPic() { getCodePic(); }
  void okBtnPressed();
  void HiddenKeyBoard();
  void showClearCacheView(const std::string& message);
  void dismissLoadDataView();

  void layoutSubviews() override;
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override;

  UIView& bottomView() const { return *bottomView_; }
  UITextField& textField() const { return *textField_; }
  UIImageView& imageView() const { return *imageView_; }
  UILabel& loadPicMsg() const { return *loadPicMsg_; }
  UIButton& exChangeOneBtn() const { return *exChangeOneBtn_; }
  UILabel& codeErrorLabel() const { return *codeErrorLabel_; }
  UIButton& OkBtn() const { return *okBtn_; }
  MessageCenterView& clearCacheView() const { return *clearCacheView_; }
  bool canDisAppear() const { return canDisAppear_; }
  float bottomViewHeight() const { return bottomViewHeight_; }
  // Answers so far (tests wait on them).
  int picturesAnswered() const { return picturesAnswered_; }
  int unlocksAnswered() const { return unlocksAnswered_; }
  int unlocksSent() const { return unlocksSent_; }

 private:
  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);
  CGFloat restingSheetY() const;
  // Lays the sheet's elements out for the width (at creation and when it changes).
  void layoutSheet(CGFloat width);

  std::weak_ptr<openLuckViewDelegate> delegate_;
  std::shared_ptr<Chapter> chapter_;
  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<UIView> bottomView_;
  std::shared_ptr<UILabel> explanationLabel_;
  std::shared_ptr<UILabel> noteLabel_;
  CGFloat sheetWidth_ = 0;
  std::shared_ptr<UITextField> textField_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> loadPicMsg_;
  std::shared_ptr<UIButton> exChangeOneBtn_;
  std::shared_ptr<UILabel> codeErrorLabel_;
  std::shared_ptr<UIButton> okBtn_;
  std::shared_ptr<MessageCenterView> clearCacheView_;
  float bottomViewHeight_ = 0;
  bool canDisAppear_ = true;
  bool keyboardShown_ = false;
  CGFloat keyboardHeight_ = 0;
  HttpCancelToken pictureRequest_;
  std::string pictureAddress_;
  int picturesAnswered_ = 0;
  int unlocksAnswered_ = 0;
  int unlocksSent_ = 0;
  bool watching_ = false;
};
