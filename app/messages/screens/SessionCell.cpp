/*
 * Fills and lays out one row for a single or group chat. configureSessionCell turns the
 * conversation into title, summary, pictures, time and unread count, resolving people through the
 * shared person cache, then asks for a layout pass. layoutSubviews measures the stored texts and
 * places everything, leaving the badge and the title with its sticky tag to the base class. The
 * search key is read while configuring, so it must be set before that call, whereas the tap mode,
 * data flag and name override are read at layout.
 */
#include "app/messages/screens/SessionCell.h"

#include "app/messages/data/SessionPersonCache.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/GroupChatHeadPicView.h"
#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace session_cell_detail {

std::shared_ptr<UILabel> rowLabel(CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// The nick stands in only when the name is empty, and both may be empty.
std::string displayName(const PersonInfo& person) { return person.name.empty() ? person.nick : person.name; }

std::string localized(const char* key) { return NSBundle::mainBundle().localizedStringForKey(key, ""); }

}  // namespace session_cell_detail

SessionCell::SessionCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool withNeedMenu)
    : SessionRowCell(style, reuseIdentifier, withNeedMenu) {
  namespace detail = session_cell_detail;
  const bool wide = Device::isIphone6OrLater();
  headPic_ = std::make_shared<GroupChatHeadPicView>(CGRectMake(leftMargin(), 0, iconSide(), iconSide()));
  mainView().addSubview(headPic_);
  avatarButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  avatarButton_->setBackgroundColor(UIColor::clearColor());
  avatarButton_->addTarget([this](UIControl&, UIEvent*) { avatarTapped(); }, UIControlEventTouchUpInside, this);
  // The button stays hidden until a layout pass finds cellType at 1.
  avatarButton_->setHidden(true);
  mainView().addSubview(avatarButton_);
  titleLabel_ = detail::rowLabel(17, UIColor::colorWithRGB255(51, 51, 51));
  mainView().addSubview(titleLabel_);
  summaryLabel_ = detail::rowLabel(wide ? 15 : 14, UIColor::colorWithRGB255(153, 153, 153));
  mainView().addSubview(summaryLabel_);
  timeLabel_ = detail::rowLabel(wide ? 13 : 12, UIColor::colorWithRGB255(179, 179, 179));
  timeLabel_->setTextAlignment(NSTextAlignmentRight);
  mainView().addSubview(timeLabel_);
  flagLabel_ = detail::rowLabel(wide ? 13 : 12, UIColor::colorWithRGB255(179, 179, 179));
  flagLabel_->setText(kDataFlagText);
  flagLabel_->setHidden(true);
  mainView().addSubview(flagLabel_);
  // The base constructor added the badge and tag first, so the subviews added here would cover
  // them unless both are raised again.
  mainView().bringSubviewToFront(&badge());
  mainView().bringSubviewToFront(&topTag());
}

// A null message or one without bodies gives an empty summary. With several bodies only the last
// one counts, and a kind without a case below also gives an empty string.
std::string SessionCell::subTitleMessageByMessage(const EMMessage* message) {
  namespace detail = session_cell_detail;
  if (!message || message->messageBodies().empty()) return "";
  const auto& body = message->messageBodies().back();
  switch (body->messageBodyType()) {
    case EMMessageBodyTypeText: {
      const Json ext = message->ext();
      // The attachment key wins over the text, so a forwarded message shows the fixed label
      // whatever its body says.
      if (ext.is_object() && !ext.empty() && ext.contains("attachment")) return kForwardedText;
      const auto* text = dynamic_cast<const EMTextMessageBody*>(body.get());
      return text ? ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(text->text()) : "";
    }
    case EMMessageBodyTypeImage: return detail::localized("message.image1");
    case EMMessageBodyTypeVideo: return detail::localized("message.vidio1");
    case EMMessageBodyTypeLocation: return detail::localized("message.location1");
    case EMMessageBodyTypeVoice: return detail::localized("message.voice1");
    default: return "";
  }
}

std::string SessionCell::subTitleMessageByConversation(const EMConversation& conversation) {
  return subTitleMessageByMessage(conversation.latestMessage().get());
}

std::string SessionCell::lastMessageTimeByConversation(const EMConversation& conversation) {
  const auto latest = conversation.latestMessage();
  return latest ? getFormatDate(latest->timestamp()) : "";
}

int64_t SessionCell::unreadMessageCountByConversation(const EMConversation& conversation) {
  return conversation.unreadMessagesCount();
}

