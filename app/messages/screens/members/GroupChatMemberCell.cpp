/*
 * Shows chat members as a row of avatar items that are built once in the constructor and refilled
 * by each setContent. That call hides everything, then shows one item per name with data from the
 * contacts cache. Names without a cached record are asked for in one background request, whose
 * reply is written to the cache and then applied to the views on the main queue. The map of
 * missing names ties a reply to positions; it is rebuilt with each content, so a late reply
 * touches only names still missing. Taps and long presses go to the weakly held delegate.
 */
#include "app/messages/screens/members/GroupChatMemberCell.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

namespace group_chat_member_cell_detail {

UIColor memberGridBorder() { return UIColor::colorWithWhite(0.851); }

// Without clipping, the picture would cover the rounded corners.
void memberGridRound(UIView& view) {
  view.layer().setCornerRadius(5);
  view.layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  view.layer().setBorderColor(memberGridBorder());
  view.setClipsToBounds(true);
}

}  // namespace group_chat_member_cell_detail

// The views of one position in the row. They live as long as the cell, except longPress, which
// setContent makes and removes. The control carries no picture or title; it lies over the avatar
// and the name to catch taps.
struct GroupChatMemberCell::Item {
  std::shared_ptr<UIButton> control;
  std::shared_ptr<UIImageView> avatar;
  std::shared_ptr<UIImageView> creatorBadge;
  std::shared_ptr<UILabel> name;
  std::shared_ptr<UIImageView> deleteMark;
  std::shared_ptr<UIButton> deleteButton;
  std::shared_ptr<UILongPressGestureRecognizer> longPress;
};

GroupChatMemberCell::GroupChatMemberCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  namespace detail = group_chat_member_cell_detail;
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  const bool wide = Device::isIphone6OrLater();
  // The static cellHeight repeats the vertical ones of these measures as literals. Change both
  // together, or the row height no longer fits the layout.
  insetX_ = wide ? 23 : 20;
  insetY_ = wide ? 13 : 10;
  imageWidth_ = wide ? 68 : 58;
  titleOffsetY_ = wide ? 9 : 8;
  const int64_t n = itemsPerRow();
  for (int64_t i = 0; i < n; ++i) {
    auto item = std::make_shared<Item>();
    item->control = UIButton::buttonWithType(UIButtonTypeCustom);
    item->control->setTag(kItemTag + i);
    // The position is captured by value, so each button reports its own place and not the loop's
    // last one.
    item->control->addTarget([this, i](UIControl&, UIEvent*) { itemTapped(i); }, UIControlEventTouchUpInside, this);
    item->avatar = std::make_shared<UIImageView>(CGRectMake(0, 0, imageWidth_, imageWidth_));
    item->avatar->setTag(kAvatarTag + i);
    item->avatar->setImage(UIImage::imageNamed(kPlaceholder));
    detail::memberGridRound(*item->avatar);
    item->creatorBadge = std::make_shared<UIImageView>(CGRectMake(0, 0, imageWidth_, imageWidth_));
    // The badges all share this tag, so they are reached through their Item and not by a tag
    // lookup.
    item->creatorBadge->setTag(kCreatorBadgeTag);
    item->creatorBadge->setImage(UIImage::imageNamed(kCreatorImage));
    detail::memberGridRound(*item->creatorBadge);
    // As a subview of the avatar the badge moves, hides and is clipped with it.
    item->avatar->addSubview(item->creatorBadge);
    item->name = std::make_shared<UILabel>(CGRectZero);
    item->name->setTag(kNameTag + i);
    item->name->setFont(getDefaultFontWithSize(12));
    item->name->setTextColor(UIColor::colorWithRed(0.4, 0.4, 0.4));
    item->name->setTextAlignment(NSTextAlignmentCenter);
    item->name->setNumberOfLines(1);
    item->deleteMark = std::make_shared<UIImageView>(CGRectMake(0, 0, 23, 23));
    item->deleteMark->setTag(kDeleteMarkTag + i);
    item->deleteMark->setImage(UIImage::imageNamed(kDeleteImage));
    item->deleteButton = UIButton::buttonWithType(UIButtonTypeCustom);
    item->deleteButton->setTag(kDeleteButtonTag + i);
    item->deleteButton->addTarget([this, i](UIControl&, UIEvent*) { deleteTapped(i); }, UIControlEventTouchUpInside,
                                  this);
    for (UIView* view : {static_cast<UIView*>(item->control.get()), static_cast<UIView*>(item->avatar.get()),
                         static_cast<UIView*>(item->creatorBadge.get()), static_cast<UIView*>(item->name.get()),
                         static_cast<UIView*>(item->deleteMark.get()), static_cast<UIView*>(item->deleteButton.get())})
      view->setHidden(true);
    // The order of adding is the stacking order. The control must lie above the avatar and the
    // name to get their taps, and the delete views above the control, or a tap on the delete
    // corner would select the member instead.
    contentView().addSubview(item->avatar);
    contentView().addSubview(item->name);
    contentView().addSubview(item->control);
    contentView().addSubview(item->deleteMark);
    contentView().addSubview(item->deleteButton);
    items_.push_back(std::move(item));
  }
}

