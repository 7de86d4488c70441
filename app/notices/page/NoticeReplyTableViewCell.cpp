/*
 * Shows one reply of a notice, with its pictures, edit hint and sub-replies, as a table row whose
 * height is worked out from the data and the cell width alone. The measuring functions and
 * setReplyInfo share the same helpers and gaps, so a change to a size must keep both sides in
 * step. create builds the fixed parts through setup; setReplyInfo then fills them for a reply,
 * rebuilds the picture and sub-reply views and starts the thumbnail loads. userAuth and sendSign
 * are read during that fill, so they must be set before it. Taps and menu choices go out through
 * delegate_ or a callback and change no reply here.
 */
#include "app/notices/page/NoticeReplyTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/UserAuthority.h"
#include "app/group/topic/TopicThumbnails.h"
#include "app/group/widgets/GroupHeadPicView.h"
#include "app/petal/PetalStarView.h"
#include "app/resource/records/PetalInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace notice_reply_cell_detail {

// Picks between the two layouts of the row: the first number is for iPhone 6 and later, the second
// for smaller devices. Pairs such as (12, 10) recur in measuring and in placing, and have to be
// edited together.
double noticeReplySize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }
double noticeReplyLine(double large, double small) {
  return getDefaultFontWithSize(noticeReplySize(large, small))->lineHeight();
}
double noticeReplyHeight(const std::string& text, double large, double small, double width) {
  return GroupAPI::getStringHeight(text, noticeReplySize(large, small), false, width);
}
double noticeReplyWidth(const std::string& text, double size, double height) {
  return GroupAPI::getStringWidth(text, size, false, height);
}
// The text column starts behind the head picture: 15 + 44 plus a gap of 15 gives 74 on the large
// layout, and 10 + 35 + 10 gives 55 on the small one. Moving or resizing the picture in setup
// means changing this too.
double noticeReplyLeft() { return noticeReplySize(74, 55); }
// The reply text starts under the head picture, which ends at 12 + 44 = 56 or 10 + 35 = 45, so 12
// or 10 points stay free between them.
double noticeReplyTop() { return noticeReplySize(68, 55); }
// One device pixel in points, for hairlines: 0.5 at a screen scale of 2.
double noticeReplyPixel() { return 1 / UIScreen::mainScreen().scale(); }
const UIColor& noticeReplyRed() {
  static const UIColor red = UIColor::colorWithRGB255(255, 51, 51);
  return red;
}
const UIColor& noticeReplyBlue() {
  static const UIColor blue = UIColor::colorWithRGB255(0, 102, 204);
  return blue;
}

// More than 0 and at most 5 minutes old.
bool noticeReplyIsFresh(const std::string& stamp) {
  if (stamp.empty()) return false;
  const double minutes = BaseApi::minutesFormNow(Json(stamp));
  return minutes > 0 && minutes <= 5;
}

// Turns a byte position in UTF-8 text into the UTF-16 range that attributed strings count in. For
// "张三: hi" with part "hi", at is 8 bytes, and the result is location 4, length 2. An empty part or
// a failed search gives an NSNotFound range of length 0, so callers can pass the result of find or
// rfind unchecked.
NSRange noticeReplyRange(const std::string& text, size_t at, const std::string& part) {
  if (part.empty() || at == std::string::npos) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(Strings::utf16Length(std::string_view(text).substr(0, at)), Strings::utf16Length(part));
}

// True as soon as one entry is an object, matching the loops that skip other entries. The cell
// height and the sub-reply strip both ask this, so they reserve space for pictures in the same
// cases.
bool noticeReplyHasPictures(const ReplyInfo& reply) {
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return false;
  return std::any_of(reply.arrReplyImageList->begin(), reply.arrReplyImageList->end(),
                     [](const Json& entry) { return entry.is_object(); });
}

// Accepts a size given as a number or as text, so 640 and "640" both come out as 640. A missing
// key or another kind of value gives 0, which setReplyInfo later takes as a picture without a
// size.
double noticeReplyNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<double>();
  if (found->is_string()) return Strings::doubleValue(found->get<std::string>());
  return 0;
}

std::string noticeReplyText(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace notice_reply_cell_detail

// --- measuring ---

double NoticeReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply) {
  using namespace notice_reply_cell_detail;
  // A 375-point cell on the large layout leaves 375 - 74 - 15 = 286 points for text and the
  // reply's own pictures.
  const double w = cellWidth - noticeReplyLeft() - noticeReplySize(15, 10);
  // Sub-reply pictures stand three in a line with two gaps of 3 points, hence the 6: from 286
  // points each gets 280 / 3, about 93.3.
  return isTopReply ? w : (w - 6) / 3;
}

// Sums the height of the reply's own pictures and, as a side effect, stores each shown size in the
// entry as pwidth and pheight. setReplyInfo reads those keys when it places the views, so this has
// to run first and with the same maxWidth. Null or a value that is not an array gives 0.
double NoticeReplyTableViewCell::getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth) {
  using namespace notice_reply_cell_detail;
  if (!entries || !entries->is_array()) return 0;
  const double scale = UIScreen::mainScreen().scale();
  double height = 0;
  for (Json& entry : *entries) {
    if (!entry.is_object()) continue;
    // The sizes come in pixels and are rounded up to whole points. With scale 2 and maxWidth 300,
    // an 800 by 600 picture becomes 400 by 300 here and is then shrunk to 300 by 225.
    double w = std::ceil(noticeReplyNumber(entry, "litWidth") / scale);
    double h = std::ceil(noticeReplyNumber(entry, "litHeight") / scale);
    if (w > maxWidth) {
      h = std::ceil(maxWidth / w * h);
      w = maxWidth;
    }
    entry["pwidth"] = w;
    entry["pheight"] = h;
    // The gap is added even for an entry whose size is 0, because setReplyInfo moves on by the
    // same gap for it. On the large layout the 225-point picture adds 237.
    height += h + noticeReplySize(12, 10);
  }
  return height;
}

