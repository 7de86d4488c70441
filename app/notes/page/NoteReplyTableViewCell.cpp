/*
 * Measures, fills and wires one table row that shows a reply with its pictures and its
 * sub-replies. A static pass adds up the row height from a ReplyInfo, and setReplyInfo repeats the
 * same sums as it places the views, so a change to a gap or font in one has to be matched in the
 * other. The fixed parts are built once in setup and refilled for each reply, while picture views
 * and sub-reply views are thrown away and rebuilt. Both passes write scaled picture sizes into the
 * reply's own JSON, and the drawing pass reads them back. Taps and menu events end in a weakly
 * held delegate or a callback, together with the reply or row index they concern.
 */
#include "app/notes/page/NoteReplyTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/topic/TopicThumbnails.h"
#include "app/group/widgets/GroupHeadPicView.h"
#include "app/group/widgets/SubReplyLine.h"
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

namespace note_reply_cell_detail {

// Sizes by phone class: `large` from the 4.7-inch phones on. Measuring asks the
// device once a row.
double noteReplyPick(bool large, double big, double small) { return large ? big : small; }
double noteReplySize(double big, double small) { return noteReplyPick(Device::isIphone6OrLater(), big, small); }
double noteReplyLine(double large, double small) {
  return getDefaultFontWithSize(noteReplySize(large, small))->lineHeight();
}
double noteReplyHeight(const std::string& text, double large, double small, double width) {
  return GroupAPI::getStringHeight(text, noteReplySize(large, small), false, width);
}
double noteReplyWidth(const std::string& text, double size, double height) {
  return GroupAPI::getStringWidth(text, size, false, height);
}
// Measuring and drawing both build a sub-reply line here, so the reserved height and the shown
// text come from the same calculation. The phone class is passed in, which lets a measuring loop
// look it up once for all its lines.
SubReplyLine noteSubReplyLine(const ReplyInfo& sub, double width, bool large) {
  return SubReplyLine::make(sub, sub.replyContent, noteReplyPick(large, 16, 14), width);
}
double noteReplyLeft() { return noteReplySize(74, 55); }
double noteReplyTop() { return noteReplySize(68, 55); }
// One physical pixel in points, for hairline borders: 0.5 on a 2x screen, a third of a point on a
// 3x one.
double noteReplyPixel() { return 1 / UIScreen::mainScreen().scale(); }
const UIColor& noteReplyRed() {
  static const UIColor red = UIColor::colorWithRGB255(255, 51, 51);
  return red;
}
const UIColor& noteReplyBlue() {
  static const UIColor blue = UIColor::colorWithRGB255(0, 102, 204);
  return blue;
}

// More than 0 and at most 5 minutes old.
bool noteReplyIsFresh(const std::string& stamp) {
  // A reply without a timestamp is treated as not fresh, so its time keeps the ordinary grey.
  if (stamp.empty()) return false;
  const double minutes = BaseApi::minutesFormNow(Json(stamp));
  return minutes > 0 && minutes <= 5;
}

// Turns a byte offset from a std::string search into the UTF-16 range that attributed strings
// count in. For "回复Ann" with part "Ann", the match is at byte 6 but the range is location 2,
// length 3. An empty part has to be refused first, because searching for an empty string succeeds
// and would give a position.
NSRange noteReplyRange(const std::string& text, size_t at, const std::string& part) {
  if (part.empty() || at == std::string::npos) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(Strings::utf16Length(std::string_view(text).substr(0, at)), Strings::utf16Length(part));
}

// True only when at least one entry is an object, so an array of nulls reserves no picture strip.
// A true result also guarantees that the list pointer is set and holds an array, which
// setReplyInfo relies on when it dereferences the list.
bool noteReplyHasPictures(const ReplyInfo& reply) {
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return false;
  return std::any_of(reply.arrReplyImageList->begin(), reply.arrReplyImageList->end(),
                     [](const Json& entry) { return entry.is_object(); });
}

// Reads a size that may arrive as a number or as numeric text. A missing key or another type gives
// 0, which the drawing code treats as a picture without a size.
double noteReplyNumber(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return 0;
  if (found->is_number()) return found->get<double>();
  if (found->is_string()) return Strings::doubleValue(found->get<std::string>());
  return 0;
}

std::string noteReplyText(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace note_reply_cell_detail

// --- measuring ---

double NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(double cellWidth, bool isTopReply) {
  using namespace note_reply_cell_detail;
  // The text column: the cell minus the avatar side and the right margin. On a large phone with a
  // 375-point cell this is 375 - 74 - 15 = 286. A sub-reply tile is a third of that after two
  // 3-point gaps, (286 - 6) / 3 = 93.33.
  const double w = cellWidth - noteReplyLeft() - noteReplySize(15, 10);
  return isTopReply ? w : (w - 6) / 3;
}

// Returns the height of the picture column and, as a side effect, stores each picture's display
// size in its entry as pwidth and pheight. setReplyInfo reads those keys, so this has to run
// before the pictures are placed.
double NoteReplyTableViewCell::getImageBgrHeightWithArrImageInfo(Json* entries, double maxWidth) {
  using namespace note_reply_cell_detail;
  if (!entries || !entries->is_array()) return 0;
  const double scale = UIScreen::mainScreen().scale();
  double height = 0;
  for (Json& entry : *entries) {
    if (!entry.is_object()) continue;
    // The stored sizes are in pixels, so they are divided by the screen scale to get points and
    // rounded up to whole points.
    double w = std::ceil(noteReplyNumber(entry, "litWidth") / scale);
    double h = std::ceil(noteReplyNumber(entry, "litHeight") / scale);
    // Only pictures wider than the column are scaled; smaller ones keep their size. At scale 2 an
    // 800 by 600 picture is 400 by 300 points, and in a 286-point column it becomes 286 by
    // ceil(214.5) = 215.
    if (w > maxWidth) {
      h = std::ceil(maxWidth / w * h);
      w = maxWidth;
    }
    entry["pwidth"] = w;
    entry["pheight"] = h;
    // Each object entry costs one gap, even when its size is 0. The gap sits above the picture, so
    // the last picture ends flush with the bottom of the area: 12 + 215 = 227 for a single one on
    // a large phone.
    height += h + noteReplySize(12, 10);
  }
  return height;
}

std::string NoteReplyTableViewCell::getSubReplyStr(const ReplyInfo& sub, double width) {
  return note_reply_cell_detail::noteSubReplyLine(sub, width, Device::isIphone6OrLater()).text;
}

// Covers only the sub-replies' text lines and the gaps around them; getTopicReplyCellHeight adds
// their pictures and edit hints. With two lines of 20 points on a large phone the result is 7 +
// (12 + 20) + (12 + 20) = 71. Null entries are skipped, as they are when drawing.
double NoteReplyTableViewCell::getTopicReplyCellSubReplyHeight(const ReplyInfo& reply, double cellWidth,
                                                               const std::string&) {
  using namespace note_reply_cell_detail;
  if (reply.subReplyListArray.empty()) return 0;
  const bool large = Device::isIphone6OrLater();
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth, true);
  const double gap = noteReplyPick(large, 12, 10);
  double height = noteReplyPick(large, 7, 5);
  for (const auto& sub : reply.subReplyListArray)
    if (sub) height += gap + noteSubReplyLine(*sub, w, large).height;
  return height;
}

// The reply is taken by non-const reference because measuring writes the display sizes into its
// picture entries. The result has to cover what setReplyInfo lays out for the same cell width,
// including the parts that appear only under some conditions.
double NoteReplyTableViewCell::getTopicReplyCellHeight(ReplyInfo& reply, double cellWidth, const std::string& userId) {
  using namespace note_reply_cell_detail;
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth, true);
  const double d = getTopicReplyImageWidthWithCellWidth(cellWidth, false);
  double height = noteReplyTop() + noteReplyHeight(reply.replyContent, 17, 16, w) +
                  getImageBgrHeightWithArrImageInfo(reply.arrReplyImageList.get(), w) +
                  getTopicReplyCellSubReplyHeight(reply, cellWidth, userId) + noteReplySize(14, 12);
  // A deleted reply shows no edit hint, so no line is reserved for it. The condition is the same
  // one that sets `hinted` in setReplyInfo.
  if (!reply.replyEditHint.empty() && !reply.isDelete) height += noteReplyLine(14, 12) + noteReplySize(3, 2);
  for (const auto& sub : reply.subReplyListArray) {
    if (!sub) continue;
    // Sub-reply pictures sit in one strip of square tiles with 8 points above, so the cost is
    // fixed however many there are and their stored sizes are not consulted.
    if (noteReplyHasPictures(*sub)) height += d + 8;
    if (!sub->replyEditHint.empty()) height += noteReplyLine(14, 12) + noteReplySize(3, 2);
  }
  return height;
}

