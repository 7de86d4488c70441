#include "app/group/screens/topic/TopicReplyTableViewCell.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/group/screens/widgets/GroupTextMarks.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/group/screens/widgets/SubReplyLine.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

using ReplyRowMetrics = TopicReplyRowSizes::Metrics;

double replyRowLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
double replyRowWidth(const std::string& text, double size, double height) {
  return TextMetrics::width(text, getDefaultFontWithSize(size), height);
}
double replyRowPixel() { return 1 / UIScreen::mainScreen().scale(); }
UIColor replyRowGrey(double level) { return UIColor::colorWithWhite(level); }

// Written within the last five minutes (a stamp in the future is not).
bool replyIsFresh(const std::string& stamp) {
  if (stamp.empty()) return false;
  const double minutes = BaseApi::minutesFormNow(Json(stamp));
  return minutes > 0 && minutes <= 5;
}

// The UTF-16 range of the last occurrence of `part` in `text`.
NSRange replyRowLastRange(const std::string& text, const std::string& part) {
  const size_t at = part.empty() ? std::string::npos : text.rfind(part);
  if (at == std::string::npos) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(Strings::utf16Length(std::string_view(text).substr(0, at)), Strings::utf16Length(part));
}
NSRange replyRowFirstRange(const std::string& text, const std::string& part, size_t from = 0) {
  const size_t at = part.empty() || from > text.size() ? std::string::npos : text.find(part, from);
  if (at == std::string::npos) return NSMakeRange(NSNotFound, 0);
  return NSMakeRange(Strings::utf16Length(std::string_view(text).substr(0, at)), Strings::utf16Length(part));
}

std::shared_ptr<UILabel> replyRowLabel(UIFontPtr font, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(std::move(font));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIButton> replyRowButton() {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setBackgroundColor(UIColor::clearColor());
  return button;
}

std::shared_ptr<UILabel> replyRowNote(const std::string& text, CGRect frame) {
  auto label = replyRowLabel(UIFont::italicSystemFontOfSize(ReplyRowMetrics::current().noteSize()), replyRowGrey(0.8));
  label->setNumberOfLines(1);
  label->setLineBreakMode(NSLineBreakByTruncatingTail);
  label->setFrame(frame);
  label->setText(text);
  return label;
}

const UIColor kReplyRowRed = UIColor::colorWithRed(1, 0.2, 0.2);
const UIColor kReplyRowNameBlue = UIColor::colorWithRed(0, 0.4, 0.8);
const UIColor kReplyRowFriendBlue = UIColor::colorWithRed(0, 0.6, 1);

}  // namespace

// --- The row ---

std::shared_ptr<TopicReplyTableViewCell> TopicReplyTableViewCell::create(double cellWidth,
                                                                         const std::string& reuseIdentifier) {
  auto cell = std::make_shared<TopicReplyTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  return cell;
}

TopicReplyTableViewCell::TopicReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      cellWidth_(cellWidth),
      requests_(std::make_unique<TopicThumbnailRequests>()) {}

TopicReplyTableViewCell::~TopicReplyTableViewCell() {
  delegate_.reset();
  quitNetWork();
}

