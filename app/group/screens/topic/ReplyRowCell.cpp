/*
 * Measures and draws one reply as a table row: author line, text, pictures, edit hint, and the
 * sub-replies beneath. The static measuring methods work from the record, the cell width and the
 * look, and setReplyInfo places the views with the same helpers, so a changed spacing has to be
 * changed on both sides. setup builds the fixed views and must run before setReplyInfo, which
 * drops the previous reply's pictures and sub-reply views, builds new ones and starts their
 * loading. Taps and menu choices go to a weakly held delegate, and the fixed buttons look up the
 * current reply at the moment of the tap.
 */
#include "app/group/screens/topic/ReplyRowCell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/OperationAuthority.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/group/screens/widgets/SubReplyLine.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace reply_row_cell_detail {

// Nearly all sizes in the row come in pairs, picked here by device and not by the cell's width.
double replyRowSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }
double replyRowLine(double large, double small) {
  return getDefaultFontWithSize(replyRowSize(large, small))->lineHeight();
}
double replyRowHeight(const std::string& text, double large, double small, double width) {
  return GroupAPI::getStringHeight(text, replyRowSize(large, small), false, width);
}
double replyRowWidth(const std::string& text, double size, double height) {
  return TextMetrics::width(text, getDefaultFontWithSize(size), height);
}
// Left edge of the text column: photo margin, photo side and a gap, so 15 + 44 + 15 = 74, or 10 +
// 35 + 10 = 55. Changing the photo in setup means changing this too.
double replyRowLeft() { return replyRowSize(74, 55); }
// Top of the reply's text, just under the photo: 12 + 44 + 12 = 68, or 10 + 35 + 10 = 55.
double replyRowTop() { return replyRowSize(68, 55); }
// One device pixel in points, 0.5 on a screen of scale 2, for hairline borders and the separator.
double replyRowPixel() { return 1 / UIScreen::mainScreen().scale(); }
const UIColor& replyRowRed() {
  static const UIColor red = UIColor::colorWithRGB255(255, 51, 51);
  return red;
}
const UIColor& replyRowBlue() {
  static const UIColor blue = UIColor::colorWithRGB255(0, 102, 204);
  return blue;
}

// More than 0 and at most 5 minutes old.
bool replyRowIsFresh(const std::string& stamp) {
  // A missing stamp counts as old and is not handed to the age calculation.
  if (stamp.empty()) return false;
  const double minutes = BaseApi::minutesFormNow(Json(stamp));
  return minutes > 0 && minutes <= 5;
}

// Turns a byte offset in UTF-8 text into the UTF-16 range that attributed strings count in. For
// "张三回复" and the part "回复" at byte 6 the result is location 2, length 2. An empty part, or an
// offset of npos from a failed search, gives NSNotFound with length 0.
NSRange replyRowRange(const std::string& text, size_t at, const std::string& part) {
  if (part.empty() || at == std::string::npos) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(Strings::utf16Length(std::string_view(text).substr(0, at)), Strings::utf16Length(part));
}

// Only object entries count, as in the loops that measure and place pictures, so a list without
// any object reserves no picture strip.
bool replyRowHasPictures(const ReplyInfo& reply) {
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return false;
  return std::any_of(reply.arrReplyImageList->begin(), reply.arrReplyImageList->end(),
                     [](const Json& entry) { return entry.is_object(); });
}

// Reads a number that may arrive as a number or as text: both 600 and "600" give 600. A missing
// key or another type gives 0, which callers treat as no size.
double replyRowNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<double>();
  if (found->is_string()) return Strings::doubleValue(found->get<std::string>());
  return 0;
}

std::string replyRowText(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace reply_row_cell_detail

// --- measuring ---

double ReplyRowCell::getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply) {
  using namespace reply_row_cell_detail;
  // Width of the text column; a sub-reply's square picture gets a third of it after two gaps of 3.
  // A small layout 320 wide gives 320 - 55 - 10 = 255 for the column and (255 - 6) / 3 = 83 for a
  // square.
  const double w = cellWidth - replyRowLeft() - replyRowSize(15, 10);
  return isTopReply ? w : (w - 6) / 3;
}

// Returns the height of the reply's own stacked pictures and, as a side effect, writes each
// picture's fitted size into its entry as pwidth and pheight. setReplyInfo reads those two keys
// when it places the views, so it has to call this first.
double ReplyRowCell::getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth) {
  using namespace reply_row_cell_detail;
  if (!entries || !entries->is_array()) return 0;
  const double scale = UIScreen::mainScreen().scale();
  double height = 0;
  for (Json& entry : *entries) {
    if (!entry.is_object()) continue;
    // The record gives pixels. At scale 2 a 600 by 300 picture becomes 300 by 150 points; with
    // maxWidth 150 it then shrinks to 150 by 75. Smaller pictures are not enlarged.
    double w = std::ceil(replyRowNumber(entry, "litWidth") / scale);
    double h = std::ceil(replyRowNumber(entry, "litHeight") / scale);
    if (w > maxWidth) {
      h = std::ceil(maxWidth / w * h);
      w = maxWidth;
    }
    entry["pwidth"] = w;
    entry["pheight"] = h;
    // The gap is added for an entry of zero size as well, and the placing loop in setReplyInfo
    // does the same, which keeps the two sums equal.
    height += h + replyRowSize(12, 10);
  }
  return height;
}

