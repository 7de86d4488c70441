/*
 * Turns the shared reply row into a floor of a topic by overriding the base's hooks for rights,
 * texts, picture addresses and layout. A row is made by `create`, given its delegate, index and
 * rights, and then filled through `setReplyInfo` or `setReplyInfoDetail`, which record the mode in
 * `detail_` for `fillText` to read. Taps go back out with the reply and `replyIndex`: answering
 * and praise through the base's delegate, reports and pinning through `topicDelegate_`.
 */
#include "app/group/screens/topic/TopicReplyTableViewCell.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/group/screens/widgets/GroupTextMarks.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<TopicReplyTableViewCell> TopicReplyTableViewCell::create(double cellWidth,
                                                                         const std::string& reuseIdentifier) {
  // The set-up cannot move into the constructor: `styleTopicRow` calls `shared_from_this`, which
  // works only once a shared pointer owns the cell. It runs after `setup` because it restyles the
  // row's labels and buttons, and it makes `background_`, on which `layoutSubviews` relies.
  auto cell = std::make_shared<TopicReplyTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  cell->styleTopicRow();
  return cell;
}

TopicReplyTableViewCell::TopicReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : ReplyRowCell(cellWidth, reuseIdentifier, TopicReplyRowSizes::look()) {}

// The topic's colours, and a clear button under everything that answers the floor.
void TopicReplyTableViewCell::styleTopicRow() {
  setBackgroundColor(UIColor::colorWithWhite(0.980));
  timeLabel().setTextColor(UIColor::colorWithWhite(0.698));
  separator().setBackgroundColor(UIColor::colorWithWhite(0.851));
  addFriendButton().layer().setCornerRadius(3);
  praiseButton().setImageEdgeInsets(UIEdgeInsetsMake(0, -6, 0, 0));
  // The cell owns the button and the button keeps this block, so a strong pointer in it would keep
  // the cell alive for ever.
  const auto weak = std::weak_ptr<TopicReplyTableViewCell>(
      std::static_pointer_cast<TopicReplyTableViewCell>(shared_from_this()));
  background_ = UIButton::buttonWithType(UIButtonTypeCustom);
  background_->setBackgroundColor(UIColor::clearColor());
  background_->setFrame(contentView().bounds());
  background_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto cell = weak.lock()) cell->toReply();
  }, UIControlEventTouchUpInside);
  // Index 0 puts the button behind the other content, so that the row's own buttons get their
  // touches first and a tap beside them answers the floor.
  contentView().insertSubview(background_, 0);
}

// The delegate is kept twice, weakly both times: the base knows it only as a
// `ReplyRowCellDelegate`, which lacks the report and pinning calls, so those need the topic's own
// type. A delegate already gone leaves both empty.
void TopicReplyTableViewCell::setDelegate(std::weak_ptr<TopicReplyTableViewCellDelegate> delegate) {
  topicDelegate_ = delegate;
  ReplyRowCell::setDelegate(std::weak_ptr<ReplyRowCellDelegate>(delegate.lock()));
}

void TopicReplyTableViewCell::setAddBtnCallBack(std::function<void(int64_t)> block) {
  const auto weak = std::weak_ptr<TopicReplyTableViewCell>(
      std::static_pointer_cast<TopicReplyTableViewCell>(shared_from_this()));
  // The block sits in a member of the cell itself, hence the weak pointer. The tag is read at the
  // tap, not here, so a tag set later, as when the row is reused, is the one reported.
  addFriendCallBack = [weak, block = std::move(block)](const std::shared_ptr<ReplyInfo>&) {
    auto cell = weak.lock();
    if (cell && block) block(cell->addFriendButton().tag());
  };
}

void TopicReplyTableViewCell::setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId) {
  // Set before the base takes the reply, because `fillText` chooses by it. Both setters assign it,
  // so a reused cell does not keep the mode of its last use.
  detail_ = false;
  ReplyRowCell::setReplyInfo(reply, userId);
}

void TopicReplyTableViewCell::setReplyInfoDetail(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId) {
  detail_ = true;
  ReplyRowCell::setReplyInfo(reply, userId);
  // Hidden after the base call, so that the base's own choice for this reply cannot bring the two
  // back.
  petalView().setHidden(true);
  addFriendButton().setHidden(true);
}

// The pointer is borrowed from the rights held in `userAuth_`, so it should not be kept across a
// later `setUserAuth`. Null when no rights were set.
const OperationAuthority* TopicReplyTableViewCell::grantedOperations() const {
  return userAuth_ ? userAuth_->operationAuth.get() : nullptr;
}