void TopicReplyTableViewCell::setup() {
  const ReplyRowMetrics m = ReplyRowMetrics::current();
  const auto weak = std::weak_ptr<TopicReplyTableViewCell>(std::static_pointer_cast<TopicReplyTableViewCell>(sharedView()));
  setBackgroundColor(replyRowGrey(0.980));
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();

  background_ = replyRowButton();
  background_->setFrame(content.bounds());
  background_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto cell = weak.lock()) cell->toReply();
  }, UIControlEventTouchUpInside);
  content.addSubview(background_);

  const auto showAuthor = [weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->replyInfo_) return;
    if (auto d = cell->delegate())
      d->toShowUserDetailInfoWithUid(cell->replyInfo_->createrID, cell->replyInfo_->createrName,
                                     cell->replyInfo_->createrPic);
  };
  headPic_ = std::make_shared<GroupHeadPicView>(CGRectMake(m.M(), m.T(), m.A(), m.A()));
  headPic_->setTag(kPhotoTag);
  headPic_->layer().setCornerRadius(4);
  headPic_->layer().setBorderWidth(replyRowPixel());
  headPic_->layer().setBorderColor(replyRowGrey(0.8));
  headPic_->setClipsToBounds(true);
  content.addSubview(headPic_);
  headButton_ = replyRowButton();
  headButton_->setFrame(headPic_->frame());
  headButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(headButton_);

  nameLabel_ = replyRowLabel(getDefaultFontWithSize(m.nameSize()), replyRowGrey(0.4));
  nameLabel_->setTag(kNameTag);
  content.addSubview(nameLabel_);
  nameButton_ = replyRowButton();
  nameButton_->setTag(kNameButtonTag);
  nameButton_->addTarget(showAuthor, UIControlEventTouchUpInside);
  content.addSubview(nameButton_);

  praiseButton_ = replyRowButton();
  praiseButton_->setTag(kPraiseTag);
  praiseButton_->setImage(UIImage::imageNamed("group_topic_detail_praise.png"), UIControlStateNormal);
  praiseButton_->setImage(UIImage::imageNamed("group_topic_detail_praised.png"), UIControlStateSelected);
  praiseButton_->setTitleColor(UIColor::colorWithRed(0.671, 0.682, 0.698), UIControlStateNormal);
  praiseButton_->setTitleColor(UIColor::colorWithRed(0, 0.529, 1), UIControlStateSelected);
  praiseButton_->titleLabel()->setFont(getDefaultFontWithSize(m.praiseSize()));
  praiseButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 5, 0, 0));
  praiseButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, -6, 0, 0));
  praiseButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto cell = weak.lock()) cell->toggleParise();
  }, UIControlEventTouchUpInside);
  content.addSubview(praiseButton_);

  timeLabel_ = replyRowLabel(getDefaultFontWithSize(m.timeSize()), replyRowGrey(0.698));
  timeLabel_->setTag(kTimeTag);
  content.addSubview(timeLabel_);

  petalView_ = std::make_shared<PetalStarView>(CGRectZero);
  petalView_->setHidden(true);
  petalView_->setPetalStarViewBack([weak] {
    auto cell = weak.lock();
    if (cell && cell->petalViewCallBack_) cell->petalViewCallBack_(cell->replyInfo_);
  });
  content.addSubview(petalView_);

  addFriendBtn_ = replyRowButton();
  addFriendBtn_->layer().setCornerRadius(3);
  addFriendBtn_->layer().setBorderWidth(replyRowPixel());
  addFriendBtn_->titleLabel()->setFont(getDefaultFontWithSize(10));
  addFriendBtn_->setHidden(true);
  addFriendBtn_->addTarget([weak](UIControl& sender, UIEvent*) {
    auto cell = weak.lock();
    if (cell && cell->addBtnCallBack_) cell->addBtnCallBack_(sender.tag());
  }, UIControlEventTouchUpInside);
  content.addSubview(addFriendBtn_);

  contentLabel_ = ReplyContentLabel::create(CGRectZero);
  contentLabel_->setTag(kTextTag);
  contentLabel_->setBackgroundColor(UIColor::clearColor());
  contentLabel_->setContentLabelNumberOfLines(0);
  contentLabel_->setContentLabelTextAlignment(NSTextAlignmentLeft);
  contentLabel_->setContentLabelTextColor(replyRowGrey(0.2));
  contentLabel_->setDelegate(weak);
  content.addSubview(contentLabel_);

  pictureArea_ = std::make_shared<UIView>(CGRectZero);
  pictureArea_->setTag(kPictureAreaTag);
  pictureArea_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(pictureArea_);

  editNoteLabel_ = replyRowNote("", CGRectZero);
  editNoteLabel_->setTag(kEditNoteTag);
  editNoteLabel_->setHidden(true);
  content.addSubview(editNoteLabel_);

  separator_ = std::make_shared<UIView>(CGRectZero);
  separator_->setTag(kSeparatorTag);
  separator_->setBackgroundColor(replyRowGrey(0.851));
  content.addSubview(separator_);
}

bool TopicReplyTableViewCell::mayDelete(const std::string& createrId, const std::string& userId) const {
  return (userAuth_ && userAuth_->operationAuth && userAuth_->operationAuth->deleteTopic == 1) || createrId == userId;
}