// Measuring and drawing both take the text from here so that their heights agree. The blank is
// added only to a non-empty text, so an empty reply stays empty.
std::string ReplyRowCell::shownText(const ReplyInfo& reply, const ReplyRowLook& look) {
  return look.textWithBlank && !reply.replyContent.empty() ? reply.replyContent + " " : reply.replyContent;
}

// The look changes only the line height reserved for an edit hint; the hint labels themselves use
// the italic font either way.
double ReplyRowCell::noteLine(const ReplyRowLook& look) {
  using namespace reply_row_cell_detail;
  return look.italicNoteLine ? UIFont::italicSystemFontOfSize(replyRowSize(14, 12))->lineHeight() : replyRowLine(14, 12);
}

// The one source of a sub-reply's line and its height. The measuring methods and setReplyInfo must
// call it with the same width and look, or the lines would overlap or leave holes.
std::pair<std::string, double> ReplyRowCell::subReplyTextAndHeight(const ReplyInfo& sub, double width,
                                                                   const ReplyRowLook& look) {
  const SubReplyLine line =
      SubReplyLine::make(sub, shownText(sub, look), reply_row_cell_detail::replyRowSize(16, 14), width);
  return {line.text, line.height};
}

std::string ReplyRowCell::getSubReplyStr(const ReplyInfo& sub, double width, const ReplyRowLook& look) {
  return subReplyTextAndHeight(sub, width, look).first;
}

// Covers the text lines and their gaps only; getTopicReplyCellHeight adds the sub-replies'
// pictures and hints. One sub-reply whose line is 40 high gives 7 + 12 + 40 = 59 in the large
// layout. Null entries are skipped, and an empty list adds nothing, not even the leading gap.
double ReplyRowCell::getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth, const std::string&,
                                                     const ReplyRowLook& look) {
  using namespace reply_row_cell_detail;
  if (reply.subReplyListArray.empty()) return 0;
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth, true);
  double height = replyRowSize(7, 5);
  for (const auto& sub : reply.subReplyListArray)
    if (sub) height += replyRowSize(12, 10) + subReplyTextAndHeight(*sub, w, look).second;
  return height;
}

// The record is not const because measuring its pictures stores their fitted sizes in it. The sum
// follows the order of the layout in setReplyInfo, ending with a bottom margin of 14 or 12.
double ReplyRowCell::getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId,
                                             const ReplyRowLook& look) {
  using namespace reply_row_cell_detail;
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth, true);
  const double d = getTopicReplyImageWidthWithCellWidth(cellWidth, false);
  double height = replyRowTop() + replyRowHeight(shownText(reply, look), 17, 16, w) +
                  getImageBgrHeightWithArrImageInfo(reply.arrReplyImageList.get(), w) +
                  getTopicReplyCellSubReplyHeight(reply, cellWidth, userId, look) + replyRowSize(14, 12);
  // A deleted reply shows no edit hint, so no room is kept for one; setReplyInfo applies the same
  // test.
  if (!reply.replyEditHint.empty() && !reply.isDelete) height += noteLine(look) + replyRowSize(3, 2);
  for (const auto& sub : reply.subReplyListArray) {
    if (!sub) continue;
    // Pictures of a sub-reply share one strip, so the cost is one square and 8 points whatever
    // their number: 83 + 8 = 91 in the small layout at 320.
    if (replyRowHasPictures(*sub)) height += d + 8;
    if (!sub->replyEditHint.empty()) height += noteLine(look) + replyRowSize(3, 2);
  }
  return height;
}

// Builds the list the picture viewer opens, one address for each object entry. Its order and its
// skipping must match the tags given in setReplyInfo, because a tapped view's tag is used as the
// index into this list.
std::vector<std::string> ReplyRowCell::viewerAddresses(const ReplyInfo& reply, SizelessPicture sizeless) {
  using namespace reply_row_cell_detail;
  std::vector<std::string> addresses;
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return addresses;
  const CGRect screen = UIScreen::mainScreen().bounds();
  const double scale = UIScreen::mainScreen().scale();
  for (const Json& entry : *reply.arrReplyImageList) {
    if (!entry.is_object()) continue;
    // Records of level 0 use the address under "litimg" unchanged; the size request below is for
    // the other levels.
    if (reply.replyLevel == 0) {
      addresses.push_back(replyRowText(entry, "litimg"));
      continue;
    }
    const std::string url = replyRowText(entry, "imgUrl");
    const double rw = Strings::doubleValue(GroupAPI::getKeyValueFormUrl("rw", url));
    const double rh = Strings::doubleValue(GroupAPI::getKeyValueFormUrl("rh", url));
    // An address that gives no size opens as it stands or asks for no size, instead
    // of dividing by zero.
    const bool sized = rw > 0 && rh > 0;
    if (!sized && sizeless == SizelessPicture::kUnchanged) {
      addresses.push_back(url);
      continue;
    }
    // Fits the picture within twice the screen's pixels, keeping its shape. On a 320 by 568 screen
    // at scale 2 the limits are 1280 and 2272; a 2560 by 1136 picture gets min(0.5, 2) = 0.5, and
    // "/origin/" becomes "/1280_568f/". The factor may exceed 1 for a small picture. Without a
    // size it is 0, which gives "/0_0f/".
    const double f = sized ? std::min(2 * screen.size.width * scale / rw, 2 * screen.size.height * scale / rh) : 0;
    addresses.push_back(Strings::replaceAll(
        url, "/origin/",
        stringWithFormat("/%d_%df/", static_cast<int>(rw * f), static_cast<int>(rh * f))));
  }
  return addresses;
}

