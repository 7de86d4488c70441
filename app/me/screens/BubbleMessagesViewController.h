#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/me/screens/BubbleDismissiveTextView.h"
#include "app/me/screens/BubbleMessageInputView.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"

class UIButton;

// The messages of a conversation, row by row.
class BubbleMessagesViewDataSource {
 public:
  virtual ~BubbleMessagesViewDataSource() = default;
  virtual std::string textForRowAtIndexPath(const NSIndexPath& path) = 0;
  // Seconds since 1970; none without a date.
  virtual std::optional<int64_t> timestampForRowAtIndexPath(const NSIndexPath& path) = 0;
  virtual UIImagePtr avatarImageForIncomingMessage() = 0;
  virtual UIImagePtr avatarImageForOutgoingMessage() = 0;
  // The picture of a picture row; a data source without one gives none.
  virtual UIImagePtr dataForRowAtIndexPath(const NSIndexPath& path) {
    (void)path;
    return nullptr;
  }
};

// How the conversation behaves and what its rows are.
class BubbleMessagesViewDelegate {
 public:
  // Timestamp policies.
  static constexpr int kTimestampEveryRow = 0;
  static constexpr int kTimestampEverySecond = 1;
  static constexpr int kTimestampEveryThird = 2;
  static constexpr int kTimestampEveryFifth = 3;
  static constexpr int kTimestampCustom = 4;
  // Avatar policies.
  static constexpr int kAvatarIncomingOnly = 0;
  static constexpr int kAvatarBoth = 1;

  virtual ~BubbleMessagesViewDelegate() = default;
  virtual void sendPressed(UIButton& sender, const std::string& text) = 0;
  // False when the delegate does not handle the camera button.
  virtual bool cameraPressed(UIButton& sender) {
    (void)sender;
    return false;
  }
  virtual void cellSelected(const NSIndexPath& path) = 0;
  virtual int messageTypeForRowAtIndexPath(const NSIndexPath& path) = 0;
  virtual int messageStyleForRowAtIndexPath(const NSIndexPath& path) = 0;
  virtual int messageMediaTypeForRowAtIndexPath(const NSIndexPath& path) = 0;
  virtual int timestampPolicy() = 0;
  virtual int avatarPolicy() = 0;
  virtual int avatarStyle() = 0;
  // Asked under the custom timestamp policy; none: no timestamp.
  virtual std::optional<bool> hasTimestampForRowAtIndexPath(const NSIndexPath& path) {
    (void)path;
    return std::nullopt;
  }
};

// The conversation screen base: a table of bubbles above an input bar that grows
// with its text (a camera button at its left, the send button at its right), the
// keyboard following the table's downward drags. Subclasses answer both protocols
// and the table's row count. Main thread.
class BubbleMessagesViewController : public QMViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public UITextViewDelegate,
                                     public BubbleDismissiveTextViewDelegate,
                                     public BubbleMessageInputViewDelegate {
 public:
  static constexpr double kInputBarHeight = 46;
  static constexpr double kTopBarHeight = 64;
  static constexpr const char* kPlaceHolder = "我要吐槽!";

  BubbleMessagesViewController();
  ~BubbleMessagesViewController() override;

  std::shared_ptr<BubbleMessagesViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<BubbleMessagesViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<BubbleMessagesViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<BubbleMessagesViewDataSource> d) { dataSource_ = std::move(d); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The factory of the send button.
  virtual std::shared_ptr<UIButton> sendButton();
  // Empties the text view, shrinks the bar back and scrolls to the bottom.
  void finishSend();
  void scrollToBottomAnimated(bool animated);
  void scrollToRowAtIndexPath(const NSIndexPath& path, UITableViewScrollPosition position, bool animated);
  void setBackgroundColor(const UIColor& color);
  void sendPressed(UIButton& sender);

  bool shouldHaveTimestampForRowAtIndexPath(const NSIndexPath& path);
  bool shouldHaveAvatarForRowAtIndexPath(const NSIndexPath& path);

  // The table.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 0; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // The text view.
  void textViewDidBeginEditing(UITextView&) override;
  void textViewDidEndEditing(UITextView&) override;
  void textViewDidChange(UITextView&) override;

  // The keyboard.
  void keyboardWillShowHide(const NSNotification& notification);
  void keyboardWillBeDismissed() override;
  void keyboardDidScrollToPoint(CGPoint point) override;
  void keyboardWillSnapBackToPoint(CGPoint point) override;

  UITableView& tableView() const { return *tableView_; }
  BubbleMessageInputView& inputToolBarView() const { return *inputToolBarView_; }
  UIButton& cameraButton() const { return *cameraButton_; }
  double previousTextViewContentHeight() const { return previousTextViewContentHeight_; }
  UIEdgeInsets originalTableViewContentInset() const { return originalTableViewContentInset_; }

 protected:
  void setup();
  // The text-change rule: the bar follows the text's height, the send button its text.
  void layoutForTextChange(UITextView& textView, bool animated);

 private:
  void setSendEnabled(bool enabled);

  std::weak_ptr<BubbleMessagesViewDelegate> delegate_;
  std::weak_ptr<BubbleMessagesViewDataSource> dataSource_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<BubbleMessageInputView> inputToolBarView_;
  std::shared_ptr<UIButton> cameraButton_;
  double previousTextViewContentHeight_ = 0;
  UIEdgeInsets originalTableViewContentInset_{0, 0, 0, 0};
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