bool TopicReplyTableViewCell::mayEdit(const std::string& createrId, const std::string& userId) const {
  return (userAuth_ && userAuth_->operationAuth && userAuth_->operationAuth->modifyTopic == 1) || createrId == userId;
}

void TopicReplyTableViewCell::setReplyInfo(std::shared_ptr<ReplyInfo> reply, const std::string& userId) {
  fill(std::move(reply), userId, false);
}

void TopicReplyTableViewCell::setReplyInfoDetail(std::shared_ptr<ReplyInfo> reply, const std::string& userId) {
  fill(std::move(reply), userId, true);
}

void TopicReplyTableViewCell::layoutHeader(bool detail) {
  const ReplyRowMetrics m = ReplyRowMetrics::current();
  const ReplyInfo& reply = *replyInfo_;
  const double nameLine = replyRowLine(m.nameSize());
  const double nameY = m.T() + m.pick(2, 1);
  const double nameWidth = replyRowWidth(reply.createrName, m.nameSize(), nameLine);
  nameLabel_->setText(reply.createrName);
  nameLabel_->setFrame(CGRectMake(m.X(), nameY, nameWidth, nameLine));
  nameButton_->setFrame(nameLabel_->frame());

  praiseButton_->setHidden(reply.isDelete);
  if (!reply.isDelete) {
    praiseButton_->setSelected(reply.isPraise);
    const std::string count = reply.praiseCount >= 1 ? stringWithFormat("%ld", reply.praiseCount) : "";
    praiseButton_->setTitle(count, UIControlStateNormal);
    const double width = replyRowWidth(count, m.praiseSize(), 36) + 31;
    praiseButton_->setFrame(CGRectMake(cellWidth_ - width - 10, m.T() + m.pick(4, -0.5), width, 36));
  }

  const std::string floor = reply.replyFloor.empty() ? std::string(kUnknownFloor) : reply.replyFloor;
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(reply.replyCreateTime));
  const std::string text = floor + "   " + time;
  timeLabel_->setFrame(CGRectMake(m.X(), nameY + nameLine + m.pick(6, 2), cellWidth_ - m.X() - m.R(),
                                  replyRowLine(m.timeSize())));
  if (replyIsFresh(reply.replyCreateTime)) {
    NSMutableAttributedString styled{NSAttributedString(text)};
    styled.addAttribute(NSForegroundColorAttributeName, kReplyRowRed, replyRowLastRange(text, time));
    timeLabel_->setAttributedText(styled);
  } else {
    timeLabel_->setText(text);
  }

  if (detail) {
    petalView_->setHidden(true);
    addFriendBtn_->setHidden(true);
    return;
  }
  petalView_->showCounts(reply.petalInfo.get());
  const bool own = reply.createrID == BaseUserConfigInfo::getUserUID();
  addFriendBtn_->setHidden(reply.isMyFriend || own);
  if (!addFriendBtn_->isHidden()) {
    addFriendBtn_->setTitle(std::string(kAddFriendTitle), UIControlStateNormal);
    addFriendBtn_->setTitleColor(kReplyRowFriendBlue, UIControlStateNormal);
    addFriendBtn_->layer().setBorderColor(kReplyRowFriendBlue);
  }
}