// --- the row ---

ReplyRowCell::ReplyRowCell(double cellWidth, const std::string& reuseIdentifier, ReplyRowLook look)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      cellWidth_(cellWidth),
      look_(std::move(look)),
      thumbnails_(std::make_unique<TopicThumbnailRequests>()) {}

// The delegate is let go first, so nothing set off by the cancelling can reach the page through
// it.
ReplyRowCell::~ReplyRowCell() {
  delegate_.reset();
  quitNetWork();
}

// Makes the views that stay for the cell's whole life; setReplyInfo later fills and moves them. It
// can't be called from the constructor, because shared_from_this needs a shared_ptr that already
// owns the cell.
void ReplyRowCell::setup() {
  using namespace reply_row_cell_detail;
  setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  // The handlers below are kept by views the cell owns, so they hold the cell weakly to avoid a
  // cycle.
  const auto weak = std::weak_ptr<ReplyRowCell>(
      std::static_pointer_cast<ReplyRowCell>(shared_from_this()));
  const auto clearButton = [] {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setBackgroundColor(UIColor::clearColor());
    return button;
  };
  // Shared by the photo and the name. It reads reply_ when tapped, so after reuse it reports the
  // author shown now and not the one the cell was built with.
  const auto showAuthor = [weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->reply_) return;
    if (auto owner = cell->delegate_.lock())
      owner->toShowUserDetailInfoWithUid(cell->reply_->createrID, cell->reply_->createrName, cell->reply_->createrPic);
  };

  const double side = replyRowSize(44, 35);
  headPic_ = std::make_shared<GroupHeadPicView>(CGRectMake(replyRowSize(15, 10), replyRowSize(12, 10), side, side));
  headPic_->setBackgroundColor(UIColor::clearColor());
  headPic_->layer().setCornerRadius(4);
  headPic_->layer().setBorderWidth(replyRowPixel());
  headPic_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  headPic_->setClipsToBounds(true);
  headPic_->setTag(kPhotoTag);
  content.addSubview(headPic_);
  headButton_ = clearButton();
  headButton_->setFrame(headPic_->frame());
  headButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(headButton_);

  const double nameLine = replyRowLine(16, 14);
  // The width stays 0 until setReplyInfo measures a name.
  name_ = std::make_shared<UILabel>(CGRectMake(replyRowLeft(), replyRowSize(14, 11), 0, nameLine));
  name_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  name_->setFont(getDefaultFontWithSize(replyRowSize(16, 14)));
  name_->setTag(kNameTag);
  content.addSubview(name_);
  nameButton_ = clearButton();
  nameButton_->setTag(kNameButtonTag);
  nameButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(nameButton_);

  addNameMark(content);

  praise_ = clearButton();
  // Centred on the photo's middle, 12 + 22 = 34 or 10 + 17.5 = 27.5. The x and width are only a
  // start: setReplyInfo sets them from the count.
  praise_->setFrame(
      CGRectMake(cellWidth_ - 36 - 16, replyRowSize(34, 27.5) - look_.praiseHeight / 2, 36, look_.praiseHeight));
  praise_->setTitleColor(UIColor::colorWithRGB255(171, 174, 178), UIControlStateNormal);
  praise_->setTitleColor(UIColor::colorWithRGB255(0, 135, 255), UIControlStateSelected);
  praise_->titleLabel()->setFont(getDefaultFontWithSize(replyRowSize(14, 12)));
  praise_->setImage(UIImage::imageNamed(kPraiseImage), UIControlStateNormal);
  praise_->setImage(UIImage::imageNamed(kPraisedImage), UIControlStateSelected);
  praise_->setTitle("0", UIControlStateNormal);
  praise_->setTag(kPraiseTag);
  praise_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
  praise_->setImageEdgeInsets(UIEdgeInsetsMake(0, -8, 0, 0));
  praise_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->reply_) return;
    if (auto owner = cell->delegate_.lock())
      owner->didTopicReplyTableViewCellPraisePressedWithReplyInfo(cell->reply_, cell->replyIndex);
  }, UIControlEventTouchUpInside);
  content.addSubview(praise_);

  time_ = std::make_shared<UILabel>(CGRectMake(replyRowLeft(), replyRowSize(14, 11) + nameLine + replyRowSize(6, 2),
                                               cellWidth_ - replyRowLeft() - replyRowSize(15, 10),
                                               replyRowLine(look_.timeSizeLarge, look_.timeSizeSmall)));
  time_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  time_->setFont(getDefaultFontWithSize(replyRowSize(look_.timeSizeLarge, look_.timeSizeSmall)));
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
  addFriend_->layer().setBorderWidth(replyRowPixel());
  addFriend_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  addFriend_->setHidden(true);
  addFriend_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (cell && cell->addFriendCallBack) cell->addFriendCallBack(cell->reply_);
  }, UIControlEventTouchUpInside);
  content.addSubview(addFriend_);

  text_ = makeContentLabel(
      CGRectMake(replyRowLeft(), replyRowTop(), getTopicReplyImageWidthWithCellWidth(cellWidth_, true), 15));
  text_->setTag(kTextTag);
  text_->setContentLabelBackgroundColor(UIColor::clearColor());
  text_->setContentLabelTextColor(UIColor::colorWithRGB255(51, 51, 51));
  text_->setContentLabelFont(getDefaultFontWithSize(replyRowSize(17, 16)));
  // Zero means no limit, so the text can wrap over the whole measured height.
  text_->setContentLabelNumberOfLines(0);
  text_->setDelegate(std::weak_ptr<ReplyContentLabelDelegate>(weak.lock()));
  content.addSubview(text_);

  // Only the left edge is fixed here; y and size depend on the text and pictures of each reply.
  imageArea_ = std::make_shared<UIView>(CGRectMake(replyRowLeft(), 0, 0, 0));
  imageArea_->setBackgroundColor(UIColor::clearColor());
  imageArea_->setTag(kPictureAreaTag);
  content.addSubview(imageArea_);

  hint_ = std::make_shared<UILabel>(CGRectZero);
  hint_->setFont(UIFont::italicSystemFontOfSize(replyRowSize(14, 12)));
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