// Builds the address list for the full-screen viewer, with one element for each object entry in
// list order. Entries with a missing address still push an empty string, because a view's tag is
// used as an index into this list.
std::vector<std::string> NoteReplyTableViewCell::viewerAddresses(const ReplyInfo& reply) {
  using namespace note_reply_cell_detail;
  std::vector<std::string> addresses;
  if (!reply.arrReplyImageList || !reply.arrReplyImageList->is_array()) return addresses;
  const CGRect screen = UIScreen::mainScreen().bounds();
  const double scale = UIScreen::mainScreen().scale();
  for (const Json& entry : *reply.arrReplyImageList) {
    if (!entry.is_object()) continue;
    // Level 0 replies are shown from the thumbnail address as it stands; other levels get an
    // address with a computed size.
    if (reply.replyLevel == 0) {
      addresses.push_back(noteReplyText(entry, "litimg"));
      continue;
    }
    const std::string url = noteReplyText(entry, "imgUrl");
    const double rw = Strings::doubleValue(GroupAPI::getKeyValueFormUrl("rw", url));
    const double rh = Strings::doubleValue(GroupAPI::getKeyValueFormUrl("rh", url));
    // A size the address does not give asks for none, instead of dividing by zero.
    const double f = rw > 0 && rh > 0
                         ? std::min(2 * screen.size.width * scale / rw, 2 * screen.size.height * scale / rh)
                         : 0;
    // The factor fits the picture within twice the screen's pixel size on both axes, and it may
    // enlarge as well as shrink. On a 375 by 667 screen at scale 2 the limits are 1500 and 2668,
    // so a 3000 by 4000 original gets the factor min(0.5, 0.667) = 0.5 and the path part
    // "/1500_2000f/". An address without "/origin/" is passed on unchanged.
    addresses.push_back(Strings::replaceAll(
        url, "/origin/",
        stringWithFormat("/%d_%df/", static_cast<int>(rw * f), static_cast<int>(rh * f))));
  }
  return addresses;
}