void TopicReplyTableViewCell::fill(std::shared_ptr<ReplyInfo> reply, const std::string& userId, bool detail) {
  replyInfo_ = std::move(reply);
  if (!replyInfo_) return;
  const ReplyRowMetrics m = ReplyRowMetrics::current();
  const double w = m.W(cellWidth_);
  ReplyInfo& r = *replyInfo_;
  layoutHeader(detail);
  headPic_->setGroupHeadPicViewWithPicArray({r.createrPic}, 1);

  // The text.
  const std::string text = TopicReplyRowSizes::getReplyContentWithInfo(r);
  const double textTop = m.T() + m.A() + m.S();
  const double textHeight = TopicReplyRowSizes::textHeight(text, m.textSize(), w);
  contentLabel_->setFrame(CGRectMake(m.X(), textTop, w, textHeight));
  contentLabel_->setContentLabelFont(getDefaultFontWithSize(m.textSize()));
  const bool fresh = replyIsFresh(r.replyCreateTime);
  const std::vector<Json> mentions =
      r.arrAtToInfo && r.arrAtToInfo->is_array() ? std::vector<Json>(r.arrAtToInfo->begin(), r.arrAtToInfo->end())
                                                 : std::vector<Json>{};
  // In the reply search `attributedTitle` holds the words found, coloured at their
  // first occurrence in the text.
  const auto highlighted = detail && !r.attributedTitle.empty() ? GroupTextMarks::getAttributedString(text, r.attributedTitle)
                                                                : nullptr;
  if (highlighted) {
    NSMutableAttributedString styled;
    styled.appendAttributedString(NSAttributedString("", {{NSFontAttributeName, getDefaultFontWithSize(m.textSize())}}));
    styled.appendAttributedString(*highlighted);
    contentLabel_->setContentLabelAttributedText(styled);
  } else {
    contentLabel_->setContentLabelText(text);
  }
  contentLabel_->setContentLabelTextColor(detail ? replyRowGrey(0.2) : replyRowGrey(0.4));
  if (!detail || fresh) contentLabel_->setAtAddressInTextWithAddrArray(mentions);
  contentLabel_->setReplyInfo(replyInfo_);
  contentLabel_->setContentLabelCopyingEnabled(true);
  contentLabel_->setContentLabelDeletingEnabled(mayDelete(r.createrID, userId));
  contentLabel_->setContentLabelEditEnabled(mayEdit(r.createrID, userId));
  contentLabel_->setContentLabelReportEnabled(true);
  contentLabel_->setContentLabelTopEnabled(false);
  contentLabel_->setContentLabelCancelTopEnabled(false);
  if (r.isDelete) {
    contentLabel_->setContentLabelCopyingEnabled(false);
    contentLabel_->setContentLabelDeletingEnabled(false);
    contentLabel_->setContentLabelEditEnabled(false);
    contentLabel_->setContentLabelReportEnabled(false);
    contentLabel_->setContentLabelTextColor(replyRowGrey(0.8));
    contentLabel_->setContentLabelFont(getDefaultFontWithSize(m.deletedSize()));
  }

  removeReplyViews();

  // The reply's pictures.
  const double picturesHeight = TopicReplyRowSizes::getImageBgrHeightWithArrImageInfo(r.arrReplyImageList.get(), w);
  pictureArea_->setFrame(CGRectMake(m.X(), textTop + textHeight, w, picturesHeight));
  addTopReplyImageViews(userId);

  // The edit note.
  const bool noteShown = !r.replyEditHint.empty() && !r.isDelete;
  editNoteLabel_->setHidden(!noteShown);
  double bottom = textTop + textHeight + picturesHeight;
  if (noteShown) {
    editNoteLabel_->setFrame(CGRectMake(m.X(), bottom + m.E(), w, m.noteLine()));
    editNoteLabel_->setText(r.replyEditHint);
    bottom += m.E() + m.noteLine();
  }
  laidOutBottom_ = bottom;
  if (!r.subReplyListArray.empty()) {
    double y = textTop + textHeight + picturesHeight + m.pick(17, 15) + (noteShown ? m.noteLine() : 0);
    laidOutBottom_ = layoutSubReplies(y, userId);
  }
  if (!arrImageUrl_.empty()) downloadPictures();
  setNeedsLayout();
}