// Asks the server for a picture matching the icon's physical pixels: a 45-point icon at scale 2
// turns psize=100_100c into psize=90_90c. An address without that exact marker comes back
// unchanged.
std::string SessionCell::exchangeUrl(const std::string& url) {
  if (url.empty()) return "";
  const int pixels = static_cast<int>(iconSide() * UIScreen::mainScreen().scale());
  return Strings::replaceAll(url, "psize=100_100c", stringWithFormat("psize=%d_%dc", pixels, pixels));
}

// Adds to both lists for each member visited, so index i in pictures and in names is the same
// person. An unknown member keeps its place with an empty picture and its chat id as name.
SessionCell::Members SessionCell::groupMembers(const std::vector<std::string>& occupants,
                                               SessionPersonCache& persons) {
  Members members;
  size_t misses = 0;
  for (const auto& chatId : occupants) {
    // Tested before the next member, so the one that reaches the limit is still listed. With a
    // limit of 2 and members known, missing, missing, known, the first three are returned and the
    // fourth is dropped although it is cached.
    if (misses >= SessionPersonCache::kMaxMemberMisses) break;
    auto person = persons.find(chatId);
    if (!person) {
      // A failed find counts as a miss even when lookUp then supplies the person, which bounds the
      // number of lookUp calls per row.
      ++misses;
      person = persons.lookUp(chatId);
    }
    members.pictures.push_back(person ? exchangeUrl(person->headUrl) : "");
    members.names.push_back(person ? session_cell_detail::displayName(*person) : chatId);
  }
  return members;
}

// Sets tap mode and delegate together, so a cell reused for a group does not keep the delegate of
// an earlier single chat. The button itself changes at the next layout pass.
void SessionCell::takeAvatarTaps(const EMConversation& conversation,
                                 const std::shared_ptr<SessionCellDelegate>& avatarTaps) {
  if (conversation.isGroup()) {
    cellType = 0;
    delegate.reset();
  } else {
    cellType = 1;
    delegate = avatarTaps;
  }
}

// Each field is rebuilt from scratch, so nothing of the previous conversation stays in a reused
// cell. A null conversation gives empty texts and a zero count; a type other than single or group
// chat has no title or summary but still shows its time and unread count.
void SessionCell::configureSessionCell(const std::shared_ptr<EMConversation>& conversation,
                                       const std::shared_ptr<SessionPersonCache>& personDict) {
  namespace detail = session_cell_detail;
  conversation_ = conversation;
  // A null dictionary is replaced by an empty one, because the branches below dereference it
  // unconditionally.
  personDict_ = personDict ? personDict : std::make_shared<SessionPersonCache>();
  std::vector<std::string> pictures;
  std::string title;
  std::string summary;
  if (conversation_ && conversation_->conversationType() == EMConversationTypeChat) {
    if (const auto person = personDict_->lookUp(conversation_->chatter())) {
      title = detail::displayName(*person);
      pictures.push_back(exchangeUrl(person->headUrl));
    } else {
      title = conversation_->chatter();
    }
    summary = subTitleMessageByConversation(*conversation_);
  } else if (conversation_ && conversation_->conversationType() == EMConversationTypeGroupChat) {
    const auto group = EaseMob::sharedInstance().chatManager().groupWithId(conversation_->chatter());
    // A group the chat manager does not know is treated as having no members, and its chat id is
    // still passed on for the title.
    const std::vector<std::string> occupants = group ? group->occupants() : std::vector<std::string>{};
    Members members = groupMembers(occupants, *personDict_);
    pictures = std::move(members.pictures);
    // The member names go along with the subject, so groupMembers has to run first.
    title = ChatTool::groupSubject(group ? group->groupSubject() : "", conversation_->chatter(), members.names, 0);
    const auto latest = conversation_->latestMessage();
    if (!latest) {
      summary = kNoMessageText;
    } else {
      const std::string senderId = latest->groupSenderName();
      std::string sender;
      if (!senderId.empty()) {
        const auto person = personDict_->lookUp(senderId);
        // An unresolved sender appears by id. If the message names no sender, the part before the
        // colon is left empty.
        sender = person ? detail::displayName(*person) : senderId;
      }
      summary = stringWithFormat("%@：%@", sender, subTitleMessageByMessage(latest.get()));
    }
  }
  timeStr_ = conversation_ ? lastMessageTimeByConversation(*conversation_) : "";
  unreadCount_ = conversation_ ? conversation_->unreadMessagesCount() : 0;
  headPic_->setGroupHeadPicViewWithPicArray(pictures, static_cast<int64_t>(pictures.size()));
  // The styled title of an earlier search is cleared before the plain one is set.
  titleLabel_->setAttributedText(std::nullopt);
  titleLabel_->setText(title);
  // Must follow the plain title, because a search match replaces that title with its highlighted
  // form.
  applySummaryStyle(summary, title);
  setNeedsLayout();
}