// --- the row ---

std::shared_ptr<NoteReplyTableViewCell> NoteReplyTableViewCell::create(double cellWidth,
                                                                       const std::string& reuseIdentifier) {
  // Construction takes two steps because setup calls shared_from_this, which works only once a
  // shared_ptr owns the object. A cell made without this function has no subviews until setup
  // runs.
  auto cell = std::make_shared<NoteReplyTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  return cell;
}

NoteReplyTableViewCell::NoteReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      cellWidth_(cellWidth),
      thumbnails_(std::make_unique<TopicThumbnailRequests>()) {}

NoteReplyTableViewCell::~NoteReplyTableViewCell() {
  delegate_.reset();
  quitNetWork();
}

// Builds the views that live as long as the cell. Frames given here that depend on the reply are
// placeholders, replaced in setReplyInfo or layoutSubviews.
void NoteReplyTableViewCell::setup() {
  using namespace note_reply_cell_detail;
  setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  // The handlers below are stored in views that the cell itself owns, so they capture it weakly; a
  // shared_ptr would form a cycle and the cell would not be freed.
  const auto weak = std::weak_ptr<NoteReplyTableViewCell>(
      std::static_pointer_cast<NoteReplyTableViewCell>(shared_from_this()));
  const auto clearButton = [] {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setBackgroundColor(UIColor::clearColor());
    return button;
  };
  // Reads reply_ at the moment of the tap rather than when the handler is created, so this one
  // handler stays right as the cell is reused for other replies. The avatar and the name share it.
  const auto showAuthor = [weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->reply_) return;
    if (auto owner = cell->delegate_.lock())
      owner->toShowUserDetailInfoWithUid(cell->reply_->createrID, cell->reply_->createrName, cell->reply_->createrPic);
  };

  const double side = noteReplySize(44, 35);
  headPic_ = std::make_shared<GroupHeadPicView>(CGRectMake(noteReplySize(15, 10), noteReplySize(12, 10), side, side));
  headPic_->setBackgroundColor(UIColor::clearColor());
  headPic_->layer().setCornerRadius(4);
  headPic_->layer().setBorderWidth(noteReplyPixel());
  headPic_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  headPic_->setClipsToBounds(true);
  content.addSubview(headPic_);
  // A clear button with the same frame lies over the avatar to receive its taps; it is added after
  // the picture so that it is on top.
  headButton_ = clearButton();
  headButton_->setFrame(headPic_->frame());
  headButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(headButton_);

  const double nameLine = noteReplyLine(16, 14);
  name_ = std::make_shared<UILabel>(CGRectMake(noteReplyLeft(), noteReplySize(14, 11), 0, nameLine));
  name_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  name_->setFont(getDefaultFontWithSize(noteReplySize(16, 14)));
  content.addSubview(name_);
  nameButton_ = clearButton();
  nameButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(nameButton_);

  praise_ = clearButton();
  praise_->setFrame(CGRectMake(cellWidth_ - 36 - 16, noteReplySize(12, 10) + noteReplySize(11.5, 7), 36, 21));
  praise_->setTitleColor(UIColor::colorWithRGB255(171, 174, 178), UIControlStateNormal);
  praise_->setTitleColor(UIColor::colorWithRGB255(0, 135, 255), UIControlStateSelected);
  praise_->titleLabel()->setFont(getDefaultFontWithSize(noteReplySize(14, 12)));
  praise_->setImage(UIImage::imageNamed(kPraiseImage), UIControlStateNormal);
  praise_->setImage(UIImage::imageNamed(kPraisedImage), UIControlStateSelected);
  praise_->setTitle("0", UIControlStateNormal);
  praise_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
  praise_->setImageEdgeInsets(UIEdgeInsetsMake(0, -8, 0, 0));
  praise_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->reply_) return;
    if (auto owner = cell->delegate_.lock())
      owner->didTopicReplyTableViewCellPraisePressedWithReplyInfo(cell->reply_, cell->replyIndex);
  }, UIControlEventTouchUpInside);
  content.addSubview(praise_);

  time_ = std::make_shared<UILabel>(CGRectMake(noteReplyLeft(), noteReplySize(14, 11) + nameLine + noteReplySize(6, 2),
                                               cellWidth_ - noteReplyLeft() - noteReplySize(15, 10),
                                               noteReplyLine(14, 12)));
  time_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  time_->setFont(getDefaultFontWithSize(noteReplySize(14, 12)));
  content.addSubview(time_);

  petal_ = std::make_shared<PetalStarView>(CGRectZero);
  petal_->setHidden(true);
  // Passes on whatever reply the cell holds when the badge is used, and does nothing while no
  // callback is set.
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
  addFriend_->layer().setBorderWidth(noteReplyPixel());
  addFriend_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  addFriend_->setHidden(true);
  addFriend_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (cell && cell->addFriendCallBack) cell->addFriendCallBack(cell->reply_);
  }, UIControlEventTouchUpInside);
  content.addSubview(addFriend_);

  text_ = ReplyContentLabel::create(CGRectMake(noteReplyLeft(), noteReplyTop(), 0, 0));
  text_->setContentLabelBackgroundColor(UIColor::clearColor());
  text_->setContentLabelFont(getDefaultFontWithSize(noteReplySize(17, 16)));
  text_->setContentLabelNumberOfLines(0);
  text_->setDelegate(std::weak_ptr<ReplyContentLabelDelegate>(weak.lock()));
  content.addSubview(text_);

  imageArea_ = std::make_shared<UIView>(CGRectMake(noteReplyLeft(), 0, 0, 0));
  imageArea_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(imageArea_);

  hint_ = std::make_shared<UILabel>(CGRectZero);
  hint_->setFont(UIFont::italicSystemFontOfSize(noteReplySize(14, 12)));
  hint_->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  hint_->setNumberOfLines(1);
  hint_->setLineBreakMode(NSLineBreakByTruncatingTail);
  hint_->setHidden(true);
  content.addSubview(hint_);

  separator_ = std::make_shared<UIView>(CGRectZero);
  separator_->setBackgroundColor(UIColor::colorWithRGB255(197, 197, 197));
  content.addSubview(separator_);
}