double TopicReplyTableViewCell::layoutSubReplies(double top, const std::string& userId) {
  const ReplyRowMetrics m = ReplyRowMetrics::current();
  const double w = m.W(cellWidth_);
  const auto weak = std::weak_ptr<TopicReplyTableViewCell>(std::static_pointer_cast<TopicReplyTableViewCell>(sharedView()));
  UIView& content = contentView();
  double y = top;
  for (size_t i = 0; i < replyInfo_->subReplyListArray.size(); ++i) {
    const auto& sub = replyInfo_->subReplyListArray[i];
    if (!sub) continue;
    const SubReplyLine shown = TopicReplyRowSizes::subReplyLine(*sub, w);
    const std::string& text = shown.text;
    const double h = shown.height;
    auto label = ReplyContentLabel::create(CGRectMake(m.X(), y, w, h));
    label->setTag(kSubTextTag);
    label->setBackgroundColor(UIColor::clearColor());
    label->setContentLabelTextColor(replyRowGrey(0.4));
    label->setContentLabelFont(getDefaultFontWithSize(m.subSize()));
    label->setContentLabelTextAlignment(NSTextAlignmentLeft);
    label->setContentLabelLineBreakMode(NSLineBreakByWordWrapping);
    label->setContentLabelNumberOfLines(0);
    label->setDelegate(weak);
    label->setContentLabelDeletingEnabled(mayDelete(sub->createrID, userId));
    label->setContentLabelEditEnabled(mayEdit(sub->createrID, userId));
    label->setContentLabelReportEnabled(true);

    NSMutableAttributedString styled{NSAttributedString(text, {{NSFontAttributeName, getDefaultFontWithSize(m.subSize())}})};
    if (!sub->replyCreateTime.empty()) {
      const NSRange range = replyRowLastRange(text, shown.time);
      if (range.location != NSNotFound) {
        styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(m.subTimeSize()), range);
        styled.addAttribute(NSForegroundColorAttributeName,
                            replyIsFresh(sub->replyCreateTime) ? kReplyRowRed : replyRowGrey(0.8), range);
      }
    }
    const NSRange name = replyRowFirstRange(text, sub->createrName);
    if (name.location != NSNotFound) styled.addAttribute(NSForegroundColorAttributeName, kReplyRowNameBlue, name);
    if (!sub->replyToName.empty()) {
      const size_t after = sub->createrName.empty() ? 0 : text.find(sub->createrName);
      const size_t from = after == std::string::npos ? 0 : after + sub->createrName.size();
      const NSRange to = replyRowFirstRange(text, sub->replyToName, sub->createrName.empty() ? 0 : from);
      if (to.location != NSNotFound) styled.addAttribute(NSForegroundColorAttributeName, kReplyRowNameBlue, to);
    }
    label->setContentLabelAttributedText(styled);
    label->setContentLabelTextString(text);
    label->setReplyInfo(sub);
    if (sub->arrAtToInfo && sub->arrAtToInfo->is_array())
      label->setAtAddressInTextWithAddrArray(std::vector<Json>(sub->arrAtToInfo->begin(), sub->arrAtToInfo->end()));
    content.addSubview(label);
    subLabels_.push_back(label);

    // Buttons over the names open their people.
    const double line = replyRowLine(m.subSize());
    const auto authorButton = [&](double x, const std::string& name, const std::string& uid) {
      auto button = replyRowButton();
      button->setFrame(CGRectMake(x, 0, replyRowWidth(name, m.subSize(), line), line));
      button->setTag(static_cast<long>(std::atoll(uid.c_str()) + kSubAuthorTag));
      button->addTarget([weak](UIControl& sender, UIEvent*) {
        auto cell = weak.lock();
        if (!cell) return;
        if (auto d = cell->delegate()) d->toShowUserDetailInfoWithUid(stringWithFormat("%ld", sender.tag() - kSubAuthorTag), "", "");
      }, UIControlEventTouchUpInside);
      label->addSubview(button);
    };
    if (!sub->createrName.empty() && !sub->createrID.empty()) authorButton(0, sub->createrName, sub->createrID);
    if (!sub->replyToName.empty() && !sub->replyToUid.empty())
      authorButton(replyRowWidth(sub->createrName, m.subSize(), line) + replyRowWidth("回复", m.subSize(), line),
                   sub->replyToName, sub->replyToUid);

    const bool pictures = TopicReplyRowSizes::hasPictureEntry(*sub);
    auto strip = std::make_shared<UIView>(CGRectMake(m.X(), y + h, w, pictures ? m.P(cellWidth_) + 8 : 0));
    strip->setTag(static_cast<long>(kSubStripTag + i));
    strip->setClipsToBounds(true);
    content.addSubview(strip);
    subViews_.push_back(strip);
    addSubReplyImageViews(sub, *strip, userId);

    const bool highlighted = !orderReplyId_.empty() && orderReplyId_ == sub->replyID;
    const UIColor shade = highlighted ? replyRowGrey(0.949) : UIColor::clearColor();
    label->setBackgroundColor(shade);
    label->setContentLabelBackgroundColor(shade);
    strip->setBackgroundColor(shade);

    double extra = 0;
    if (!sub->replyEditHint.empty()) {
      auto note = replyRowNote(sub->replyEditHint, CGRectMake(m.X(), strip->frame().origin.y + strip->frame().size.height + m.E(),
                                                              w, m.noteLine()));
      note->setTag(static_cast<long>(kSubNoteTag + i));
      content.addSubview(note);
      subViews_.push_back(note);
      extra = m.noteLine() + m.E();
    }
    y += h + strip->frame().size.height + m.S() + extra;
  }
  return y - m.S();
}

