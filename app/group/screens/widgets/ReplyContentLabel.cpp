/*
 * Wraps one copyable label in a view and passes its events on to a weakly held delegate. Setters
 * go straight to the inner label, which exists only once setup has run, so instances come from
 * create. Menu, link and tap events arrive here and leave with the reply set at that moment, or in
 * the topic form where there is one. With the delegate gone, events are dropped.
 */
#include "app/group/screens/widgets/ReplyContentLabel.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/ReplyInfo.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

ReplyContentLabel::ReplyContentLabel(CGRect frame) : UIView(frame) {}

// Runs after construction because sharedView() needs a shared owner, which an object still in its
// constructor lacks. The inner label sits at the origin in this view's own coordinates: a frame of
// (10, 20, 200, 40) gives it (0, 0, 200, 40), and the mask makes it follow later resizes.
void ReplyContentLabel::setup() {
  copyLabel_ = QMCopyableLabel::create(CGRectMake(0, 0, frame().size.width, frame().size.height));
  copyLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  copyLabel_->setDelegate(std::dynamic_pointer_cast<QMCopyableLabelDelegate>(sharedView()));
  addSubview(copyLabel_);
}

void ReplyContentLabel::addTapGesture() {
  // The view owns the recognizer and the recognizer owns this closure, so a strong capture would
  // form a cycle and neither would be freed.
  tap_ = std::make_shared<UITapGestureRecognizer>([weak = std::weak_ptr<UIView>(sharedView())](UIGestureRecognizer& r) {
    if (auto self = std::dynamic_pointer_cast<ReplyContentLabel>(weak.lock())) self->handleTap(r);
  });
  tap_->setDelegate(std::dynamic_pointer_cast<UIGestureRecognizerDelegate>(sharedView()));
  addGestureRecognizer(tap_);
}

void ReplyContentLabel::handleTap(UIGestureRecognizer&) {
  // The reply is read at tap time, so a later setReplyInfo is honoured without adding the gesture
  // again. It is null for a topic's text.
  if (auto d = delegate()) d->addSubReply(replyInfo_);
}

void ReplyContentLabel::setContentLabelBackgroundColor(const UIColor& color) {
  setBackgroundColor(color);
  copyLabel_->setBackgroundColor(color);
}
void ReplyContentLabel::setContentLabelTextColor(const UIColor& color) { copyLabel_->setTextColor(color); }
void ReplyContentLabel::setContentLabelTextAlignment(NSTextAlignment alignment) {
  copyLabel_->setTextAlignment(alignment);
}
void ReplyContentLabel::setContentLabelNumberOfLines(int lines) { copyLabel_->setNumberOfLines(lines); }
void ReplyContentLabel::setContentLabelText(const std::string& text) {
  // The link scan takes no text of its own and works on what the label holds, so the text has to
  // be set first.
  copyLabel_->setText(text);
  copyLabel_->checkTypeLinkInText();
}
void ReplyContentLabel::setAddressInTextWithAddrArray(const std::vector<Json>& entries) {
  copyLabel_->checkTypeAddressInTextWithAddress(entries);
}
void ReplyContentLabel::setAtAddressInTextWithAddrArray(const std::vector<Json>& members,
                                                        const std::string& ignoreFrontStr) {
  copyLabel_->checkTypeAtAddressInTextWithAddress(members, ignoreFrontStr);
}
void ReplyContentLabel::setContentLabelTimeString(const std::string& text) { copyLabel_->setTimeString(text); }
void ReplyContentLabel::setContentLabelTextString(const std::string& text) { copyLabel_->setTextString(text); }
void ReplyContentLabel::setContentLabelCopyingEnabled(bool on) { copyLabel_->setCopyingEnabled(on); }
void ReplyContentLabel::setContentLabelDeletingEnabled(bool on) { copyLabel_->setDeletingEnabled(on); }
void ReplyContentLabel::setContentLabelTopEnabled(bool on) { copyLabel_->setTopEnabled(on); }
void ReplyContentLabel::setContentLabelCancelTopEnabled(bool on) { copyLabel_->setCancelTopEnabled(on); }
void ReplyContentLabel::setContentLabelEditEnabled(bool on) { copyLabel_->setEditEnabled(on); }
void ReplyContentLabel::setContentLabelReportEnabled(bool on) { copyLabel_->setReportEnabled(on); }
// Only the point size is taken over: a bold 14-point font becomes the default font at 14. A null
// font leaves the current one in place.
void ReplyContentLabel::setContentLabelFont(const UIFontPtr& font) {
  if (font) copyLabel_->setFont(getDefaultFontWithSize(font->pointSize()));
}
void ReplyContentLabel::setContentLabelLineBreakMode(NSLineBreakMode mode) { copyLabel_->setLineBreakMode(mode); }
void ReplyContentLabel::setContentLabelAttributedText(const NSAttributedString& text) {
  copyLabel_->setAttributedText(text);
  copyLabel_->checkTypeLinkInText();
}
// For text whose links should stay plain, since no scan follows here.
void ReplyContentLabel::setContentLabelAttributedText1(const NSAttributedString& text) {
  copyLabel_->setAttributedText(text);
}
std::vector<Json> ReplyContentLabel::addAtAddressInReplyLabelWithAddress(const std::vector<Json>& members) {
  return QMCopyableLabel::addAtAddressWithAddress(members);
}

void ReplyContentLabel::didPopMenuDeletePressed(const void*, int64_t) {
  if (auto d = delegate()) d->deleteReply(replyInfo_);
}
void ReplyContentLabel::didPopMenuTopItemPressed(const void*, int64_t) {
  if (auto d = delegate()) d->addTopStateToTopic();
}
void ReplyContentLabel::didPopMenuCancelTopItemPressed(const void*, int64_t) {
  if (auto d = delegate()) d->cancelTopStateForTopic();
}
void ReplyContentLabel::didPopMenuEditItemPressed(const void*, int64_t) {
  auto d = delegate();
  if (!d) return;
  // The presence of a reply decides the target: with one set, that reply is edited; with null, the
  // topic is.
  if (replyInfo_)
    d->editReply(replyInfo_);
  else
    d->editTopic();
}
void ReplyContentLabel::didPopMenuReportItemPressed(const void*, int64_t) {
  auto d = delegate();
  if (!d) return;
  if (replyInfo_)
    d->reportReply(replyInfo_);
  else
    d->reportTopic();
}
void ReplyContentLabel::didQMCopyLabelSelectLinkWithURL(const std::string& url) {
  if (auto d = delegate()) d->didReplyContentLabelSelectLinkWithURL(url);
}
// A click on the content, reported by the inner label, ends in the same delegate call as
// handleTap.
void ReplyContentLabel::didQMCopyLabelClickedContentWithTag(int64_t) {
  if (auto d = delegate()) d->addSubReply(replyInfo_);
}
void ReplyContentLabel::didQMCopyLabelSelectAddressWithComponents(const Json& components) {
  if (auto d = delegate()) d->replyContentLabelSelectAddressWithComponents(components);
}

// Picks the delegate overload that takes the reply, where the base class calls the one without
// arguments. A delegate serving both kinds of label has to override both.
void NoticeReplyContentLabel::didPopMenuTopItemPressed(const void*, int64_t) {
  if (auto d = delegate()) d->addTopStateToTopic(replyInfo());
}
void NoticeReplyContentLabel::didPopMenuCancelTopItemPressed(const void*, int64_t) {
  if (auto d = delegate()) d->cancelTopStateForTopic(replyInfo());
}