// Allowed for a holder of the group right or for the author. setReplyInfo asks this while it fills
// the labels, so operationAuthority has to be set before that call; changing it later does not
// update menus already configured.
bool NoteReplyTableViewCell::mayDelete(const std::string& createrId) const {
  return operationAuthority.deleteTopic == 1 || createrId == userId_;
}

bool NoteReplyTableViewCell::mayEdit(const std::string& createrId) const {
  return operationAuthority.modifyTopic == 1 || createrId == userId_;
}

void NoteReplyTableViewCell::layoutSubviews() {
  using namespace note_reply_cell_detail;
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  const double pixel = noteReplyPixel();
  // The line hangs from the bottom of the content view, whose height is known only at layout time,
  // so it is placed here and not in setReplyInfo.
  separator_->setFrame(CGRectMake(noteReplySize(15, 10), area.size.height - pixel, cellWidth_ - noteReplySize(30, 20),
                                  pixel));
  const CGRect name = name_->frame();
  const double stars = reply_ && reply_->petalInfo ? reply_->petalInfo->starCount : 0;
  // The badge width follows the star count, with a part star taking a full place: 2.5 stars give 3
  // * 15.6 + 31 = 77.8 points.
  const double badgeWidth = std::ceil(stars) * 15.6 + 31;
  petal_->setFrame(CGRectMake(CGRectGetMaxX(name) + 5, name.origin.y + (name.size.height - 31) / 2, badgeWidth, 31));
  // The button is placed from the badge's right edge even when the badge is hidden. Without petal
  // info the badge still has its base width of 31, so the button starts 5 + 31 + 5 = 41 points
  // after the name.
  addFriend_->setFrame(CGRectMake(CGRectGetMaxX(petal_->frame()) + 5, name.origin.y + (name.size.height - 16) / 2, 32, 14));
}