std::shared_ptr<GroupImageView> TopicReplyTableViewCell::pictureView(CGRect frame, long tag,
                                                                     const std::shared_ptr<ReplyInfo>& owner,
                                                                     bool ownerIsUser) {
  auto view = GroupImageView::create(frame);
  view->setBackgroundColor(replyRowGrey(0.886));
  view->layer().setBorderWidth(replyRowPixel());
  view->layer().setBorderColor(replyRowGrey(0.851));
  view->setClipsToBounds(true);
  view->setContentMode(UIViewContentModeScaleAspectFill);
  view->setTag(tag);
  view->setReplyInfo(owner);
  view->setGroupImageViewDelegate(
      std::weak_ptr<TopicReplyTableViewCell>(std::static_pointer_cast<TopicReplyTableViewCell>(sharedView())));
  view->setDeletingEnabled(ownerIsUser);
  view->setEditEnabled(ownerIsUser);
  view->setReportEnabled(true);
  return view;
}

void TopicReplyTableViewCell::addTopReplyImageViews(const std::string& userId) {
  const ReplyInfo& r = *replyInfo_;
  if (!TopicReplyRowSizes::hasPictureEntry(r)) return;
  const ReplyRowMetrics m = ReplyRowMetrics::current();
  const double w = m.W(cellWidth_);
  double y = m.S();
  for (size_t i = 0; i < r.arrReplyImageList->size(); ++i) {
    const Json& entry = (*r.arrReplyImageList)[i];
    if (!entry.is_object()) continue;
    const double pw = TopicReplyRowSizes::entryNumber(entry, "pwidth");
    const double ph = TopicReplyRowSizes::entryNumber(entry, "pheight");
    if (pw != 0 && ph != 0) {
      auto view = pictureView(CGRectMake((w - pw) / 2, y, pw, ph), static_cast<long>(i), replyInfo_,
                              r.createrID == userId);
      pictureArea_->addSubview(view);
      arrImageView_.push_back(view);
      arrImageUrl_.push_back(DictionaryValues::text(entry, "litimg"));
    }
    y += ph + m.S();
  }
}

void TopicReplyTableViewCell::addSubReplyImageViews(const std::shared_ptr<ReplyInfo>& sub, UIView& strip,
                                                    const std::string& userId) {
  if (!TopicReplyRowSizes::hasPictureEntry(*sub)) return;
  const double p = ReplyRowMetrics::current().P(cellWidth_);
  long i = 0;
  for (const Json& entry : *sub->arrReplyImageList) {
    if (!entry.is_object()) continue;
    auto view = pictureView(CGRectMake((p + 3) * static_cast<double>(i), 8, p, p), i, sub, sub->createrID == userId);
    strip.addSubview(view);
    arrImageView_.push_back(view);
    arrImageUrl_.push_back(DictionaryValues::text(entry, "litimg"));
    ++i;
  }
}

void TopicReplyTableViewCell::removeReplyViews() {
  for (const auto& label : subLabels_) label->removeFromSuperview();
  for (const auto& view : subViews_) view->removeFromSuperview();
  subLabels_.clear();
  subViews_.clear();
  for (const auto& view : arrImageView_) {
    view->setImage(nullptr);
    view->removeFromSuperview();
  }
  arrImageView_.clear();
  arrImageUrl_.clear();
}

void TopicReplyTableViewCell::downloadPictures() {
  for (size_t k = 0; k < arrImageUrl_.size() && k < arrImageView_.size(); ++k)
    requests_->load(*arrImageView_[k], arrImageUrl_[k]);
}