// Composes the line of a sub-reply and measures it in one go, so the text shown and the height
// reserved cannot drift apart. The time stays behind the text when that adds no height; otherwise
// it goes on a line of its own and the whole is measured again.
std::pair<std::string, double> NoticeReplyTableViewCell::subReplyTextAndHeight(const ReplyInfo& sub, double width) {
  using namespace notice_reply_cell_detail;
  const std::string base = sub.replyToName.empty()
                               ? sub.createrName + stringWithFormat(": %@", sub.replyContent)
                               : sub.createrName + stringWithFormat("回复%@: %@", sub.replyToName, sub.replyContent);
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(sub.replyCreateTime));
  const std::string joined = base + stringWithFormat("  %@", time);
  // The line with the time measured once serves as the shown line's height too.
  const double joinedHeight = noticeReplyHeight(joined, 16, 14, width);
  if (joinedHeight <= noticeReplyHeight(base, 16, 14, width)) return {joined, joinedHeight};
  const std::string apart = base + stringWithFormat("\n%@", time);
  return {apart, noticeReplyHeight(apart, 16, 14, width)};
}

std::string NoticeReplyTableViewCell::getSubReplyStr(const ReplyInfo& sub, double width) {
  return subReplyTextAndHeight(sub, width).first;
}

// Counts the text of the sub-replies with their gaps and nothing else; their pictures and edit
// hints are added in getTopicReplyCellHeight. Null entries add nothing, and an empty list gives 0
// without the leading 7 or 5 points.
double NoticeReplyTableViewCell::getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth,
                                                               const std::string&) {
  using namespace notice_reply_cell_detail;
  if (reply.subReplyListArray.empty()) return 0;
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth, true);
  double height = noticeReplySize(7, 5);
  for (const auto& sub : reply.subReplyListArray)
    if (sub) height += noticeReplySize(12, 10) + subReplyTextAndHeight(*sub, w).second;
  return height;
}

// Height of the whole row, summed in the order in which setReplyInfo places the parts. On the
// large layout, one sub-reply with a 20-point line and no pictures or hints adds 7 + 12 + 20 + 14
// = 53 below the reply's pictures, while the cursor there ends at 17 + 20 + 12 = 49, leaving 4
// points spare. The reply is not const because measuring its pictures writes sizes into their
// entries.
double NoticeReplyTableViewCell::getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId) {
  using namespace notice_reply_cell_detail;
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth, true);
  const double d = getTopicReplyImageWidthWithCellWidth(cellWidth, false);
  double height = noticeReplyTop() + noticeReplyHeight(reply.replyContent, 17, 16, w) +
                  getImageBgrHeightWithArrImageInfo(reply.arrReplyImageList.get(), w) +
                  getTopicReplyCellSubReplyHeight(reply, cellWidth, userId) + noticeReplySize(14, 12);
  // The hint of a deleted reply is left out here and hidden in setReplyInfo; both conditions have
  // to stay alike. The hint of a sub-reply depends on its text alone in both places.
  if (!reply.replyEditHint.empty() && !reply.isDelete) height += noticeReplyLine(14, 12) + noticeReplySize(3, 2);
  for (const auto& sub : reply.subReplyListArray) {
    if (!sub) continue;
    if (noticeReplyHasPictures(*sub)) height += d + 8;
    if (!sub->replyEditHint.empty()) height += noticeReplyLine(14, 12) + noticeReplySize(3, 2);
  }
  return height;
}

// Builds the list of addresses for the picture viewer. Objects are taken in order and other
// entries skipped, as in the loops that number the picture views, so a view's tag is also the
// position of its address here. That is why a missing address is still added, as an empty string.
std::vector<std::string> NoticeReplyTableViewCell::viewerAddresses(const ReplyInfo& reply) {
  using namespace notice_reply_cell_detail;
  std::vector<std::string> addresses;
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return addresses;
  const CGRect screen = UIScreen::mainScreen().bounds();
  const double scale = UIScreen::mainScreen().scale();
  for (const Json& entry : *reply.arrReplyImageList) {
    if (!entry.is_object()) continue;
    // A reply of level 0 opens with its litimg address as given; the resizing below is for the
    // other levels.
    if (reply.replyLevel == 0) {
      addresses.push_back(noticeReplyText(entry, "litimg"));
      continue;
    }
    const std::string url = noticeReplyText(entry, "imgUrl");
    const double rw = Strings::doubleValue(GroupAPI::getKeyValueFormUrl("rw", url));
    const double rh = Strings::doubleValue(GroupAPI::getKeyValueFormUrl("rh", url));
    // An address that gives no size opens as it stands, instead of dividing by zero.
    if (!(rw > 0 && rh > 0)) {
      addresses.push_back(url);
      continue;
    }
    // The smaller factor keeps both sides within twice the screen's pixels and keeps the
    // proportions. On a 375 by 667 screen at scale 2, a 3000 by 2000 picture gives 1500 / 3000 =
    // 0.5 and 2668 / 2000 = 1.334, so 0.5 wins and "/origin/" becomes "/1500_1000f/". The f at the
    // end of the format is a literal letter. A small picture gets a factor above 1.
    const double f = std::min(2 * screen.size.width * scale / rw, 2 * screen.size.height * scale / rh);
    addresses.push_back(Strings::replaceAll(
        url, "/origin/",
        stringWithFormat("/%d_%df/", static_cast<int>(rw * f), static_cast<int>(rh * f))));
  }
  return addresses;
}