int64_t GroupChatMemberCell::itemsPerRow() { return Device::isIphone6plus() ? 5 : 4; }

CGFloat GroupChatMemberCell::cellHeight() {
  const bool wide = Device::isIphone6OrLater();
  // The fixed part is 103 points on the wide phones and 86 on the others, plus one line of the
  // name font.
  return (wide ? 13 + 68 + 9 + 13 : 10 + 58 + 8 + 10) + getDefaultFontWithSize(12)->lineHeight();
}

void GroupChatMemberCell::setContent(const std::vector<std::string>& members, const std::optional<std::string>& creator) {
  for (const auto& item : items_) {
    for (UIView* view : {static_cast<UIView*>(item->control.get()), static_cast<UIView*>(item->avatar.get()),
                         static_cast<UIView*>(item->creatorBadge.get()), static_cast<UIView*>(item->name.get()),
                         static_cast<UIView*>(item->deleteMark.get()), static_cast<UIView*>(item->deleteButton.get())})
      view->setHidden(true);
    // A recognizer left from earlier content would stay beside the new one, and one press would
    // then be reported twice.
    if (item->longPress) {
      item->control->removeGestureRecognizer(item->longPress.get());
      item->longPress.reset();
    }
  }
  // Positions of the earlier content must go before the new names are entered, or a late reply
  // could fill the wrong item.
  missing_.clear();
  const std::string own = BaseUserConfigInfo::getUserImName();
  // Names past the last item are not shown: with four items and six names, the first four appear.
  const size_t shown = std::min(members.size(), items_.size());
  std::vector<std::string> toFetch;
  for (size_t i = 0; i < shown; ++i) {
    const std::string& member = members[i];
    Item& item = *items_[i];
    const bool markable = isEditingMode && member != own && !member.empty();
    item.deleteMark->setHidden(!markable);
    item.deleteButton->setHidden(!markable);
    // The test for an empty creator keeps the badge off the add item, whose name is empty as well.
    item.creatorBadge->setHidden(!(creator && !creator->empty() && member == *creator && isGroup));
    if (member.empty()) {
      item.control->setHidden(false);
      // A load still running for the member shown here before could otherwise finish later and
      // replace the add picture.
      cancelImageLoad(*item.avatar);
      item.avatar->setImage(UIImage::imageNamed(kAddImage));
      item.avatar->setHidden(false);
      continue;
    }
    ContactsSqlite cache;
    std::shared_ptr<PersonInfo> person;
    if (cache.selectPersonInfo(member)) {
      const auto found = cache.arrayDataOf<PersonInfo>();
      if (!found.empty()) person = found.front();
    }
    if (!person) {
      // Positions count from 1 here, which the tags in applyFetched allow for. The map holds one
      // position per name, the last one if a name comes twice.
      missing_[member] = static_cast<int64_t>(i) + 1;
      toFetch.push_back(member);
    }
    if (canLongPressGesture) {
      // The cell owns the recognizer through its item, so a strong pointer in the handler would
      // form a cycle and the cell would never be freed. The cell must already be held by a shared
      // pointer when this runs.
      std::weak_ptr<GroupChatMemberCell> weak = std::static_pointer_cast<GroupChatMemberCell>(sharedView());
      item.longPress = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        // A long press also reports its moves and its end; passing on only the start gives the
        // owner one call per press.
        if (recognizer.state() != UIGestureRecognizerStateBegan) return;
        auto cell = weak.lock();
        if (!cell) return;
        if (auto owner = cell->delegate.lock()) owner->didLongPressGestureRecognized(recognizer);
      });
      item.control->addGestureRecognizer(item.longPress);
    }
    item.control->setHidden(false);
    item.avatar->setHidden(false);
    // Without a record the empty address gives the placeholder, until applyFetched brings the real
    // picture.
    fill(*item.avatar, person ? person->headUrl : "");
    if (person) item.name->setText(!person->name.empty() ? person->name : person->nick);
    item.name->setHidden(false);
  }
  // Layout gives the delete views a frame only while they are visible, so a change of visibility
  // needs a new pass.
  setNeedsLayout();
  if (!toFetch.empty()) fetchMissing(std::move(toFetch));
}

void GroupChatMemberCell::fill(UIImageView& avatar, const std::string& headUrl) {
  // The picture now in the view stands in while the new one loads; the stock picture serves when
  // there is none.
  const UIImagePtr placeholder = avatar.image() ? avatar.image() : UIImage::imageNamed(kPlaceholder);
  if (headUrl.empty()) {
    cancelImageLoad(avatar);
    avatar.setImage(UIImage::imageNamed(kPlaceholder));
    return;
  }
  // The side is converted from points to pixels: 68 points at scale 2 ask for 136. If no sized
  // address can be built, the next line falls back to the plain one.
  const int side = static_cast<int>(imageWidth_ * UIScreen::mainScreen().scale());
  const std::string sized = BaseAppConfigInfo::constructQMHeadPicUrl(headUrl, side, side).value_or(headUrl);
  setImageWithURL(avatar, GlobalEncoder::URLEscapedAddress(sized), placeholder);
}