// Used for the reply's own text; the sub-reply lines call ReplyContentLabel::create directly.
std::shared_ptr<ReplyContentLabel> ReplyRowCell::makeContentLabel(CGRect frame) { return ReplyContentLabel::create(frame); }

// Sets the text colour as well, replacing the one from setup. That is why the grey of a deleted
// reply has to be applied after this call.
void ReplyRowCell::fillText(ReplyContentLabel& label, const ReplyInfo& reply, const std::string& text) {
  label.setContentLabelTextColor(UIColor::colorWithRGB255(102, 102, 102));
  label.setContentLabelText(text);
  // Without an array an empty list is passed, so the call is made for each reply and a reused
  // label isn't left with the addresses of the one before.
  label.setAtAddressInTextWithAddrArray(reply.arrAtToInfo && reply.arrAtToInfo->is_array()
                                            ? std::vector<Json>(reply.arrAtToInfo->begin(), reply.arrAtToInfo->end())
                                            : std::vector<Json>{});
}

// The petal badge starts 5 points after this, so the name's frame has to be set before the layout
// pass.
double ReplyRowCell::badgeStart() const { return CGRectGetMaxX(name_->frame()); }

// Allowed by a granted right of exactly 1 or for the viewer's own reply. With no granted record
// only authorship counts. It compares with userId_, which setReplyInfo stores before asking.
bool ReplyRowCell::mayDelete(const std::string& createrId) const {
  const OperationAuthority* granted = grantedOperations();
  return (granted && granted->deleteTopic == 1) || createrId == userId_;
}

// The same rule as mayDelete, but with the separate right to modify, so a viewer may hold one
// without the other.
bool ReplyRowCell::mayEdit(const std::string& createrId) const {
  const OperationAuthority* granted = grantedOperations();
  return (granted && granted->modifyTopic == 1) || createrId == userId_;
}

// Places what depends on the cell's final height or on the name's width: the separator, the petal
// badge and the friend button. setReplyInfo asks for this pass at its end, since a new name moves
// the last two.
void ReplyRowCell::layoutSubviews() {
  using namespace reply_row_cell_detail;
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  const double pixel = replyRowPixel();
  separator_->setFrame(CGRectMake(replyRowSize(15, 10), area.size.height - pixel, cellWidth_ - replyRowSize(30, 20),
                                  pixel));
  const CGRect name = name_->frame();
  const double stars = reply_ && reply_->petalInfo ? reply_->petalInfo->starCount : 0;
  // A part of a star takes the room of a whole one: 3.5 stars give 4 * 15.6 + 31 = 93.4 points.
  const double badgeWidth = std::ceil(stars) * 15.6 + 31;
  petal_->setFrame(CGRectMake(badgeStart() + 5, name.origin.y + (name.size.height - 31) / 2, badgeWidth, 31));
  // Follows the badge's frame, so the badge must be placed first.
  addFriend_->setFrame(CGRectMake(CGRectGetMaxX(petal_->frame()) + 5, name.origin.y + (name.size.height - 16) / 2, 32, 14));
}