// --- the row ---

std::shared_ptr<NoticeReplyTableViewCell> NoticeReplyTableViewCell::create(double cellWidth,
                                                                       const std::string& reuseIdentifier) {
  // Building takes two steps because setup calls shared_from_this, which works only once a
  // shared_ptr owns the cell. Calling setup from the constructor would throw.
  auto cell = std::make_shared<NoticeReplyTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  return cell;
}

NoticeReplyTableViewCell::NoticeReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      cellWidth_(cellWidth),
      thumbnails_(std::make_unique<TopicThumbnailRequests>()) {}

NoticeReplyTableViewCell::~NoticeReplyTableViewCell() {
  delegate_.reset();
  exiting_ = true;
  quitNetWork();
}

// Creates the parts that stay with the row through reuse and hooks up their handlers. Frames set
// here are provisional where they depend on the reply; setReplyInfo and layoutSubviews give the
// final ones. It belongs in create alone, since a second call would add a second set of views.
void NoticeReplyTableViewCell::setup() {
  using namespace notice_reply_cell_detail;
  setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  // The handlers hold the cell weakly. The cell owns the buttons and the buttons own the handlers,
  // so a shared_ptr in a handler would close a circle and keep the row alive for good.
  const auto weak = std::weak_ptr<NoticeReplyTableViewCell>(
      std::static_pointer_cast<NoticeReplyTableViewCell>(shared_from_this()));
  const auto clearButton = [] {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setBackgroundColor(UIColor::clearColor());
    return button;
  };
  // Shared by the buttons over the head picture and the name. It reads reply_ at the moment of the
  // tap, so the handlers need no renewal when the row is reused for another reply.
  const auto showAuthor = [weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->reply_) return;
    if (auto owner = cell->delegate_.lock())
      owner->toShowUserDetailInfoWithUid(cell->reply_->createrID, cell->reply_->createrName, cell->reply_->createrPic);
  };

  const double side = noticeReplySize(44, 35);
  headPic_ = std::make_shared<GroupHeadPicView>(CGRectMake(noticeReplySize(15, 10), noticeReplySize(12, 10), side, side));
  headPic_->setBackgroundColor(UIColor::clearColor());
  headPic_->layer().setCornerRadius(4);
  headPic_->layer().setBorderWidth(noticeReplyPixel());
  headPic_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  headPic_->setClipsToBounds(true);
  headPic_->setTag(kPhotoTag);
  content.addSubview(headPic_);
  headButton_ = clearButton();
  headButton_->setFrame(headPic_->frame());
  headButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(headButton_);

  const double nameLine = noticeReplyLine(16, 14);
  name_ = std::make_shared<UILabel>(CGRectMake(noticeReplyLeft(), noticeReplySize(14, 11), 0, nameLine));
  name_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  name_->setFont(getDefaultFontWithSize(noticeReplySize(16, 14)));
  name_->setTag(kNameTag);
  content.addSubview(name_);
  nameButton_ = clearButton();
  nameButton_->setTag(kNameButtonTag);
  nameButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(nameButton_);

  topMark_ = clearButton();
  topMark_->setTitle(kTopMarkTitle, UIControlStateNormal);
  topMark_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  topMark_->titleLabel()->setFont(getDefaultFontWithSize(11));
  topMark_->layer().setCornerRadius(3);
  topMark_->layer().setBorderWidth(noticeReplyPixel());
  topMark_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  // The mark is a button for its looks alone; it takes no touches.
  topMark_->setUserInteractionEnabled(false);
  topMark_->setHidden(true);
  content.addSubview(topMark_);

  praise_ = clearButton();
  praise_->setFrame(CGRectMake(cellWidth_ - 36 - 16, noticeReplySize(12, 10) + noticeReplySize(11.5, 7), 36, 21));
  praise_->setTitleColor(UIColor::colorWithRGB255(171, 174, 178), UIControlStateNormal);
  praise_->setTitleColor(UIColor::colorWithRGB255(0, 135, 255), UIControlStateSelected);
  praise_->titleLabel()->setFont(getDefaultFontWithSize(noticeReplySize(14, 12)));
  praise_->setImage(UIImage::imageNamed(kPraiseImage), UIControlStateNormal);
  praise_->setImage(UIImage::imageNamed(kPraisedImage), UIControlStateSelected);
  praise_->setTitle("0", UIControlStateNormal);
  praise_->setTag(kPraiseTag);
  praise_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
  praise_->setImageEdgeInsets(UIEdgeInsetsMake(0, -8, 0, 0));
  // A tap is passed on without touching the button. The selected state and the count change when
  // setReplyInfo is next called with updated data.
  praise_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->reply_) return;
    if (auto owner = cell->delegate_.lock())
      owner->didTopicReplyTableViewCellPraisePressedWithReplyInfo(cell->reply_, cell->replyIndex);
  }, UIControlEventTouchUpInside);
  content.addSubview(praise_);

  time_ = std::make_shared<UILabel>(CGRectMake(noticeReplyLeft(), noticeReplySize(14, 11) + nameLine + noticeReplySize(6, 2),
                                               cellWidth_ - noticeReplyLeft() - noticeReplySize(15, 10),
                                               noticeReplyLine(14, 12)));
  time_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  time_->setFont(getDefaultFontWithSize(noticeReplySize(14, 12)));
  time_->setTag(kTimeTag);
  content.addSubview(time_);

  petal_ = std::make_shared<PetalStarView>(CGRectZero);
  petal_->setHidden(true);
  petal_->setPetalStarViewBack([weak] {
    auto cell = weak.lock();
    if (cell && cell->petalViewCallBack) cell->petalViewCallBack(cell->reply_);
  });
  content.addSubview(petal_);

  addFriend_ = clearButton();
  addFriend_->setTitle(kAddFriendTitle, UIControlStateNormal);
  addFriend_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  addFriend_->titleLabel()->setFont(getDefaultFontWithSize(10));
  addFriend_->layer().setCornerRadius(4);
  addFriend_->layer().setBorderWidth(noticeReplyPixel());
  addFriend_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  addFriend_->setHidden(true);
  addFriend_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (cell && cell->addFriendCallBack) cell->addFriendCallBack(cell->reply_);
  }, UIControlEventTouchUpInside);
  content.addSubview(addFriend_);

  text_ = ReplyContentLabel::create<NoticeReplyContentLabel>(
      CGRectMake(noticeReplyLeft(), noticeReplyTop(), getTopicReplyImageWidthWithCellWidth(cellWidth_, true), 15));
  text_->setTag(kTextTag);
  text_->setContentLabelBackgroundColor(UIColor::clearColor());
  text_->setContentLabelTextColor(UIColor::colorWithRGB255(51, 51, 51));
  text_->setContentLabelFont(getDefaultFontWithSize(noticeReplySize(17, 16)));
  text_->setContentLabelNumberOfLines(0);
  // The label gets the cell as its delegate, weakly again, so its links and menu choices arrive in
  // the event methods at the end.
  text_->setDelegate(std::weak_ptr<ReplyContentLabelDelegate>(weak.lock()));
  content.addSubview(text_);

  imageArea_ = std::make_shared<UIView>(CGRectMake(noticeReplyLeft(), 0, 0, 0));
  imageArea_->setBackgroundColor(UIColor::clearColor());
  imageArea_->setTag(kPictureAreaTag);
  content.addSubview(imageArea_);

  hint_ = std::make_shared<UILabel>(CGRectZero);
  hint_->setFont(UIFont::italicSystemFontOfSize(noticeReplySize(14, 12)));
  hint_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  hint_->setNumberOfLines(1);
  hint_->setLineBreakMode(NSLineBreakByTruncatingTail);
  hint_->setHidden(true);
  hint_->setTag(kEditNoteTag);
  content.addSubview(hint_);

  separator_ = std::make_shared<UIView>(CGRectZero);
  separator_->setBackgroundColor(UIColor::colorWithRGB255(197, 197, 197));
  separator_->setTag(kSeparatorTag);
  content.addSubview(separator_);
}