// Builds the summary in layers: plain text, then the search highlight, then the mention mark in
// front. Each layer replaces the label's content, so the order matters.
void SessionCell::applySummaryStyle(const std::string& summary, const std::string& title) {
  summaryLabel_->setAttributedText(std::nullopt);
  summaryLabel_->setText(summary);
  std::shared_ptr<NSAttributedString> styledSummary;
  if (!searchKey.empty()) {
    styledSummary = ContactsRowTexts::getAttributedString(summary, searchKey);
    // A null or empty styled result leaves the plain text in place.
    if (styledSummary && styledSummary->length() > 0) summaryLabel_->setAttributedText(*styledSummary);
    if (auto styledTitle = ContactsRowTexts::getAttributedString(title, searchKey); styledTitle && styledTitle->length() > 0)
      titleLabel_->setAttributedText(*styledTitle);
  }
  const Json ext = conversation_ ? conversation_->ext() : Json();
  // The type test comes before get<bool>, which throws on a value that is not a boolean; such a
  // value counts as no mention.
  const bool mentioned = ext.is_object() && ext.contains("hasAtTo") && ext["hasAtTo"].is_boolean() &&
                         ext["hasAtTo"].get<bool>();
  if (!mentioned) return;
  NSMutableAttributedString marked(kMentionText, {{NSForegroundColorAttributeName, UIColor::redColor()}});
  // Appends the highlighted summary when there is one, so the red mark does not wipe out the
  // search highlight.
  marked.appendAttributedString(styledSummary && styledSummary->length() > 0 ? *styledSummary
                                                                            : NSAttributedString(summary));
  summaryLabel_->setAttributedText(marked);
}

void SessionCell::avatarTapped() {
  // Checked again here because cellType can be set from outside, independently of the
  // conversation's real type.
  if (!conversation_ || conversation_->conversationType() != EMConversationTypeChat) return;
  if (const auto target = delegate.lock()) target->headerPicInCellTapActionWithUid(conversation_->chatter());
}

void SessionCell::layoutSubviews() {
  SessionRowCell::layoutSubviews();
  // The override goes in before the title is measured at the end of this pass, so width and tag
  // position follow the name and not the configured title.
  if (!name.empty()) titleLabel_->setText(name);
  const CGRect row = contentView().bounds();
  const CGRect icon = CGRectMake(leftMargin(), (row.size.height - iconSide()) / 2, iconSide(), iconSide());
  headPic_->setFrame(icon);
  avatarButton_->setFrame(icon);
  if (cellType == 1) avatarButton_->setHidden(false);
  if (cellType == 0) avatarButton_->setHidden(true);
  // Passing false hides the badge completely when nothing is unread.
  placeBadge(icon, unreadCount_, false);

  const CGFloat right = row.size.width - rightMargin();
  const CGFloat summaryHeight = summaryLabel_->font()->lineHeight();
  // The summary ends as far above the bottom edge as the title starts below the top: in an
  // 80-point row with a top offset of 19, it ends at 61.
  const CGFloat summaryBottom = row.size.height - timeTop();
  CGRect summary = CGRectMake(textLeft(), summaryBottom - summaryHeight, right - textLeft(), summaryHeight);
  flagLabel_->setHidden(!showDataFlag);
  if (showDataFlag) {
    const CGFloat flagWidth = sizeWithFont(kDataFlagText, flagLabel_->font()).width;
    flagLabel_->setFrame(CGRectMake(right - flagWidth, summary.origin.y, flagWidth, summaryHeight));
    // The summary gives up the flag's width plus a 5-point gap, so a long text is cut before it
    // reaches the flag.
    summary.size.width -= flagWidth + 5;
  }
  summaryLabel_->setFrame(summary);

  const CGFloat titleHeight = titleLabel_->font()->lineHeight();
  CGRect title = CGRectMake(textLeft(), timeTop(), right - textLeft(), titleHeight);
  timeLabel_->setText(timeStr_);
  if (!timeStr_.empty()) {
    const CGSize time = sizeWithFont(timeStr_, timeLabel_->font());
    timeLabel_->setFrame(CGRectMake(right - time.width, timeTop(), time.width, timeLabel_->font()->lineHeight()));
    // Keeps one margin between title and time. In a 375-point row with margins of 15, a 45-point
    // icon and a 40-point time, the title gets 360 - 40 - 15 - 75 = 230 points.
    title.size.width = right - time.width - rightMargin() - textLeft();
  } else {
    timeLabel_->setFrame(CGRectMake(right, timeTop(), 0, 0));
  }
  // Comes last because it may shrink the title to its text and sets the tag right behind it.
  placeTitleAndTag(*titleLabel_, title);
}