// Makes one picture view and records it together with its address. The two vectors must grow in
// step, because downloadPictures pairs them by index. The tag is the picture's place in its own
// reply, not in those vectors.
std::shared_ptr<GroupImageView> ReplyRowCell::addImageView(UIView& parent, CGRect frame, long tag,
                                                         const std::shared_ptr<ReplyInfo>& owner, bool own,
                                                         bool pinning, const std::string& litimg) {
  auto view = GroupImageView::create(frame);
  view->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  view->layer().setBorderWidth(reply_row_cell_detail::replyRowPixel());
  view->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  view->setClipsToBounds(true);
  view->setContentMode(UIViewContentModeScaleAspectFill);
  view->setTag(tag);
  view->setReplyInfo(owner);
  view->setDeletingEnabled(own);
  view->setEditEnabled(own);
  view->setReportEnabled(look_.offersReport);
  // Of pinning and unpinning at most one is offered: a reply already pinned gets only the second.
  // Sub-reply pictures pass pinning as false and get neither.
  const bool pinned = owner && owner->replyTop == 1;
  view->setTopEnabled(pinning && offersPinning() && !pinned);
  view->setCancelTopEnabled(pinning && offersPinning() && pinned);
  view->setUserInteractionEnabled(false);  // until its picture arrives
  view->setGroupImageViewDelegate(
      std::weak_ptr<GroupImageViewDelegate>(std::static_pointer_cast<ReplyRowCell>(shared_from_this())));
  parent.addSubview(view);
  imageViews_.push_back(view);
  imageAddresses_.push_back(litimg);
  return view;
}