// Deleting is open to a user whose rights carry deleteTopic 1 and to the author. Missing rights at
// either pointer count as not granted. The comparison uses userId_, so setReplyInfo has to store
// the id before it calls this.
bool NoticeReplyTableViewCell::mayDelete(const std::string& createrId) const {
  const bool granted = userAuth && userAuth->operationAuth && userAuth->operationAuth->deleteTopic == 1;
  return granted || createrId == userId_;
}

// The same rule as mayDelete, with modifyTopic as the right that counts.
bool NoticeReplyTableViewCell::mayEdit(const std::string& createrId) const {
  const bool granted = userAuth && userAuth->operationAuth && userAuth->operationAuth->modifyTopic == 1;
  return granted || createrId == userId_;
}

// Places what depends on the final content height or on the width of the name: the separator, the
// petal badge and the add-friend button. It reads the frames of name_ and topMark_, which
// setReplyInfo sets before asking for layout.
void NoticeReplyTableViewCell::layoutSubviews() {
  using namespace notice_reply_cell_detail;
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  const double pixel = noticeReplyPixel();
  separator_->setFrame(CGRectMake(noticeReplySize(15, 10), area.size.height - pixel, cellWidth_ - noticeReplySize(30, 20),
                                  pixel));
  const CGRect name = name_->frame();
  const double stars = reply_ && reply_->petalInfo ? reply_->petalInfo->starCount : 0;
  // A started star takes a full place: 2.5 stars count as 3 and give 3 * 15.6 + 31 = 77.8 points.
  // Without petal data the width is 31 and stays reserved although the badge is hidden, so the
  // add-friend button then begins 5 + 31 + 5 = 41 points behind the name or the mark.
  const double badgeWidth = std::ceil(stars) * 15.6 + 31;
  const bool pinned = reply_ && reply_->replyTop == 1;
  const double after = pinned ? CGRectGetMaxX(topMark_->frame()) + 5 : CGRectGetMaxX(name);
  petal_->setFrame(CGRectMake(after + 5, name.origin.y + (name.size.height - 31) / 2, badgeWidth, 31));
  addFriend_->setFrame(CGRectMake(CGRectGetMaxX(petal_->frame()) + 5, name.origin.y + (name.size.height - 16) / 2, 32, 14));
}