// Shared by the reply's own pictures and those of its sub-replies. The tag is the picture's
// position within its owner's list, so tags repeat across owners; the owner handed to the view
// tells them apart.
std::shared_ptr<GroupImageView> NoteReplyTableViewCell::addImageView(UIView& parent, CGRect frame, long tag,
                                                                     const std::shared_ptr<ReplyInfo>& owner, bool own,
                                                                     const std::string& litimg) {
  auto view = GroupImageView::create(frame);
  view->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  view->layer().setBorderWidth(note_reply_cell_detail::noteReplyPixel());
  view->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  view->setClipsToBounds(true);
  view->setContentMode(UIViewContentModeScaleAspectFill);
  view->setTag(tag);
  view->setReplyInfo(owner);
  view->setDeletingEnabled(own);
  view->setEditEnabled(own);
  view->setUserInteractionEnabled(false);  // until its picture arrives
  view->setGroupImageViewDelegate(
      std::weak_ptr<GroupImageViewDelegate>(std::static_pointer_cast<NoteReplyTableViewCell>(shared_from_this())));
  parent.addSubview(view);
  // The view and its address are pushed together, so the same index in both vectors belongs to one
  // picture. downloadPictures pairs them this way, and both have to be cleared together.
  imageViews_.push_back(view);
  imageAddresses_.push_back(litimg);
  return view;
}

