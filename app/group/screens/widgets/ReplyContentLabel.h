#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/UIView.h"

class ReplyInfo;
class UITapGestureRecognizer;

// What the owner of a reply's text hears. Every operation is optional; `reply` is
// null for a topic's text.
class ReplyContentLabelDelegate {
 public:
  virtual ~ReplyContentLabelDelegate() = default;
  virtual void deleteReply(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void addSubReply(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void addTopStateToTopic() {}
  // The notice area's label pins with the reply.
  virtual void addTopStateToTopic(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void cancelTopStateForTopic() {}
  virtual void cancelTopStateForTopic(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void editReply(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void editTopic() {}
  virtual void didReplyContentLabelSelectLinkWithURL(const std::string& url) { (void)url; }
  virtual void reportReply(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void reportTopic() {}
  virtual void replyContentLabelSelectAddressWithComponents(const Json& components) { (void)components; }
};

// The text of a reply, a sub-reply or a topic: a copyable label with tappable links
// and @-names and the long-press menu, whose events reach the owner together with
// the reply the text belongs to. Made with create (it is its label's delegate).
class ReplyContentLabel : public UIView, public QMCopyableLabelDelegate, public UIGestureRecognizerDelegate {
 public:
  template <typename Label = ReplyContentLabel>
  static std::shared_ptr<Label> create(CGRect frame) {
    auto view = std::make_shared<Label>(frame);
    view->setup();
    return view;
  }
  explicit ReplyContentLabel(CGRect frame);

  const std::shared_ptr<ReplyInfo>& replyInfo() const { return replyInfo_; }
  void setReplyInfo(std::shared_ptr<ReplyInfo> reply) { replyInfo_ = std::move(reply); }
  void setDelegate(std::weak_ptr<ReplyContentLabelDelegate> delegate) { delegate_ = std::move(delegate); }
  QMCopyableLabel& copyLabel() const { return *copyLabel_; }

  void addTapGesture();
  void handleTap(UIGestureRecognizer& recognizer);

  void setContentLabelBackgroundColor(const UIColor& color);
  void setContentLabelTextColor(const UIColor& color);
  void setContentLabelTextAlignment(NSTextAlignment alignment);
  void setContentLabelNumberOfLines(int lines);
  // The text, with its web addresses made tappable.
  void setContentLabelText(const std::string& text);
  void setAddressInTextWithAddrArray(const std::vector<Json>& entries);
  // Each "@" + name of the {"uid", "name"} list becomes tappable.
  void setAtAddressInTextWithAddrArray(const std::vector<Json>& members, const std::string& ignoreFrontStr = {});
  void setContentLabelTimeString(const std::string& text);
  void setContentLabelTextString(const std::string& text);
  void setContentLabelCopyingEnabled(bool on);
  void setContentLabelDeletingEnabled(bool on);
  void setContentLabelTopEnabled(bool on);
  void setContentLabelCancelTopEnabled(bool on);
  void setContentLabelEditEnabled(bool on);
  void setContentLabelReportEnabled(bool on);
  // The application font at the given font's size (family and weight are not kept).
  void setContentLabelFont(const UIFontPtr& font);
  void setContentLabelLineBreakMode(NSLineBreakMode mode);
  void setContentLabelAttributedText(const NSAttributedString& text);
  // The same without link detection.
  void setContentLabelAttributedText1(const NSAttributedString& text);
  static std::vector<Json> addAtAddressInReplyLabelWithAddress(const std::vector<Json>& members);

  // The inner label's events.
  void didPopMenuDeletePressed(const void* sender, int64_t tag) override;
  void didPopMenuTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuEditItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuReportItemPressed(const void* sender, int64_t tag) override;
  void didQMCopyLabelSelectLinkWithURL(const std::string& url) override;
  void didQMCopyLabelClickedContentWithTag(int64_t tag) override;
  void didQMCopyLabelSelectAddressWithComponents(const Json& components) override;

 protected:
  std::shared_ptr<ReplyContentLabelDelegate> delegate() const { return delegate_.lock(); }

 private:
  void setup();

  std::shared_ptr<ReplyInfo> replyInfo_;
  std::weak_ptr<ReplyContentLabelDelegate> delegate_;
  std::shared_ptr<QMCopyableLabel> copyLabel_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
};

// The notice area's reply text: pinning and unpinning carry the reply.
class NoticeReplyContentLabel : public ReplyContentLabel {
 public:
  using ReplyContentLabel::ReplyContentLabel;
  void didPopMenuTopItemPressed(const void* sender, int64_t tag) override;
  void didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) override;
};