// Creates one picture view with its menu and enters it in two parallel lists. own opens deleting
// and editing. Pinning needs three things: the caller's pinning flag, sendSign 1, and a reply
// whose replyTop state fits, so at most one of pin and unpin is offered.
std::shared_ptr<GroupImageView> NoticeReplyTableViewCell::addImageView(UIView& parent, CGRect frame, long tag,
                                                                     const std::shared_ptr<ReplyInfo>& owner, bool own,
                                                                     bool pinning, const std::string& litimg) {
  auto view = GroupImageView::create(frame);
  view->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  view->layer().setBorderWidth(notice_reply_cell_detail::noticeReplyPixel());
  view->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  view->setClipsToBounds(true);
  view->setContentMode(UIViewContentModeScaleAspectFill);
  view->setTag(tag);
  view->setReplyInfo(owner);
  view->setDeletingEnabled(own);
  view->setEditEnabled(own);
  const bool pinned = owner && owner->replyTop == 1;
  view->setTopEnabled(pinning && sendSign == 1 && !pinned);
  view->setCancelTopEnabled(pinning && sendSign == 1 && pinned);
  view->setUserInteractionEnabled(false);  // until its picture arrives
  view->setGroupImageViewDelegate(
      std::weak_ptr<GroupImageViewDelegate>(std::static_pointer_cast<NoticeReplyTableViewCell>(shared_from_this())));
  parent.addSubview(view);
  // The view and its address have to be added together, because downloadPictures pairs the two
  // lists by position.
  imageViews_.push_back(view);
  imageAddresses_.push_back(litimg);
  return view;
}