// Shows another reply in the cell and may be called again and again. A null reply only clears the
// pictures and sub-replies and returns, leaving the other views as they were.
void ReplyRowCell::setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId) {
  using namespace reply_row_cell_detail;
  reply_ = reply;
  userId_ = userId;
  // Loads are cancelled before their target views are removed, so a late picture for the old reply
  // isn't awaited by the new one.
  quitNetWork();
  for (const auto& view : imageViews_) view->removeFromSuperview();
  imageViews_.clear();
  imageAddresses_.clear();
  for (const auto& view : subViews_) view->removeFromSuperview();
  subViews_.clear();
  subLabels_.clear();
  if (!reply) return;
  const auto self = std::static_pointer_cast<ReplyRowCell>(shared_from_this());
  const std::weak_ptr<ReplyContentLabelDelegate> labelDelegate = self;
  const double left = replyRowLeft();
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth_, true);
  const double d = getTopicReplyImageWidthWithCellWidth(cellWidth_, false);

  // Petal badge and "+好友".
  if (!petal_->showCounts(reply->petalInfo.get())) petal_->setCounts(PetalInfo());
  // Hidden for friends and for the viewer's own replies.
  addFriend_->setHidden(reply->isMyFriend || reply->createrID == userId);
  headPic_->setGroupHeadPicViewWithPicArray({reply->createrPic}, 1);

  // Name, floor and time, praise.
  const double nameLine = replyRowLine(16, 14);
  name_->setText(reply->createrName);
  // Measured one point larger than the name is drawn, which leaves the label a little slack; the
  // tap area below uses the drawn size.
  name_->setFrame(CGRectMake(left, replyRowSize(14, 11), replyRowWidth(reply->createrName, replyRowSize(17, 15), nameLine),
                             nameLine));
  nameButton_->setFrame(CGRectMake(left, replyRowSize(14, 11),
                                   replyRowWidth(reply->createrName, replyRowSize(16, 14), nameLine), nameLine));
  // Comes after the name's frame is set.
  placeNameMark(*reply, nameLine);
  const bool pinned = reply->replyTop == 1;
  // Kept apart from the full line because the same text is searched for below when a fresh time is
  // coloured.
  const std::string when = GroupAPI::getTimeByGroupTimeForm(Json(reply->replyCreateTime));
  const std::string floorTime =
      stringWithFormat(kFloorTimeFormat, reply->replyFloor.empty() ? look_.emptyFloor : reply->replyFloor, when);
  if (replyRowIsFresh(reply->replyCreateTime)) {
    NSMutableAttributedString styled{NSAttributedString(floorTime)};
    // Searching from the end finds the time itself even if the floor text happens to contain the
    // same characters.
    styled.addAttribute(NSForegroundColorAttributeName, replyRowRed(),
                        replyRowRange(floorTime, floorTime.rfind(when), when));
    time_->setAttributedText(styled);
  } else {
    // A reused cell may still hold the red styled text, so that is dropped before the plain text
    // is set.
    time_->setAttributedText(std::nullopt);
    time_->setText(floorTime);
  }
  praise_->setHidden(reply->isDelete);
  if (!reply->isDelete) {
    praise_->setSelected(reply->isPraise);
    // No praise leaves the title blank instead of "0".
    const std::string count = reply->praiseCount == 0 ? "" : stringWithFormat("%ld", reply->praiseCount);
    praise_->setTitle(count, UIControlStateNormal);
    // The button grows with its count and keeps its right edge 10 points from the cell's. A count
    // 14 points wide gives 14 + 16 + 15 = 45, so in a cell of 320 it starts at 265.
    const double width = replyRowWidth(count, replyRowSize(14, 12), look_.praiseHeight) + 16 + 15;
    praise_->setFrame(CGRectMake(cellWidth_ - width - 10, replyRowSize(34, 27.5) - look_.praiseHeight / 2, width,
                                 look_.praiseHeight));
    praise_->setImageEdgeInsets(UIEdgeInsetsMake(0, -6, 0, 0));
  }

  // The text; a deleted reply's in grey without its menu.
  const std::string shown = shownText(*reply, look_);
  // Uses the sizes getTopicReplyCellHeight measured with, so the text takes exactly the reserved
  // space. A deleted reply keeps this height although its font is made smaller below.
  const double h = replyRowHeight(shown, 17, 16, w);
  text_->setFrame(CGRectMake(left, replyRowTop(), w, h));
  text_->setReplyInfo(reply);
  text_->setContentLabelCopyingEnabled(!reply->isDelete);
  text_->setContentLabelDeletingEnabled(!reply->isDelete && mayDelete(reply->createrID));
  text_->setContentLabelEditEnabled(!reply->isDelete && mayEdit(reply->createrID));
  text_->setContentLabelReportEnabled(!reply->isDelete && look_.offersReport);
  text_->setContentLabelTopEnabled(offersPinning() && !pinned);
  text_->setContentLabelCancelTopEnabled(offersPinning() && pinned);
  // Puts back the normal font, which a deleted reply shown earlier in this cell would have
  // changed.
  text_->setContentLabelFont(getDefaultFontWithSize(replyRowSize(17, 16)));
  fillText(*text_, *reply, shown);
  // Must follow fillText, which would otherwise overwrite the grey.
  if (reply->isDelete) {
    text_->setContentLabelTextColor(UIColor::colorWithRGB255(204, 204, 204));
    text_->setContentLabelFont(getDefaultFontWithSize(replyRowSize(16, 14)));
  }

  // The reply's own pictures, one under another.
  const double picturesHeight = getImageBgrHeightWithArrImageInfo(reply->arrReplyImageList.get(), w);
  imageArea_->setFrame(CGRectMake(left, replyRowTop() + h, w, picturesHeight));
  const bool own = reply->createrID == userId;
  if (reply->arrReplyImageList && reply->arrReplyImageList->is_array()) {
    // The gap stands above each picture, so the last one ends level with the bottom of the area.
    double y = replyRowSize(12, 10);
    long index = 0;
    for (const Json& entry : *reply->arrReplyImageList) {
      if (!entry.is_object()) continue;
      const double pw = replyRowNumber(entry, "pwidth"), ph = replyRowNumber(entry, "pheight");
      // A picture without a size gets no view but still uses up its index and gap. Narrower
      // pictures are centred in the column.
      if (pw > 0 && ph > 0)
        addImageView(*imageArea_, CGRectMake((w - pw) / 2, y, pw, ph), index, reply, own, true,
                     replyRowText(entry, "litimg"));
      // Counts object entries only, just as viewerAddresses does, so that the tag points at the
      // right address.
      ++index;
      y += ph + replyRowSize(12, 10);
    }
  }
  // From here the cursor is the y at which the next sub-reply starts.
  double cursor = replyRowTop() + h + picturesHeight + replyRowSize(17, 15);

  // The edit hint.
  const double hintLine = noteLine(look_);
  const bool hinted = !reply->replyEditHint.empty() && !reply->isDelete;
  hint_->setHidden(!hinted);
  if (hinted) {
    hint_->setText(reply->replyEditHint);
    hint_->setFrame(CGRectMake(left, CGRectGetMaxY(imageArea_->frame()) + replyRowSize(3, 2), w, hintLine));
    cursor += hintLine;
  }
  // Bottom of the last part laid out, without the row's closing margin. Sub-replies move it
  // further down after their loop.
  laidOutBottom_ = replyRowTop() + h + picturesHeight + (hinted ? replyRowSize(3, 2) + hintLine : 0);

  // The sub-replies.
  const auto weak = std::weak_ptr<ReplyRowCell>(self);
  // Raised before the null check, so tags built from k match positions in subReplyListArray even
  // when entries are skipped.
  long k = -1;
  for (const auto& sub : reply->subReplyListArray) {
    ++k;
    if (!sub) continue;
    const auto shownLine = subReplyTextAndHeight(*sub, w, look_);
    const std::string& line = shownLine.first;
    const double lineHeight = shownLine.second;
    auto label = ReplyContentLabel::create(CGRectMake(left, cursor, w, lineHeight));
    label->setTag(kSubTextTag);
    // The sub-reply the page was opened at is shaded, with its strip.
    const bool opened = !orderReplyId.empty() && orderReplyId == sub->replyID;
    const UIColor shade = opened ? UIColor::colorWithWhite(0.949) : UIColor::clearColor();
    label->setBackgroundColor(shade);
    label->setContentLabelBackgroundColor(shade);
    label->setContentLabelTextColor(UIColor::colorWithRGB255(102, 102, 102));
    label->setContentLabelFont(getDefaultFontWithSize(replyRowSize(16, 14)));
    label->setContentLabelTextAlignment(NSTextAlignmentLeft);
    label->setContentLabelLineBreakMode(NSLineBreakByWordWrapping);
    label->setContentLabelNumberOfLines(0);
    label->setDelegate(labelDelegate);
    // A sub-reply line offers either copying or reporting, depending on the look, while the
    // reply's own text can offer both.
    label->setContentLabelCopyingEnabled(!look_.offersReport);
    label->setContentLabelDeletingEnabled(mayDelete(sub->createrID));
    label->setContentLabelEditEnabled(mayEdit(sub->createrID));
    label->setContentLabelReportEnabled(look_.offersReport);
    // The base font covers the whole line; the time's smaller font and the colours are laid over
    // parts of it afterwards.
    NSMutableAttributedString styled{
        NSAttributedString(line, {{NSFontAttributeName, getDefaultFontWithSize(replyRowSize(16, 14))}})};
    const std::string subTime = GroupAPI::getTimeByGroupTimeForm(Json(sub->replyCreateTime));
    // The last match is taken, since the reply's own words might contain the same text as the
    // time.
    const NSRange timeRange = replyRowRange(line, line.rfind(subTime), subTime);
    styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(replyRowSize(14, 12)), timeRange);
    styled.addAttribute(NSForegroundColorAttributeName,
                        replyRowIsFresh(sub->replyCreateTime) ? replyRowRed() : UIColor::colorWithRGB255(204, 204, 204),
                        timeRange);
    const size_t authorAt = line.find(sub->createrName);
    styled.addAttribute(NSForegroundColorAttributeName, replyRowBlue(), replyRowRange(line, authorAt, sub->createrName));
    if (!sub->replyToName.empty()) {
      // The search starts behind the author's name, so that a person answering themselves is
      // handled: in "小明回复小明" the author fills bytes 0 to 5 and the second name is found at 12.
      const size_t from = authorAt == std::string::npos ? 0 : authorAt + sub->createrName.size();
      styled.addAttribute(NSForegroundColorAttributeName, replyRowBlue(),
                          replyRowRange(line, line.find(sub->replyToName, from), sub->replyToName));
    }
    label->setContentLabelAttributedText(styled);
    // With reporting on offer the label's plain string is the whole line; otherwise it is the
    // sub-reply's content alone.
    label->setContentLabelTextString(look_.offersReport ? line : sub->replyContent);
    label->setReplyInfo(sub);
    label->setAtAddressInTextWithAddrArray(sub->arrAtToInfo && sub->arrAtToInfo->is_array()
                                               ? std::vector<Json>(sub->arrAtToInfo->begin(), sub->arrAtToInfo->end())
                                               : std::vector<Json>{});
    // The names in the line open their persons; the uid travels as text.
    const double subLine = replyRowLine(16, 14);
    // Lays a clear button over a name in the line's first row. The lambda borrows locals by
    // reference and is used only within this pass, but the tap handler copies uid because it
    // outlives the loop.
    const auto nameButton = [&](double x, const std::string& shown, const std::string& uid) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      button->setBackgroundColor(UIColor::clearColor());
      button->setFrame(CGRectMake(x, 0, replyRowWidth(shown, replyRowSize(16, 14), subLine), subLine));
      // atoll gives 0 for a uid that isn't a number, so the tag can't stand for the person; the
      // handler therefore uses the copied text.
      button->setTag(static_cast<long>(std::atoll(uid.c_str()) + kSubAuthorTag));
      button->addTarget([weak, uid](UIControl&, UIEvent*) {
        auto cell = weak.lock();
        if (!cell) return;
        if (auto owner = cell->delegate_.lock()) owner->toShowUserDetailInfoWithUid(uid, "", "");
      }, UIControlEventTouchUpInside);
      label->addSubview(button);
    };
    if (!sub->createrName.empty() && !sub->createrID.empty()) nameButton(0, sub->createrName, sub->createrID);
    // The second name starts after the author and the word "回复": widths of 30 and 28 put its
    // button at x = 58. Both name and uid are needed, otherwise there would be nothing to tap or
    // to open.
    if (!sub->replyToName.empty() && !sub->replyToUid.empty())
      nameButton(replyRowWidth(sub->createrName, replyRowSize(16, 14), subLine) +
                     replyRowWidth("回复", replyRowSize(16, 14), subLine),
                 sub->replyToName, sub->replyToUid);
    contentView().addSubview(label);
    subViews_.push_back(label);
    subLabels_.push_back(label);

    const bool pictures = replyRowHasPictures(*sub);
    const double rowHeight = pictures ? d + 8 : 0;
    // Made even without pictures, then with height 0, so the hint below can take its position from
    // this strip in both cases.
    auto row = std::make_shared<UIView>(CGRectMake(left, cursor + lineHeight, w, rowHeight));
    row->setBackgroundColor(shade);
    row->setClipsToBounds(true);
    row->setTag(kSubStripTag + k);
    if (pictures) {
      long j = 0;
      // Decides who may edit or delete these pictures: the author of the top reply or the author
      // of this sub-reply.
      const bool subOwn = subPicturesGoWithTopAuthor() ? own : sub->createrID == userId;
      for (const Json& entry : *sub->arrReplyImageList) {
        if (!entry.is_object()) continue;
        // Squares stand 3 points apart. With d = 83 the third ends at 2 * 86 + 83 = 255, the full
        // column, and anything after it is clipped by the strip.
        addImageView(*row, CGRectMake((d + 3) * static_cast<double>(j), 8, d, d), j, sub, subOwn, false,
                     replyRowText(entry, "litimg"));
        ++j;
      }
    }
    contentView().addSubview(row);
    subViews_.push_back(row);
    if (!sub->replyEditHint.empty()) {
      auto subHint = std::make_shared<UILabel>(
          CGRectMake(left, CGRectGetMaxY(row->frame()) + replyRowSize(3, 2), w, hintLine));
      subHint->setFont(UIFont::italicSystemFontOfSize(replyRowSize(14, 12)));
      subHint->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
      subHint->setNumberOfLines(1);
      subHint->setLineBreakMode(NSLineBreakByTruncatingTail);
      subHint->setText(sub->replyEditHint);
      subHint->setTag(kSubNoteTag + k);
      contentView().addSubview(subHint);
      subViews_.push_back(subHint);
      // Matches what getTopicReplyCellHeight adds for a sub-reply's hint.
      cursor += hintLine + replyRowSize(3, 2);
    }
    // Moves past the line, its strip and the gap before the next sub-reply.
    cursor += lineHeight + rowHeight + replyRowSize(12, 10);
  }
  // The last gap has no sub-reply after it and is taken off again.
  if (!reply->subReplyListArray.empty()) laidOutBottom_ = cursor - replyRowSize(12, 10);
  if (!imageViews_.empty()) downloadPictures();
  setNeedsLayout();
}