void GroupChatMemberCell::fetchMissing(std::vector<std::string> names) {
  std::string joined;
  // Each name is followed by a comma, the last one too: "a" and "b" become "a,b,".
  for (const auto& name : names) joined += name + ",";
  // A counter and not a flag, because new content can start a fetch while an older one is still
  // running. The reply below takes the one off again.
  ++fetching_;
  std::weak_ptr<GroupChatMemberCell> weak = std::static_pointer_cast<GroupChatMemberCell>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [joined] {
        std::optional<std::vector<std::shared_ptr<PersonInfo>>> persons;
        const auto reply = ContactsAPI::getMemberInfosParamsWithUUID(joined);
        if (!reply || !reply->is_object()) return persons;
        // From here on the request counts as answered: a reply without a usable list gives an
        // empty result, while a failed request gives none.
        persons.emplace();
        const auto list = reply->find("msg");
        if (list == reply->end() || !list->is_array()) return persons;
        for (const Json& entry : *list) {
          auto person = PersonInfo::fromServiceJson(entry);
          // An entry without a uid could not be matched to a missing name later.
          if (!person || person->uid.empty()) continue;
          // Stored even if the cell is gone by now, so that later content can find the person in
          // the cache without a request.
          ContactsSqlite().insertIm_name(person->uid, person->name, person->headUrl, person->nick, person->status,
                                         person->mphone, person->email);
          persons->push_back(std::move(person));
        }
        return persons;
      },
      [weak](const std::optional<std::vector<std::shared_ptr<PersonInfo>>>& persons) {
        // Comes before the check of the cell, so the indicator goes off even when the cell no
        // longer exists.
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        auto cell = weak.lock();
        if (!cell) return;
        --cell->fetching_;
        if (persons) cell->applyFetched(*persons);
      });
}

void GroupChatMemberCell::applyFetched(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  for (const auto& person : persons) {
    // The content may have changed since the request; persons it does not list as missing are
    // passed over.
    const auto found = missing_.find(person->uid);
    if (found == missing_.end()) continue;
    const int64_t p = found->second;
    // Position 3 gives tag 7001 - 1 + 3 = 7003, the avatar made with i = 2.
    if (auto* avatar = dynamic_cast<UIImageView*>(contentView().viewWithTag(kAvatarTag - 1 + p)))
      fill(*avatar, person->headUrl);
    if (auto* name = dynamic_cast<UILabel*>(contentView().viewWithTag(kNameTag - 1 + p)))
      name->setText(!person->name.empty() ? person->name : person->nick);
  }
}

void GroupChatMemberCell::itemTapped(int64_t item) {
  auto owner = delegate.lock();
  if (!owner) return;
  if (!owner->didPraiseSelected(index, item)) owner->didPraiseSelectedInEditingMode(index, item, isEditingMode);
}

void GroupChatMemberCell::deleteTapped(int64_t item) {
  if (auto owner = delegate.lock()) owner->didPraiseDeleteSelected(index, item, isEditingMode);
}

void GroupChatMemberCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect row = contentView().bounds();
  const CGFloat W = row.size.width;
  const CGFloat n = static_cast<CGFloat>(items_.size());
  // Shares the space left over among the gaps. With W = 320, four items of 58 and insets of 20,
  // the gap is (320 - 232 - 40) / 3 = 16, so the avatars start at 20, 94, 168 and 242 and the last
  // ends at 300. The divisor is not zero, as a row has four or five items.
  const CGFloat offsetX = (W - n * imageWidth_ - 2 * insetX_) / (n - 1);
  const CGFloat line = getDefaultFontWithSize(12)->lineHeight();
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = *items_[i];
    const CGRect avatar =
        CGRectMake(static_cast<CGFloat>(i) * (imageWidth_ + offsetX) + insetX_, insetY_, imageWidth_, imageWidth_);
    item.avatar->setFrame(avatar);
    item.creatorBadge->setFrame(CGRectMake(0, 0, imageWidth_, imageWidth_));
    // The control spans the avatar, the space below it and the name, so a tap on the name counts
    // too.
    item.control->setFrame(CGRectMake(avatar.origin.x, avatar.origin.y, imageWidth_, imageWidth_ + titleOffsetY_ + line));
    if (!item.deleteMark->isHidden()) {
      // The touch area covers the avatar's upper right quarter and reaches 11 points beyond its
      // top and right edges. An avatar of 58 at (20, 10) gives a button of 40 by 40 at (49, -1),
      // with the mark at (65, 0).
      const CGRect button = CGRectMake(avatar.origin.x + imageWidth_ / 2, avatar.origin.y - 11, imageWidth_ / 2 + 11,
                                       imageWidth_ / 2 + 11);
      item.deleteButton->setFrame(button);
      item.deleteMark->setFrame(CGRectMake(CGRectGetMaxX(button) - 24, button.origin.y + 1, 23, 23));
    }
    item.name->setFrame(CGRectMake(avatar.origin.x, CGRectGetMaxY(avatar) + titleOffsetY_, imageWidth_, line));
  }
}