// Fills the row for a reply. The fixed parts get new values, while picture and sub-reply views are
// removed and built afresh, as their number differs from reply to reply. From the text down,
// positions are added up from measured heights, and these have to agree with
// getTopicReplyCellHeight or the content outgrows the row.
void NoticeReplyTableViewCell::setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId) {
  using namespace notice_reply_cell_detail;
  reply_ = reply;
  userId_ = userId;
  // Running loads are cancelled before the views are dropped, so that a late thumbnail of the
  // previous reply does not land in this one.
  quitNetWork();
  for (const auto& view : imageViews_) view->removeFromSuperview();
  imageViews_.clear();
  imageAddresses_.clear();
  for (const auto& view : subViews_) view->removeFromSuperview();
  subViews_.clear();
  subLabels_.clear();
  // With a null reply the old pictures and sub-replies are gone by now, the fixed parts keep what
  // they had, and the handlers that check reply_ do nothing.
  if (!reply) return;
  const auto self = std::static_pointer_cast<NoticeReplyTableViewCell>(shared_from_this());
  const std::weak_ptr<ReplyContentLabelDelegate> labelDelegate = self;
  const double left = noticeReplyLeft();
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth_, true);
  const double d = getTopicReplyImageWidthWithCellWidth(cellWidth_, false);

  // Petal badge and "+好友".
  if (const auto& p = reply->petalInfo) {
    petal_->setHidden(false);
    petal_->setStarViewOfCount(p->starCount);
    petal_->setPetalShowArray(std::vector<double>{static_cast<double>(p->visitCount),
                                                  static_cast<double>(p->note_topic_count),
                                                  static_cast<double>(p->friendCount), static_cast<double>(p->subCount),
                                                  static_cast<double>(p->readDuration)});
  } else {
    petal_->setHidden(true);
    petal_->setStarViewOfCount(0);
    petal_->setPetalShowArray(std::vector<double>{0, 0, 0, 0, 0});
  }
  // The button is kept from friends and from the user's own replies.
  addFriend_->setHidden(reply->isMyFriend || reply->createrID == userId);
  headPic_->setGroupHeadPicViewWithPicArray({reply->createrPic}, 1);

  // Name, floor and time, praise.
  const double nameLine = noticeReplyLine(16, 14);
  name_->setText(reply->createrName);
  // The name is measured one point larger than it is drawn, which leaves some slack at its end.
  // The mark and the badge follow this wider frame, while the tap area below is measured at the
  // drawn size.
  name_->setFrame(CGRectMake(left, noticeReplySize(14, 11), noticeReplyWidth(reply->createrName, noticeReplySize(17, 15), nameLine),
                             nameLine));
  nameButton_->setFrame(CGRectMake(left, noticeReplySize(14, 11),
                                   noticeReplyWidth(reply->createrName, noticeReplySize(16, 14), nameLine), nameLine));
  // The pinned mark after the name.
  const double q = Device::isIphone6plus() ? 16 : 15;
  topMark_->setFrame(CGRectMake(left + name_->frame().size.width + 5,
                                noticeReplySize(14, 11) + (nameLine - q + 2) / 2, Device::isIphone6plus() ? 32 : 30,
                                Device::isIphone6plus() ? 18 : 17));
  const bool pinned = reply->replyTop == 1;
  topMark_->setHidden(!pinned);
  const std::string when = GroupAPI::getTimeByGroupTimeForm(Json(reply->replyCreateTime));
  const std::string floorTime = stringWithFormat(kFloorTimeFormat, reply->replyFloor, when);
  if (noticeReplyIsFresh(reply->replyCreateTime)) {
    NSMutableAttributedString styled{NSAttributedString(floorTime)};
    // The search runs from the end, so if the same characters also occur earlier in the line, the
    // last ones turn red.
    styled.addAttribute(NSForegroundColorAttributeName, noticeReplyRed(),
                        noticeReplyRange(floorTime, floorTime.rfind(when), when));
    time_->setAttributedText(styled);
  } else {
    // Clears the styled text first, since a reused row may still carry the red time of an earlier
    // reply.
    time_->setAttributedText(std::nullopt);
    time_->setText(floorTime);
  }
  praise_->setHidden(reply->isDelete);
  if (!reply->isDelete) {
    praise_->setSelected(reply->isPraise);
    // No praise shows no number. The title is set for the normal state and serves the selected
    // state too, as UIButton falls back to it.
    const std::string count = reply->praiseCount == 0 ? "" : stringWithFormat("%ld", reply->praiseCount);
    praise_->setTitle(count, UIControlStateNormal);
    // The width follows the count and the right edge stays 10 points from the cell's edge. With a
    // count 16 points wide in a 375-point cell, the button is 47 wide and starts at 318.
    const double width = noticeReplyWidth(count, noticeReplySize(14, 12), 21) + 16 + 15;
    praise_->setFrame(CGRectMake(cellWidth_ - width - 10, noticeReplySize(12, 10) + noticeReplySize(11.5, 7), width, 21));
    praise_->setImageEdgeInsets(UIEdgeInsetsMake(0, -6, 0, 0));
  }

  // The text; a deleted reply's in grey without its menu.
  const double h = noticeReplyHeight(reply->replyContent, 17, 16, w);
  text_->setFrame(CGRectMake(left, noticeReplyTop(), w, h));
  text_->setReplyInfo(reply);
  text_->setContentLabelCopyingEnabled(!reply->isDelete);
  // The rights are worked out anew on each fill, because a reused label still holds the settings
  // of the previous reply.
  text_->setContentLabelDeletingEnabled(!reply->isDelete && mayDelete(reply->createrID));
  text_->setContentLabelEditEnabled(!reply->isDelete && mayEdit(reply->createrID));
  // Only the sender of the notice pins and unpins.
  text_->setContentLabelTopEnabled(sendSign == 1 && !pinned);
  text_->setContentLabelCancelTopEnabled(sendSign == 1 && pinned);
  text_->setContentLabelTextColor(reply->isDelete ? UIColor::colorWithRGB255(204, 204, 204)
                                                  : UIColor::colorWithRGB255(102, 102, 102));
  text_->setContentLabelFont(getDefaultFontWithSize(reply->isDelete ? noticeReplySize(16, 14) : noticeReplySize(17, 16)));
  text_->setContentLabelText(reply->replyContent);
  text_->setAtAddressInTextWithAddrArray(reply->arrAtToInfo && reply->arrAtToInfo->is_array()
                                             ? std::vector<Json>(reply->arrAtToInfo->begin(), reply->arrAtToInfo->end())
                                             : std::vector<Json>{});

  // The reply's own pictures, one under another.
  const double picturesHeight = getImageBgrHeightWithArrImageInfo(reply->arrReplyImageList.get(), w);
  imageArea_->setFrame(CGRectMake(left, noticeReplyTop() + h, w, picturesHeight));
  // Picture menus go by authorship alone, unlike the text menu, where the rights in userAuth also
  // count.
  const bool own = reply->createrID == userId;
  if (reply->arrReplyImageList && reply->arrReplyImageList->is_array()) {
    // The gap stands above each picture, so the last one ends exactly at the bottom of the area:
    // two pictures of 100 points on the large layout take 12 + 100 + 12 + 100 = 224, the same as
    // picturesHeight.
    double y = noticeReplySize(12, 10);
    long index = 0;
    for (const Json& entry : *reply->arrReplyImageList) {
      if (!entry.is_object()) continue;
      const double pw = noticeReplyNumber(entry, "pwidth"), ph = noticeReplyNumber(entry, "pheight");
      if (pw > 0 && ph > 0)
        addImageView(*imageArea_, CGRectMake((w - pw) / 2, y, pw, ph), index, reply, own, true,
                     noticeReplyText(entry, "litimg"));
      // Counts pictures without a size as well, although they get no view, so the tags keep
      // matching the positions in viewerAddresses.
      ++index;
      y += ph + noticeReplySize(12, 10);
    }
  }
  // cursor is the top of the next sub-reply from here on, in the coordinates of the content view.
  double cursor = noticeReplyTop() + h + picturesHeight + noticeReplySize(17, 15);

  // The edit hint.
  const double hintLine = noticeReplyLine(14, 12);
  const bool hinted = !reply->replyEditHint.empty() && !reply->isDelete;
  hint_->setHidden(!hinted);
  if (hinted) {
    hint_->setText(reply->replyEditHint);
    hint_->setFrame(CGRectMake(left, CGRectGetMaxY(imageArea_->frame()) + noticeReplySize(3, 2), w, hintLine));
    // Only the line height is added, because the 3 or 2 points above the hint are taken from the
    // gap already in cursor. On the large layout 17 - 3 = 14 points remain below the hint.
    cursor += hintLine;
  }

  // The sub-replies.
  const auto weak = std::weak_ptr<NoticeReplyTableViewCell>(self);
  long k = -1;
  for (const auto& sub : reply->subReplyListArray) {
    // Advances before the null check, so k is the position in subReplyListArray and the tags built
    // from it stay right when an entry is missing.
    ++k;
    if (!sub) continue;
    const auto shownLine = subReplyTextAndHeight(*sub, w);
    const std::string& line = shownLine.first;
    const double lineHeight = shownLine.second;
    auto label = ReplyContentLabel::create(CGRectMake(left, cursor, w, lineHeight));
    label->setTag(kSubTextTag);
    label->setContentLabelBackgroundColor(UIColor::clearColor());
    label->setContentLabelTextColor(UIColor::colorWithRGB255(102, 102, 102));
    label->setContentLabelFont(getDefaultFontWithSize(noticeReplySize(16, 14)));
    label->setContentLabelTextAlignment(NSTextAlignmentLeft);
    label->setContentLabelLineBreakMode(NSLineBreakByWordWrapping);
    label->setContentLabelNumberOfLines(0);
    label->setDelegate(labelDelegate);
    label->setContentLabelCopyingEnabled(true);
    label->setContentLabelDeletingEnabled(mayDelete(sub->createrID));
    label->setContentLabelEditEnabled(mayEdit(sub->createrID));
    NSMutableAttributedString styled{
        NSAttributedString(line, {{NSFontAttributeName, getDefaultFontWithSize(noticeReplySize(16, 14))}})};
    const std::string subTime = GroupAPI::getTimeByGroupTimeForm(Json(sub->replyCreateTime));
    // The time was put last in the line, so searching from the end finds it even when the content
    // quotes the same words.
    const NSRange timeRange = noticeReplyRange(line, line.rfind(subTime), subTime);
    styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(noticeReplySize(14, 12)), timeRange);
    styled.addAttribute(NSForegroundColorAttributeName,
                        noticeReplyIsFresh(sub->replyCreateTime) ? noticeReplyRed() : UIColor::colorWithRGB255(204, 204, 204),
                        timeRange);
    const size_t authorAt = line.find(sub->createrName);
    styled.addAttribute(NSForegroundColorAttributeName, noticeReplyBlue(), noticeReplyRange(line, authorAt, sub->createrName));
    if (!sub->replyToName.empty()) {
      // The search for the second name starts behind the author's, or a reply to a person of the
      // same name would colour the first one twice. In "Ann回复Ann: ok" it starts at byte 3 and
      // finds byte 9, which becomes UTF-16 location 5.
      const size_t from = authorAt == std::string::npos ? 0 : authorAt + sub->createrName.size();
      styled.addAttribute(NSForegroundColorAttributeName, noticeReplyBlue(),
                          noticeReplyRange(line, line.find(sub->replyToName, from), sub->replyToName));
    }
    // The label shows the composed line with names and time, while the bare content is handed over
    // separately by the next call.
    label->setContentLabelAttributedText(styled);
    label->setContentLabelTextString(sub->replyContent);
    label->setReplyInfo(sub);
    label->setAtAddressInTextWithAddrArray(sub->arrAtToInfo && sub->arrAtToInfo->is_array()
                                               ? std::vector<Json>(sub->arrAtToInfo->begin(), sub->arrAtToInfo->end())
                                               : std::vector<Json>{});
    // The names in the line open their persons; the uid travels as text.
    const double subLine = noticeReplyLine(16, 14);
    // Lays a clear button over a name in the first line of the label. The lambda itself may
    // capture by reference because it is used at once; the tap handler outlives this loop and
    // therefore copies the uid and the weak pointer.
    const auto nameButton = [&](double x, const std::string& shown, const std::string& uid) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      button->setBackgroundColor(UIColor::clearColor());
      button->setFrame(CGRectMake(x, 0, noticeReplyWidth(shown, noticeReplySize(16, 14), subLine), subLine));
      button->addTarget([weak, uid](UIControl&, UIEvent*) {
        auto cell = weak.lock();
        if (!cell) return;
        if (auto owner = cell->delegate_.lock()) owner->toShowUserDetailInfoWithUid(uid, "", "");
      }, UIControlEventTouchUpInside);
      label->addSubview(button);
    };
    if (!sub->createrName.empty() && !sub->createrID.empty()) nameButton(0, sub->createrName, sub->createrID);
    // The second button starts after the widths of the author's name and of the word between the
    // names, measured in the same font as the line. A name without a uid gets no button.
    if (!sub->replyToName.empty() && !sub->replyToUid.empty())
      nameButton(noticeReplyWidth(sub->createrName, noticeReplySize(16, 14), subLine) +
                     noticeReplyWidth("回复", noticeReplySize(16, 14), subLine),
                 sub->replyToName, sub->replyToUid);
    contentView().addSubview(label);
    subViews_.push_back(label);
    subLabels_.push_back(label);

    const bool pictures = noticeReplyHasPictures(*sub);
    // A strip is a square picture of side d with 8 points above it. Without pictures the view is
    // still made, with height 0, because the hint below is placed from its lower edge.
    const double rowHeight = pictures ? d + 8 : 0;
    auto row = std::make_shared<UIView>(CGRectMake(left, cursor + lineHeight, w, rowHeight));
    row->setBackgroundColor(UIColor::clearColor());
    row->setClipsToBounds(true);
    row->setTag(kSubStripTag + k);
    if (pictures) {
      long j = 0;
      // The pictures of a sub-reply go with the top-level reply's author.
      const bool subOwn = own;
      for (const Json& entry : *sub->arrReplyImageList) {
        if (!entry.is_object()) continue;
        // The fourth picture would start at 3 * (d + 3), which is 3 points beyond w, so the
        // clipping strip hides it and any after it. The view is tied to the sub-reply, so a tap
        // opens that sub-reply's pictures with j as the position.
        addImageView(*row, CGRectMake((d + 3) * static_cast<double>(j), 8, d, d), j, sub, subOwn, false,
                     noticeReplyText(entry, "litimg"));
        ++j;
      }
    }
    contentView().addSubview(row);
    subViews_.push_back(row);
    if (!sub->replyEditHint.empty()) {
      auto subHint = std::make_shared<UILabel>(
          CGRectMake(left, CGRectGetMaxY(row->frame()) + noticeReplySize(3, 2), w, hintLine));
      subHint->setFont(UIFont::italicSystemFontOfSize(noticeReplySize(14, 12)));
      subHint->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
      subHint->setNumberOfLines(1);
      subHint->setLineBreakMode(NSLineBreakByTruncatingTail);
      subHint->setText(sub->replyEditHint);
      subHint->setTag(kSubNoteTag + k);
      contentView().addSubview(subHint);
      subViews_.push_back(subHint);
      // Unlike the reply's own hint, this adds its top gap as well, just as
      // getTopicReplyCellHeight counts it.
      cursor += hintLine + noticeReplySize(3, 2);
    }
    cursor += lineHeight + rowHeight + noticeReplySize(12, 10);
  }
  if (!imageViews_.empty()) downloadPictures();
  // The name, the mark and the stars may have changed width, so the badge and the add-friend
  // button need placing again in layoutSubviews.
  setNeedsLayout();
}