// Starts one load for each recorded view and makes the view tappable at the same time. The double
// bound keeps the pairing within both vectors.
void ReplyRowCell::downloadPictures() {
  for (size_t n = 0; n < imageViews_.size() && n < imageAddresses_.size(); ++n) {
    imageViews_[n]->setUserInteractionEnabled(true);
    thumbnails_->load(*imageViews_[n], imageAddresses_[n]);
  }
}

// Called on reuse, on a new reply and at destruction.
void ReplyRowCell::quitNetWork() {
  if (thumbnails_) thumbnails_->cancelAll();
}

// Stops loads and clears the pictures as soon as the cell is recycled. The sub-reply views and
// reply_ stay until the next setReplyInfo replaces them.
void ReplyRowCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  quitNetWork();
  GroupImageView::removeAll(imageViews_);
  imageAddresses_.clear();
}

// --- the parts' events ---

void ReplyRowCell::addSubReply(const std::shared_ptr<ReplyInfo>& reply) {
  // A null reply stands for the row's own reply, so answering the top reply and answering a
  // sub-reply take the same way.
  if (auto owner = delegate_.lock()) owner->addSubReplyInTopicReplyTableViewCell(reply ? reply : reply_, replyIndex);
}

void ReplyRowCell::deleteReply(const std::shared_ptr<ReplyInfo>& reply) {
  auto owner = delegate_.lock();
  // The reply to delete may be a sub-reply, but the topic id is taken from the row's own reply, so
  // both have to be present.
  if (owner && reply && reply_) owner->cancelReplyInTopicReplyTableViewCell(reply->replyID, reply_->topicID);
}

void ReplyRowCell::editReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = delegate_.lock()) owner->editReplyInTopicReplyTableViewCell(reply, replyIndex);
}

void ReplyRowCell::didReplyContentLabelSelectLinkWithURL(const std::string& url) {
  if (auto owner = delegate_.lock()) owner->didTopicReplyTableViewCellSelectLinkWithURL(url, replyIndex);
}

void ReplyRowCell::replyContentLabelSelectAddressWithComponents(const Json& components) {
  if (auto owner = delegate_.lock()) owner->didTopicReplyTableViewCellSelectAddressWithComponents(components);
}

// Opens the viewer with all pictures of the tapped view's reply, starting from its tag. With no
// addresses there is nothing to show and the page isn't told.
void ReplyRowCell::didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>& reply) {
  auto owner = delegate_.lock();
  if (!owner || !reply) return;
  const auto addresses = pictureAddresses(*reply);
  if (addresses.empty()) return;
  owner->topicReplyTableViewCellSendTagToView(view.tag(), addresses, true);
}

// Picture menus take the same path as the text's, so a choice there acts on the whole reply that
// owns the picture.
void ReplyRowCell::didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  deleteReply(reply);
}

void ReplyRowCell::didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  editReply(reply);
}