// In the reply search `attributedTitle` holds the words found, coloured at their
// first occurrence in the text; the mentions show only on a fresh reply there.
void TopicReplyTableViewCell::fillText(ReplyContentLabel& label, const ReplyInfo& reply, const std::string& text) {
  if (!detail_) {
    ReplyRowCell::fillText(label, reply, text);
    return;
  }
  // Null both when there are no found words and when the marking yields nothing; the text is then
  // set plain.
  const auto highlighted =
      reply.attributedTitle.empty() ? nullptr : GroupTextMarks::getAttributedString(text, reply.attributedTitle);
  if (highlighted) {
    NSMutableAttributedString styled;
    styled.appendAttributedString(
        NSAttributedString("", {{NSFontAttributeName, getDefaultFontWithSize(Device::isIphone6OrLater() ? 17 : 16)}}));
    styled.appendAttributedString(*highlighted);
    label.setContentLabelAttributedText(styled);
  } else {
    label.setContentLabelText(text);
  }
  label.setContentLabelTextColor(UIColor::colorWithWhite(0.2));
  const double minutes = reply.replyCreateTime.empty() ? 0 : BaseApi::minutesFormNow(Json(reply.replyCreateTime));
  // A reply without a time counts as 0 minutes and so is not fresh; 5 minutes still is, 6 no
  // longer.
  const bool fresh = minutes > 0 && minutes <= 5;
  // The call is made with an empty list too, so that a reused label does not keep the mentions of
  // its former reply.
  label.setAtAddressInTextWithAddrArray(fresh && reply.arrAtToInfo && reply.arrAtToInfo->is_array()
                                            ? std::vector<Json>(reply.arrAtToInfo->begin(), reply.arrAtToInfo->end())
                                            : std::vector<Json>{});
}

// Every picture, a sub-reply's too, opens in full fitted to two screens.
std::vector<std::string> TopicReplyTableViewCell::pictureAddresses(const ReplyInfo& reply) const {
  std::vector<std::string> images;
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return images;
  // Entries that are not objects are skipped, while an empty address passes through unchanged and
  // still takes its place, so positions follow the order of the picture entries.
  for (const Json& entry : *reply.arrReplyImageList)
    if (entry.is_object())
      images.push_back(TopicReplyRowSizes::getRatioImageUrlWithOriginUrl(DictionaryValues::text(entry, "imgUrl"), 2));
  return images;
}

// The badge just after the name, a little higher; "+好友" after it.
void TopicReplyTableViewCell::layoutSubviews() {
  // The base goes first: the places below start from the name button's frame and replace what the
  // base gave the badge and the friend button.
  ReplyRowCell::layoutSubviews();
  background_->setFrame(contentView().bounds());
  const CGRect name = nameButton().frame();
  const double stars = replyInfo() && replyInfo()->petalInfo ? replyInfo()->petalInfo->starCount : 0;
  // The badge widens by 15.6 a star. With the name at x 60, y 10 and 40 wide, two stars give a
  // badge at x 105, y 5, 62.2 wide.
  petalView().setFrame(CGRectMake(name.origin.x + name.size.width + 5, name.origin.y - 5, stars * 15.6 + 31, 31));
  const CGRect badge = petalView().frame();
  // In that example the badge ends at 167.2 and the friend button starts at 174.2, 7 points on.
  // Without stars the badge is 31 wide and ends at 136, and the button starts at 130.4, 5.6 points
  // inside the badge's frame.
  const double x = badge.origin.x + badge.size.width + 10 - (stars == 0 ? 15.6 : 3);
  addFriendButton().setFrame(CGRectMake(x, name.origin.y + 2, 32, 16));
}

// --- Events ---

void TopicReplyTableViewCell::toReply() {
  // `replyIndex` is whatever `setReplyIndex` last stored, so the page has to set it again whenever
  // it reuses the cell, or the event names another floor.
  if (auto d = rowDelegate()) d->addSubReplyInTopicReplyTableViewCell(replyInfo(), replyIndex);
}

void TopicReplyTableViewCell::toggleParise() {
  if (auto d = rowDelegate()) d->didTopicReplyTableViewCellPraisePressedWithReplyInfo(replyInfo(), replyIndex);
}

// Takes the reply as an argument instead of using `replyInfo()`, so the one reported may differ
// from the floor's own; the index sent along is still the floor's.
void TopicReplyTableViewCell::reportReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto d = topicDelegate_.lock()) d->reportReplyInTopicReplyTableViewCell(reply, replyIndex);
}

void TopicReplyTableViewCell::addTopStateToTopic() {
  if (auto d = topicDelegate_.lock()) d->didTopicReplyTableViewCellToTopwithReplyInfo(replyInfo(), replyIndex);
}

void TopicReplyTableViewCell::cancelTopStateForTopic() {
  if (auto d = topicDelegate_.lock()) d->didTopicReplyTableViewCellToCancelTopwithReplyInfo(replyInfo(), replyIndex);
}

void TopicReplyTableViewCell::didTriggerReportEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  // A report from the picture viewer takes the same way out as one from the row.
  reportReply(reply);
}
