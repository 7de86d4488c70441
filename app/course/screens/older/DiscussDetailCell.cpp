/*
 * Shows a first-level reply with its nested second-level replies in one row, stacked by measured
 * text heights. The constructor builds the fixed views; setDiscuss fills them and adds two tagged
 * labels for each nested reply. Those labels stay in the content view until clearReplyContentLabs
 * finds them by tag, so a reused row has to be cleared before it is filled again.
 * getDiscussDetailCellHeight repeats the same sums without views, and the two must be changed
 * together.
 */
#include "app/course/screens/older/DiscussDetailCell.h"

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// h(text, width): the text without line feeds at 14, rounded up to a whole point.
CGFloat replyRowTextHeight(const std::string& text, CGFloat width) {
  // Joins the lines here because getDiscussDetailCellHeight passes raw content, while setDiscuss
  // passes text it has already joined.
  return CourseApi::getStringHeight(DiscussScreenParts::withoutLineFeeds(text), 14, false, width);
}

UIColor replyRowTextGrey() { return UIColor::colorWithRGB255(135, 135, 136); }

}  // namespace

DiscussDetailCell::DiscussDetailCell(UITableViewCellStyle style, CGFloat cellWidth,
                                     const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), cellWidth_(cellWidth) {
  const CGFloat w = cellWidth_;
  UIView& content = contentView();
  content.setFrame(CGRectMake(0, 0, w, 105));
  content.addSubview(DiscussScreenParts::rowHeader(w, createrImageView_, createrNameLab_, floorLab_));
  contentLab_ = DiscussScreenParts::rowLabel(CGRectMake(15, 55, w - 30, 20), 14, replyRowTextGrey(), 0);
  content.addSubview(contentLab_);
  // The time and the reply button share one container, so setDiscuss moves both below the text
  // with a single frame.
  timeView_ = std::make_shared<UIView>(CGRectMake(15, 80, w - 30, 15));
  timeView_->setBackgroundColor(UIColor::clearColor());
  timeLab_ = DiscussScreenParts::rowLabel(CGRectMake(0, 0, 120, 15), 10, UIColor::colorWithRGB255(185, 185, 185), 1);
  timeView_->addSubview(timeLab_);
  replyBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  replyBtn_->setFrame(CGRectMake(w - 55, 0, 25, 15));
  replyBtn_->setTitle("回复", UIControlStateNormal);
  replyBtn_->setTitleColor(UIColor::colorWithRGB255(123, 159, 49), UIControlStateNormal);
  replyBtn_->titleLabel()->setFont(getDefaultFontWithSize(11));
  replyBtn_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentRight);
  // The handler holds a plain pointer to the cell, so the button must not outlive it.
  replyBtn_->addTarget([this](UIControl&, UIEvent*) { selectReply(); }, UIControlEventTouchUpInside);
  timeView_->addSubview(replyBtn_);
  content.addSubview(timeView_);
}

std::shared_ptr<DiscussDetailCell> DiscussDetailCell::create(UITableViewCellStyle style, CGFloat cellWidth,
                                                             const std::string& reuseIdentifier) {
  return std::make_shared<DiscussDetailCell>(style, cellWidth, reuseIdentifier);
}