// Starts a load for each picture view with the address at the same position. Touches are switched
// on as the load is started, without waiting for its result.
void NoticeReplyTableViewCell::downloadPictures() {
  for (size_t n = 0; n < imageViews_.size() && n < imageAddresses_.size(); ++n) {
    imageViews_[n]->setUserInteractionEnabled(true);
    thumbnails_->load(*imageViews_[n], imageAddresses_[n]);
  }
}

// The null check makes this callable whether or not the request holder exists; setReplyInfo,
// prepareForReuse and the destructor all come through here.
void NoticeReplyTableViewCell::quitNetWork() {
  if (thumbnails_) thumbnails_->cancelAll();
}

// Stops the loads and releases the pictures as soon as the row goes back for reuse. The sub-reply
// texts and strips stay until setReplyInfo removes them, so a reused row has to be filled before
// it is shown.
void NoticeReplyTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  quitNetWork();
  for (const auto& view : imageViews_) {
    view->setImage(nullptr);
    view->removeFromSuperview();
  }
  imageViews_.clear();
  imageAddresses_.clear();
}

// --- the parts' events ---

void NoticeReplyTableViewCell::addSubReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = delegate_.lock()) owner->addSubReplyInTopicReplyTableViewCell(reply ? reply : reply_, replyIndex);
}