// Fills the cell for one reply, working from top to bottom with a running `cursor`. It can be
// called repeatedly, since it first removes everything that the previous call built.
void NoteReplyTableViewCell::setReplyInfo(const std::shared_ptr<ReplyInfo>& reply, const std::string& userId) {
  using namespace note_reply_cell_detail;
  reply_ = reply;
  // Stored before any menu is configured, because mayDelete and mayEdit compare authors with it.
  userId_ = userId;
  // Pending loads were started for the views removed below, so they are cancelled before those
  // views are let go.
  quitNetWork();
  for (const auto& view : imageViews_) view->removeFromSuperview();
  imageViews_.clear();
  imageAddresses_.clear();
  for (const auto& view : subViews_) view->removeFromSuperview();
  subViews_.clear();
  subLabels_.clear();
  // With no reply the rebuilt views are already gone, and the fixed parts keep their last
  // contents.
  if (!reply) return;
  const auto self = std::static_pointer_cast<NoteReplyTableViewCell>(shared_from_this());
  const std::weak_ptr<ReplyContentLabelDelegate> labelDelegate = self;
  const double left = noteReplyLeft();
  const double w = getTopicReplyImageWidthWithCellWidth(cellWidth_, true);
  const double d = getTopicReplyImageWidthWithCellWidth(cellWidth_, false);

  // Petal badge and "+好友".
  if (const auto& p = reply->petalInfo) {
    petal_->setHidden(false);
    petal_->setStarViewOfCount(p->starCount);
    // The values go in a fixed order, and the branch without petal info passes the same number of
    // zeros.
    petal_->setPetalShowArray(std::vector<double>{static_cast<double>(p->visitCount),
                                                  static_cast<double>(p->note_topic_count),
                                                  static_cast<double>(p->friendCount), static_cast<double>(p->subCount),
                                                  static_cast<double>(p->readDuration)});
  } else {
    // The badge is also reset, not just hidden, so a reused cell carries no stars over from the
    // previous reply.
    petal_->setHidden(true);
    petal_->setStarViewOfCount(0);
    petal_->setPetalShowArray(std::vector<double>{0, 0, 0, 0, 0});
  }
  // Offered only for someone else who is not yet a friend.
  addFriend_->setHidden(reply->isMyFriend || reply->createrID == userId);
  headPic_->setGroupHeadPicViewWithPicArray({reply->createrPic}, 1);

  // Name, floor and time, praise.
  const double nameLine = noteReplyLine(16, 14);
  name_->setText(reply->createrName);
  // The width is measured one point size above the label's font, which leaves the label a little
  // wider than its text. layoutSubviews puts the badge after this right edge.
  name_->setFrame(CGRectMake(left, noteReplySize(14, 11), noteReplyWidth(reply->createrName, noteReplySize(17, 15), nameLine),
                             nameLine));
  nameButton_->setFrame(CGRectMake(left, noteReplySize(14, 11),
                                   noteReplyWidth(reply->createrName, noteReplySize(16, 14), nameLine), nameLine));
  const std::string when = GroupAPI::getTimeByGroupTimeForm(Json(reply->replyCreateTime));
  const std::string floorTime = stringWithFormat(kFloorTimeFormat, reply->replyFloor, when);
  if (noteReplyIsFresh(reply->replyCreateTime)) {
    NSMutableAttributedString styled{NSAttributedString(floorTime)};
    // The search runs from the end because the same characters could also occur earlier in the
    // line, and only the time should turn red.
    styled.addAttribute(NSForegroundColorAttributeName, noteReplyRed(),
                        noteReplyRange(floorTime, floorTime.rfind(when), when));
    time_->setAttributedText(styled);
  } else {
    // The styled text is cleared first, since a reused label may still hold the red version from
    // another reply.
    time_->setAttributedText(std::nullopt);
    time_->setText(floorTime);
  }
  praise_->setHidden(reply->isDelete);
  if (!reply->isDelete) {
    praise_->setSelected(reply->isPraise);
    // A count of zero shows the icon alone.
    const std::string count = reply->praiseCount == 0 ? "" : stringWithFormat("%ld", reply->praiseCount);
    praise_->setTitle(count, UIControlStateNormal);
    const double width = noteReplyWidth(count, noteReplySize(14, 12), 21) + 16 + 15;
    // The button grows to the left and its right edge stays 10 points from the cell's edge. A
    // count 8 points wide gives 8 + 16 + 15 = 39, so in a 375-point cell it starts at 326.
    praise_->setFrame(CGRectMake(cellWidth_ - width - 10, noteReplySize(12, 10) + noteReplySize(11.5, 7), width, 21));
    praise_->setImageEdgeInsets(UIEdgeInsetsMake(0, -6, 0, 0));
  }

  // The text; a deleted reply's in grey without its menu.
  const double h = noteReplyHeight(reply->replyContent, 17, 16, w);
  // The height uses the normal text size even for a deleted reply, which is drawn smaller, because
  // getTopicReplyCellHeight measures it the same way.
  text_->setFrame(CGRectMake(left, noteReplyTop(), w, h));
  text_->setReplyInfo(reply);
  text_->setContentLabelCopyingEnabled(!reply->isDelete);
  text_->setContentLabelDeletingEnabled(!reply->isDelete && mayDelete(reply->createrID));
  text_->setContentLabelEditEnabled(!reply->isDelete && mayEdit(reply->createrID));
  text_->setContentLabelTextColor(reply->isDelete ? UIColor::colorWithRGB255(204, 204, 204)
                                                  : UIColor::colorWithRGB255(102, 102, 102));
  text_->setContentLabelFont(getDefaultFontWithSize(reply->isDelete ? noteReplySize(16, 14) : noteReplySize(17, 16)));
  text_->setContentLabelText(reply->replyContent);
  text_->setAtAddressInTextWithAddrArray(reply->arrAtToInfo && reply->arrAtToInfo->is_array()
                                             ? std::vector<Json>(reply->arrAtToInfo->begin(), reply->arrAtToInfo->end())
                                             : std::vector<Json>{});

  // The reply's own pictures, one under another.
  const double picturesHeight = getImageBgrHeightWithArrImageInfo(reply->arrReplyImageList.get(), w);
  imageArea_->setFrame(CGRectMake(left, noteReplyTop() + h, w, picturesHeight));
  // Picture menus depend on authorship alone; operationAuthority, which widens the text menus, is
  // not consulted for them.
  const bool own = reply->createrID == userId;
  if (reply->arrReplyImageList && reply->arrReplyImageList->is_array()) {
    double y = noteReplySize(12, 10);
    long index = 0;
    for (const Json& entry : *reply->arrReplyImageList) {
      if (!entry.is_object()) continue;
      // These keys were written by getImageBgrHeightWithArrImageInfo just above; without that call
      // they would read as 0 or as sizes for another width.
      const double pw = noteReplyNumber(entry, "pwidth"), ph = noteReplyNumber(entry, "pheight");
      if (pw > 0 && ph > 0)
        addImageView(*imageArea_, CGRectMake((w - pw) / 2, y, pw, ph), index, reply, own, noteReplyText(entry, "litimg"));
      // Counts entries that got no view too, so each tag still matches the position in the list
      // from viewerAddresses.
      ++index;
      y += ph + noteReplySize(12, 10);
    }
  }
  // Start of the first sub-reply. These steps are a separate sum from the measured height and have
  // to stay within it. On a large phone, one plain 20-point sub-reply ends the walk 17 + 20 + 12 =
  // 49 points below the pictures, while measuring reserves 7 + 12 + 20 + 14 = 53.
  double cursor = noteReplyTop() + h + picturesHeight + noteReplySize(17, 15);

  // The edit hint.
  const double hintLine = noteReplyLine(14, 12);
  const bool hinted = !reply->replyEditHint.empty() && !reply->isDelete;
  hint_->setHidden(!hinted);
  if (hinted) {
    hint_->setText(reply->replyEditHint);
    hint_->setFrame(CGRectMake(left, CGRectGetMaxY(imageArea_->frame()) + noteReplySize(3, 2), w, hintLine));
    // Moves the sub-replies down by the hint's height. On a large phone the hint starts 3 points
    // below the pictures and the cursor was already 17 below, so 14 points remain between them.
    cursor += hintLine;
  }

  // The sub-replies.
  const auto weak = std::weak_ptr<NoteReplyTableViewCell>(self);
  for (const auto& sub : reply->subReplyListArray) {
    if (!sub) continue;
    const SubReplyLine shown = noteSubReplyLine(*sub, w, Device::isIphone6OrLater());
    const std::string& line = shown.text;
    const double lineHeight = shown.height;
    auto label = ReplyContentLabel::create(CGRectMake(left, cursor, w, lineHeight));
    label->setContentLabelBackgroundColor(UIColor::clearColor());
    label->setContentLabelTextColor(UIColor::colorWithRGB255(102, 102, 102));
    label->setContentLabelFont(getDefaultFontWithSize(noteReplySize(16, 14)));
    label->setContentLabelTextAlignment(NSTextAlignmentLeft);
    label->setContentLabelLineBreakMode(NSLineBreakByWordWrapping);
    label->setContentLabelNumberOfLines(0);
    label->setDelegate(labelDelegate);
    label->setContentLabelCopyingEnabled(true);
    label->setContentLabelDeletingEnabled(mayDelete(sub->createrID));
    label->setContentLabelEditEnabled(mayEdit(sub->createrID));
    NSMutableAttributedString styled{
        NSAttributedString(line, {{NSFontAttributeName, getDefaultFontWithSize(noteReplySize(16, 14))}})};
    // The time is looked up from the end, so matching characters in the author's name or the
    // message are not restyled.
    const NSRange timeRange = noteReplyRange(line, line.rfind(shown.time), shown.time);
    styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(noteReplySize(14, 12)), timeRange);
    styled.addAttribute(NSForegroundColorAttributeName,
                        noteReplyIsFresh(sub->replyCreateTime) ? noteReplyRed() : UIColor::colorWithRGB255(204, 204, 204),
                        timeRange);
    const size_t authorAt = line.find(sub->createrName);
    styled.addAttribute(NSForegroundColorAttributeName, noteReplyBlue(), noteReplyRange(line, authorAt, sub->createrName));
    if (!sub->replyToName.empty()) {
      // The second name is searched for after the first, as both may be equal or one may contain
      // the other. In a line starting "Ann回复Ann" the search begins at byte 3 and finds byte 9,
      // which is UTF-16 location 5; from 0 it would colour the author again.
      const size_t from = authorAt == std::string::npos ? 0 : authorAt + sub->createrName.size();
      styled.addAttribute(NSForegroundColorAttributeName, noteReplyBlue(),
                          noteReplyRange(line, line.find(sub->replyToName, from), sub->replyToName));
    }
    label->setContentLabelAttributedText(styled);
    label->setContentLabelTextString(sub->replyContent);
    label->setReplyInfo(sub);
    label->setAtAddressInTextWithAddrArray(sub->arrAtToInfo && sub->arrAtToInfo->is_array()
                                               ? std::vector<Json>(sub->arrAtToInfo->begin(), sub->arrAtToInfo->end())
                                               : std::vector<Json>{});
    // The names in the line open their persons; the uid travels as text.
    const double subLine = noteReplyLine(16, 14);
    // Puts a clear button over a name in the first text line, sized by measuring the name in the
    // line's font. The handler copies the uid because it outlives this loop, and holds the cell
    // weakly because the cell owns the label and its buttons.
    const auto nameButton = [&](double x, const std::string& person, const std::string& uid) {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      button->setBackgroundColor(UIColor::clearColor());
      button->setFrame(CGRectMake(x, 0, noteReplyWidth(person, noteReplySize(16, 14), subLine), subLine));
      button->addTarget([weak, uid](UIControl&, UIEvent*) {
        auto cell = weak.lock();
        if (!cell) return;
        if (auto owner = cell->delegate_.lock()) owner->toShowUserDetailInfoWithUid(uid, "", "");
      }, UIControlEventTouchUpInside);
      label->addSubview(button);
    };
    if (!sub->createrName.empty() && !sub->createrID.empty()) nameButton(0, sub->createrName, sub->createrID);
    // The second button starts after the measured widths of the author's name and "回复", so it fits
    // only while the composed line begins in that order. A name without a uid gets no button.
    if (!sub->replyToName.empty() && !sub->replyToUid.empty())
      nameButton(noteReplyWidth(sub->createrName, noteReplySize(16, 14), subLine) +
                     noteReplyWidth("回复", noteReplySize(16, 14), subLine),
                 sub->replyToName, sub->replyToUid);
    contentView().addSubview(label);
    // Everything added to the content view for sub-replies goes into subViews_, which is how the
    // next setReplyInfo finds and removes it. Picture tiles are tracked in imageViews_ as well.
    subViews_.push_back(label);
    subLabels_.push_back(label);

    const bool pictures = noteReplyHasPictures(*sub);
    const double rowHeight = pictures ? d + 8 : 0;
    // The row is created even without pictures, with height 0, so the hint below can be placed
    // from its bottom edge in both cases.
    auto row = std::make_shared<UIView>(CGRectMake(left, cursor + lineHeight, w, rowHeight));
    row->setBackgroundColor(UIColor::clearColor());
    if (pictures) {
      long j = 0;
      const bool subOwn = sub->createrID == userId;
      for (const Json& entry : *sub->arrReplyImageList) {
        if (!entry.is_object()) continue;
        // Tiles step by their side plus 3 points. Three of them fill the column exactly: 3 * 93.33
        // + 2 * 3 = 286.
        addImageView(*row, CGRectMake((d + 3) * static_cast<double>(j), 8, d, d), j, sub, subOwn,
                     noteReplyText(entry, "litimg"));
        ++j;
      }
    }
    contentView().addSubview(row);
    subViews_.push_back(row);
    if (!sub->replyEditHint.empty()) {
      auto subHint = std::make_shared<UILabel>(
          CGRectMake(left, CGRectGetMaxY(row->frame()) + noteReplySize(3, 2), w, hintLine));
      subHint->setFont(UIFont::italicSystemFontOfSize(noteReplySize(14, 12)));
      subHint->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
      subHint->setNumberOfLines(1);
      subHint->setLineBreakMode(NSLineBreakByTruncatingTail);
      subHint->setText(sub->replyEditHint);
      contentView().addSubview(subHint);
      subViews_.push_back(subHint);
      // The same amount that getTopicReplyCellHeight adds for this hint; the text, strip and gap
      // follow in the step after it.
      cursor += hintLine + noteReplySize(3, 2);
    }
    cursor += lineHeight + rowHeight + noteReplySize(12, 10);
  }
  if (!imageViews_.empty()) downloadPictures();
  // The badge and the button depend on the new name width and star count, which are applied in
  // layoutSubviews.
  setNeedsLayout();
}