void DiscussDetailCell::setDiscuss(std::shared_ptr<DiscussReply> reply, int64_t floor) {
  discuss_ = std::move(reply);
  index_ = floor;
  // A null reply is stored, but what the row displays stays unchanged.
  if (!discuss_) return;
  const DiscussReply& r = *discuss_;
  const CGFloat w = cellWidth_;
  contentView().setFrame(CGRectMake(0, 0, w, getDiscussDetailCellHeight(r, w)));
  DiscussScreenParts::fillRowHeader(*createrImageView_, *createrNameLab_, *floorLab_, r.user, floor);
  const std::string text = DiscussScreenParts::withoutLineFeeds(r.content);
  const CGFloat h = replyRowTextHeight(text, w - 30);
  contentLab_->setFrame(CGRectMake(15, 55, w - 30, h));
  contentLab_->setText(text);
  timeView_->setFrame(CGRectMake(15, 55 + h + 5, w - 30, 15));
  timeLab_->setText(CourseApi::getTimeByTimeForm(Json(r.createtime)));
  // The nested replies start below 55 for the header, the text, a gap of 5, the time line of 15
  // and a gap of 10. A text height of 34 puts the first at 119.
  CGFloat y = h + 85;
  int64_t i = 0;
  for (const auto& second : r.replyList) {
    // Null entries take no space here or in the height sum, and i does not advance, so the tags
    // stay consecutive.
    if (!second) continue;
    const std::string t = DiscussScreenParts::withoutLineFeeds(second->content);
    // Measured at the label's own width: indented by 45, it ends 15 before the right edge.
    const CGFloat d = replyRowTextHeight(t, w - 60);
    auto textLab = DiscussScreenParts::rowLabel(CGRectMake(45, y, w - 60, d), 14, replyRowTextGrey(), 0);
    textLab->setText(t);
    textLab->setTag(kReplyTextTag + i);
    contentView().addSubview(textLab);
    auto nameLine = DiscussScreenParts::rowLabel(CGRectMake(45, y + d + 5, w - 60, 15), 11, replyRowTextGrey(), 1);
    // Both labels of a nested reply share the offset i: the second reply gets 1015092101 for its
    // text and 2015092101 for its name line.
    nameLine->setTag(kReplyNameTag + i);
    const std::string time = CourseApi::getTimeByTimeForm(Json(second->createtime));
    const std::string name = second->user ? second->user->realName : "";
    // Without a name the time stands alone, with no leading blanks.
    const std::string line = name.empty() ? time : name + "    " + time;
    if (!line.empty()) {
      NSMutableAttributedString styled(line, {{NSFontAttributeName, getDefaultFontWithSize(11)},
                                              {NSForegroundColorAttributeName, replyRowTextGrey()}});
      // The whole line starts in the name's style; the time's range then gets a smaller font and a
      // lighter grey. The range is used only when the search finds it.
      const Strings::Range at = Strings::rangeOfString(line, time);
      if (at.location != Strings::kNotFound) {
        styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(10), NSMakeRange(at.location, at.length));
        styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(185, 185, 185),
                            NSMakeRange(at.location, at.length));
      }
      nameLine->setAttributedText(styled);
    }
    contentView().addSubview(nameLine);
    // The text height, a gap of 5, the name line of 15 and another gap of 5, matching the 15 + 10
    // in getDiscussDetailCellHeight.
    y += d + 25;
    ++i;
  }
}

void DiscussDetailCell::clearReplyContentLabs() {
  // Iterates over a copy, since removing a view changes the list being walked.
  for (const auto& view : std::vector<std::shared_ptr<UIView>>(contentView().subviews())) {
    // The limit is one below kReplyTextTag, so it matches nested texts and name lines alike;
    // contentLab_ is also a direct label but is given no such tag here.
    if (dynamic_cast<UILabel*>(view.get()) && view->tag() > 1015092099) view->removeFromSuperview();
  }
}

std::vector<UILabel*> DiscussDetailCell::replyLabels() const {
  std::vector<UILabel*> labels;
  for (const auto& view : contentView().subviews()) {
    // The pointers do not own the labels, so they should not be kept beyond the next
    // clearReplyContentLabs.
    if (auto* label = dynamic_cast<UILabel*>(view.get()); label && view->tag() > 1015092099) labels.push_back(label);
  }
  return labels;
}

CGFloat DiscussDetailCell::getDiscussDetailCellHeight(const DiscussReply& reply, CGFloat cellWidth) {
  // The fixed part is 85, as in setDiscuss. With a text of 34 and nested texts of 17 and 34, the
  // height is 119 + 42 + 59 = 220.
  CGFloat height = replyRowTextHeight(reply.content, cellWidth - 30) + 55 + 5 + 15 + 10;
  for (const auto& second : reply.replyList) {
    if (second) height += replyRowTextHeight(second->content, cellWidth - 60) + 15 + 10;
  }
  return height;
}

void DiscussDetailCell::selectReply() {
  // Passes the reply and floor from the latest setDiscuss; with the delegate gone, nothing
  // happens.
  if (auto delegate = delegate_.lock()) delegate->discussDetailCellDidClickReplyButton(*this, discuss_, index_);
}
