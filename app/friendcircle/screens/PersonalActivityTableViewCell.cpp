/*
 * Adapts the group row to one person's records, including note activities. The base still fills
 * and lays out the row and calls back into linesFor(), boxTextFor() and send(), which are
 * overridden here. Records pass through the base as GroupActivityInfo and are cast back where the
 * personal fields are needed.
 */
#include "app/friendcircle/screens/PersonalActivityTableViewCell.h"

#include "app/focus/data/records/PersonalActivityInfo.h"

std::shared_ptr<PersonalActivityTableViewCell> PersonalActivityTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<PersonalActivityTableViewCell>(reuseIdentifier);
  cell->build();
  return cell;
}

std::string PersonalActivityTableViewCell::boxText(const PersonalActivityInfo& info) {
  // The sign of noteRootId picks the text for a note: -1 gives invitationContent, while 0 or 5
  // gives noteReplyToContent.
  if (info.sourceType == PersonalActivityInfo::kNoteSource)
    return info.noteRootId < 0 ? info.invitationContent : info.noteReplyToContent;
  return info.actionContent;
}

double PersonalActivityTableViewCell::getPersonalActivityTableViewCellHeight(const PersonalActivityInfo& info,
                                                                             double cellWidth) {
  // Takes the same boxText() that boxTextFor() returns for a personal record, so the height
  // matches the text shown.
  return heightFor(ActivitySentences::personalLineCount(info), boxText(info), cellWidth);
}

std::vector<ActivitySentences::Line> PersonalActivityTableViewCell::getPersonalActivityTableViewCellRelatedActionStrArray(
    const PersonalActivityInfo& info) {
  return ActivitySentences::personalLines(info);
}

std::vector<ActivitySentences::Line> PersonalActivityTableViewCell::linesFor(const GroupActivityInfo& info) const {
  const auto* personal = dynamic_cast<const PersonalActivityInfo*>(&info);
  // A plain group record can arrive through the inherited setGroupActivityInfo(); it gets the
  // group sentences.
  return personal ? ActivitySentences::personalLines(*personal) : ActivitySentences::groupLines(info);
}

std::string PersonalActivityTableViewCell::boxTextFor(const GroupActivityInfo& info) const {
  const auto* personal = dynamic_cast<const PersonalActivityInfo*>(&info);
  return personal ? boxText(*personal) : info.actionContent;
}

void PersonalActivityTableViewCell::setPersonalActivityInfo(std::shared_ptr<PersonalActivityInfo> info) {
  fill(std::move(info));
}

std::shared_ptr<PersonalActivityInfo> PersonalActivityTableViewCell::personalActivityInfo() const {
  // Null when no record is set or when the record is a plain group one.
  return std::dynamic_pointer_cast<PersonalActivityInfo>(groupActivityInfo());
}

// Replaces the base's version entirely: taps go to personalDelegate_, and a delegate set through
// the inherited setDelegate() isn't called. Without a personal record the tap is dropped.
void PersonalActivityTableViewCell::send(ActivitySentences::Tap tap) {
  auto delegate = personalDelegate_.lock();
  auto info = personalActivityInfo();
  if (!delegate || !info) return;
  using ActivitySentences::Tap;
  switch (tap) {
    case Tap::Actor: delegate->openActionCreaterInfoInPersonalActivityTableViewCell(info); break;
    case Tap::Group: delegate->openPersonalInPersonalActivityTableViewCell(info); break;
    case Tap::TopicCreater: delegate->openTopicCreaterInfoInPersonalActivityTableViewCell(info); break;
    case Tap::Topic: delegate->openTopicInPersonalActivityTableViewCell(info); break;
    case Tap::ReplyCreater: delegate->openReplyCreaterInfoInPersonalActivityTableViewCell(info); break;
    case Tap::Reply: delegate->openReplyInPersonalActivityTableViewCell(info); break;
  }
}