void NoteReplyTableViewCell::downloadPictures() {
  for (size_t n = 0; n < imageViews_.size() && n < imageAddresses_.size(); ++n) {
    imageViews_[n]->setUserInteractionEnabled(true);
    thumbnails_->load(*imageViews_[n], imageAddresses_[n]);
  }
}

// Cancels the whole batch of thumbnail loads. It is called before views are replaced, on reuse and
// on destruction.
void NoteReplyTableViewCell::quitNetWork() {
  if (thumbnails_) thumbnails_->cancelAll();
}

// Stops loads and drops the pictures as soon as the cell is recycled. Sub-reply labels and rows
// stay in place until the next setReplyInfo removes them.
void NoteReplyTableViewCell::prepareForReuse() {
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

void NoteReplyTableViewCell::addSubReply(const std::shared_ptr<ReplyInfo>& reply) {
  // A null reply stands for the row's own reply, so the delegate is told which reply to answer in
  // both cases. replyIndex has to be kept current by whoever configures the cell.
  if (auto owner = delegate_.lock()) owner->addSubReplyInTopicReplyTableViewCell(reply ? reply : reply_, replyIndex);
}

void NoteReplyTableViewCell::deleteReply(const std::shared_ptr<ReplyInfo>& reply) {
  auto owner = delegate_.lock();
  // The id comes from the reply whose menu was used, which may be a sub-reply, while the topic id
  // is taken from the row's main reply.
  if (owner && reply && reply_) owner->cancelReplyInTopicReplyTableViewCell(reply->replyID, reply_->topicID);
}

void NoteReplyTableViewCell::editReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto owner = delegate_.lock()) owner->editReplyInTopicReplyTableViewCell(reply, replyIndex);
}

void NoteReplyTableViewCell::didReplyContentLabelSelectLinkWithURL(const std::string& url) {
  if (auto owner = delegate_.lock()) owner->didTopicReplyTableViewCellSelectLinkWithURL(url, replyIndex);
}

void NoteReplyTableViewCell::replyContentLabelSelectAddressWithComponents(const Json& components) {
  if (auto owner = delegate_.lock()) owner->didTopicReplyTableViewCellSelectAddressWithComponents(components);
}

void NoteReplyTableViewCell::didTriggerShowEventInGroupImageView(GroupImageView& view,
                                                                 const std::shared_ptr<ReplyInfo>& reply) {
  auto owner = delegate_.lock();
  if (!owner || !reply) return;
  const auto addresses = viewerAddresses(*reply);
  if (addresses.empty()) return;
  // The tag selects the starting picture in `addresses`. This works because both count only object
  // entries, in list order.
  owner->topicReplyTableViewCellSendTagToView(view.tag(), addresses, true);
}

void NoteReplyTableViewCell::didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  // A picture's menu acts on the whole reply that owns it; the picture itself is not passed on.
  deleteReply(reply);
}

void NoteReplyTableViewCell::didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  editReply(reply);
}
