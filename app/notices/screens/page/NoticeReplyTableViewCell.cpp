/*
 * Draws the notice-specific parts of a reply row on top of ReplyRowCell: the mark on a pinned
 * reply, the place of the badge after it, and the actions for pinning, answering and deleting.
 * Actions are passed to the delegate, which is held weakly, so they do nothing once it is gone.
 * The name mark has to be placed before badgeStart is read, since a pinned row's badge is
 * positioned from the mark's frame.
 */
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

// Setup runs after the constructor has finished, so virtual calls made during it reach this
// class's overrides. Cells built without this factory lack that step.
std::shared_ptr<NoticeReplyTableViewCell> NoticeReplyTableViewCell::create(double cellWidth,
                                                                       const std::string& reuseIdentifier) {
  auto cell = std::make_shared<NoticeReplyTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  return cell;
}

NoticeReplyTableViewCell::NoticeReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : ReplyRowCell(cellWidth, reuseIdentifier) {}

// The delegate is stored twice: the base class keeps it for the shared row actions, while
// noticeDelegate_ keeps the wider type that the pin calls need. An expired delegate clears both.
void NoticeReplyTableViewCell::setDelegate(std::weak_ptr<NoticeReplyTableViewCellDelegate> delegate) {
  noticeDelegate_ = delegate;
  ReplyRowCell::setDelegate(std::weak_ptr<ReplyRowCellDelegate>(delegate.lock()));
}

NoticeReplyContentLabel& NoticeReplyTableViewCell::contentLabel() const {
  // The cast is unchecked and holds only because makeContentLabel creates this very type; the two
  // must change together.
  return static_cast<NoticeReplyContentLabel&>(ReplyRowCell::contentLabel());
}

std::shared_ptr<ReplyContentLabel> NoticeReplyTableViewCell::makeContentLabel(CGRect frame) {
  return ReplyContentLabel::create<NoticeReplyContentLabel>(frame);
}

void NoticeReplyTableViewCell::addNameMark(UIView& content) {
  topMark_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topMark_->setBackgroundColor(UIColor::clearColor());
  topMark_->setTitle(kTopMarkTitle, UIControlStateNormal);
  topMark_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  topMark_->titleLabel()->setFont(getDefaultFontWithSize(11));
  topMark_->layer().setCornerRadius(3);
  // One physical pixel: at scale 2 the border is 0.5 points wide.
  topMark_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  topMark_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  // The button serves as a plain label, so it must not take touches meant for the row.
  topMark_->setUserInteractionEnabled(false);
  topMark_->setHidden(true);
  content.addSubview(topMark_);
}

// Needs the name label's final frame, because the mark starts 5 points after it. On a plus model
// with a name line of 20, the top is 14 + (20 - 16 + 2) / 2 = 17.
void NoticeReplyTableViewCell::placeNameMark(const ReplyInfo& reply, double nameLine) {
  const bool plus = Device::isIphone6plus();
  const double q = plus ? 16 : 15;
  const double top = Device::isIphone6OrLater() ? 14 : 11;
  topMark_->setFrame(CGRectMake(nameLabel().frame().origin.x + nameLabel().frame().size.width + 5,
                                top + (nameLine - q + 2) / 2, plus ? 32 : 30, plus ? 18 : 17));
  // Set at each placement in both directions, so a reused cell does not keep the mark of the reply
  // it showed before.
  topMark_->setHidden(reply.replyTop != 1);
}

// For a name ending at 100 on a non-plus phone, the mark covers 105 to 135 and the badge starts at
// 140. An unpinned reply uses the base position.
double NoticeReplyTableViewCell::badgeStart() const {
  const bool pinned = replyInfo() && replyInfo()->replyTop == 1;
  return pinned ? CGRectGetMaxX(topMark_->frame()) + 5 : ReplyRowCell::badgeStart();
}

// The pointer is borrowed from userAuth and lasts only as long as that does; null means no rights
// were handed over.
const OperationAuthority* NoticeReplyTableViewCell::grantedOperations() const {
  return userAuth ? userAuth->operationAuth.get() : nullptr;
}

void NoticeReplyTableViewCell::addTopStateToTopic(const std::shared_ptr<ReplyInfo>& reply) {
  // A null argument stands for the reply this cell is showing.
  if (auto owner = noticeDelegate_.lock()) owner->topTopicInTopicDetailViewCell(reply ? reply : replyInfo());
}

void NoticeReplyTableViewCell::cancelTopStateForTopic(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = noticeDelegate_.lock()) owner->cancelTopTopicInTopicDetailViewCell(reply ? reply : replyInfo());
}

void NoticeReplyTableViewCell::didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  addTopStateToTopic(reply);
}

void NoticeReplyTableViewCell::didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  cancelTopStateForTopic(reply);
}

void NoticeReplyTableViewCell::toReply() {
  if (auto owner = rowDelegate(); owner && replyInfo()) owner->addSubReplyInTopicReplyTableViewCell(replyInfo(), replyIndex);
}

// Sub-reply views carry the tag 200 plus their position, so 203 means the fourth one. Smaller tags
// are refused before the subtraction, as a negative result would turn into a huge unsigned index.
void NoticeReplyTableViewCell::cancelSubReply(long tag) {
  const auto& reply = replyInfo();
  if (!reply || tag < 200) return;
  const auto index = static_cast<size_t>(tag - 200);
  if (index >= reply->subReplyListArray.size() || !reply->subReplyListArray[index]) return;
  if (auto owner = rowDelegate())
    owner->cancelReplyInTopicReplyTableViewCell(reply->subReplyListArray[index]->replyID, reply->topicID);
}