void TopicReplyTableViewCell::quitNetWork() {
  if (requests_) requests_->cancelAll();
}

void TopicReplyTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  quitNetWork();
  for (const auto& view : arrImageView_) {
    view->setImage(nullptr);
    view->removeFromSuperview();
  }
}

void TopicReplyTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  background_->setFrame(bounds);
  const double pixel = replyRowPixel();
  const double margin = ReplyRowMetrics::current().M();
  separator_->setFrame(CGRectMake(margin, bounds.size.height - pixel, cellWidth_ - 2 * margin, pixel));
  const CGRect name = nameLabel_->frame();
  const double stars = replyInfo_ && replyInfo_->petalInfo ? replyInfo_->petalInfo->starCount : 0;
  petalView_->setFrame(CGRectMake(name.origin.x + name.size.width + 5, name.origin.y - 5, stars * 15.6 + 31, 31));
  const CGRect badge = petalView_->frame();
  const double x = badge.origin.x + badge.size.width + 10 - (stars == 0 ? 15.6 : 3);
  addFriendBtn_->setFrame(CGRectMake(x, name.origin.y + 2, 32, 16));
}

// --- Events ---

void TopicReplyTableViewCell::toReply() {
  if (auto d = delegate()) d->addSubReplyInTopicReplyTableViewCell(replyInfo_, replyIndex_);
}

void TopicReplyTableViewCell::toggleParise() {
  if (auto d = delegate()) d->didTopicReplyTableViewCellPraisePressedWithReplyInfo(replyInfo_, replyIndex_);
}

void TopicReplyTableViewCell::deleteReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (!reply || !replyInfo_) return;
  if (auto d = delegate()) d->cancelReplyInTopicReplyTableViewCell(reply->replyID, replyInfo_->topicID);
}

void TopicReplyTableViewCell::addSubReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto d = delegate()) d->addSubReplyInTopicReplyTableViewCell(reply, replyIndex_);
}

void TopicReplyTableViewCell::editReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto d = delegate()) d->editReplyInTopicReplyTableViewCell(reply, replyIndex_);
}

void TopicReplyTableViewCell::reportReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (auto d = delegate()) d->reportReplyInTopicReplyTableViewCell(reply, replyIndex_);
}

void TopicReplyTableViewCell::addTopStateToTopic() {
  if (auto d = delegate()) d->didTopicReplyTableViewCellToTopwithReplyInfo(replyInfo_, replyIndex_);
}

void TopicReplyTableViewCell::cancelTopStateForTopic() {
  if (auto d = delegate()) d->didTopicReplyTableViewCellToCancelTopwithReplyInfo(replyInfo_, replyIndex_);
}

void TopicReplyTableViewCell::didReplyContentLabelSelectLinkWithURL(const std::string& url) {
  if (auto d = delegate()) d->didTopicReplyTableViewCellSelectLinkWithURL(url, replyIndex_);
}

void TopicReplyTableViewCell::replyContentLabelSelectAddressWithComponents(const Json& components) {
  if (auto d = delegate()) d->didTopicReplyTableViewCellSelectAddressWithComponents(components);
}

void TopicReplyTableViewCell::didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  deleteReply(reply);
}

void TopicReplyTableViewCell::didTriggerEditEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  editReply(reply);
}

void TopicReplyTableViewCell::didTriggerReportEventInGroupImageView(const std::shared_ptr<ReplyInfo>& reply) {
  reportReply(reply);
}

void TopicReplyTableViewCell::didTriggerShowEventInGroupImageView(GroupImageView& view,
                                                                  const std::shared_ptr<ReplyInfo>& reply) {
  if (!reply || !reply->arrReplyImageList || !reply->arrReplyImageList->is_array()) return;
  std::vector<std::string> images;
  for (const Json& entry : *reply->arrReplyImageList)
    if (entry.is_object())
      images.push_back(TopicReplyRowSizes::getRatioImageUrlWithOriginUrl(DictionaryValues::text(entry, "imgUrl"), 2));
  if (images.empty()) return;
  if (auto d = delegate()) d->topicReplyTableViewCellSendTagToView(view.tag(), images, true);
}