// The id is that of the chosen reply or sub-reply, but the topic comes from the row's reply in
// both cases. Nothing is sent if either is missing.
void NoticeReplyTableViewCell::deleteReply(const std::shared_ptr<ReplyInfo>& reply) {
  auto owner = delegate_.lock();
  if (owner && reply && reply_) owner->cancelReplyInTopicReplyTableViewCell(reply->replyID, reply_->topicID);
}

void NoticeReplyTableViewCell::editReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = delegate_.lock()) owner->editReplyInTopicReplyTableViewCell(reply, replyIndex);
}

void NoticeReplyTableViewCell::didReplyContentLabelSelectLinkWithURL(const std::string& url) {
  if (auto owner = delegate_.lock()) owner->didTopicReplyTableViewCellSelectLinkWithURL(url, replyIndex);
}

void NoticeReplyTableViewCell::replyContentLabelSelectAddressWithComponents(const Json& components) {
  if (auto owner = delegate_.lock()) owner->didTopicReplyTableViewCellSelectAddressWithComponents(components);
}

// Opens the viewer on the tapped picture: the view's tag is its position in the address list. The
// list comes from the reply the view belongs to, so a sub-reply shows its own pictures and not
// those of the whole row.
void NoticeReplyTableViewCell::didTriggerShowEventInGroupImageView(GroupImageView& view,
                                                                 const std::shared_ptr<ReplyInfo>& reply) {
  auto owner = delegate_.lock();
  if (!owner || !reply) return;
  const auto addresses = viewerAddresses(*reply);
  if (addresses.empty()) return;
  owner->topicReplyTableViewCellSendTagToView(view.tag(), addresses, true);
}

void NoticeReplyTableViewCell::didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  deleteReply(reply);
}

void NoticeReplyTableViewCell::didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  editReply(reply);
}

// Falls back to the row's own reply when none is given; the pin state shown here changes at the
// next setReplyInfo, not now.
void NoticeReplyTableViewCell::addTopStateToTopic(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = delegate_.lock()) owner->topTopicInTopicDetailViewCell(reply ? reply : reply_);
}

void NoticeReplyTableViewCell::cancelTopStateForTopic(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = delegate_.lock()) owner->cancelTopTopicInTopicDetailViewCell(reply ? reply : reply_);
}

void NoticeReplyTableViewCell::didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  addTopStateToTopic(reply);
}

void NoticeReplyTableViewCell::didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  cancelTopStateForTopic(reply);
}

void NoticeReplyTableViewCell::toReply() {
  if (auto owner = delegate_.lock(); owner && reply_) owner->addSubReplyInTopicReplyTableViewCell(reply_, replyIndex);
}

// Takes a tag of 200 plus the position in subReplyListArray, so 203 means the fourth sub-reply.
// Smaller tags, positions past the end and null entries are ignored; the lower bound has to be
// checked before the cast, or a negative difference would turn into a huge index.
void NoticeReplyTableViewCell::cancelSubReply(long tag) {
  if (!reply_ || tag < 200) return;
  const auto index = static_cast<size_t>(tag - 200);
  if (index >= reply_->subReplyListArray.size() || !reply_->subReplyListArray[index]) return;
  if (auto owner = delegate_.lock())
    owner->cancelReplyInTopicReplyTableViewCell(reply_->subReplyListArray[index]->replyID, reply_->topicID);
}
