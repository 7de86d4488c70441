/*
 * Forwards what the views of a topic's body row report to the row's delegate, mostly one call for
 * one event. It keeps no state but the host's functions, which it asks anew at each event, so a
 * changed topic or delegate needs no update here. The same menu choice arrives under different
 * names from the body, a picture, the card and an overlay, and these all end in the same delegate
 * call. Without a delegate nothing is reported.
 */
#include "app/group/screens/topic/TopicDetailRowActions.h"

#include <algorithm>

#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "platform/ui/UIButton.h"

// --- Taps and menus ---

void TopicDetailRowActions::headAction() {
  if (auto d = delegate()) d->headImgTapActionWithIndex(host_.topicIndex());
}

// The topic is handed on unchecked, so the delegate may receive null when the host has none.
void TopicDetailRowActions::readCountAction() {
  if (auto d = delegate()) d->sectionCellReadCountDidSelect(host_.topic());
}

void TopicDetailRowActions::praiseListAction() {
  if (auto d = delegate()) d->praiseViewTapActionWithIndex(host_.topicIndex());
}

// The delegate gets the state from before the press: a first press on an unselected button selects
// it and reports false. The button turns over even when there is no delegate.
void TopicDetailRowActions::sortAction() {
  UIButton& sort = host_.sortButton();
  const bool wasSelected = sort.isSelected();
  sort.setSelected(!wasSelected);
  if (auto d = delegate()) d->orderbyBtnPressedInTopicDetailViewCell(wasSelected);
}

void TopicDetailRowActions::repostNameAction() {
  const auto topic = host_.topic();
  // The topic is checked here because its sourceCreaterID is read on the spot.
  if (auto d = delegate(); d && topic) d->showUserInfoInTopicDetailTableViewCell(topic->sourceCreaterID);
}

void TopicDetailRowActions::headPraiseAction() {
  if (auto d = delegate()) d->praiseBtnPressedInTopicDetailViewCell();
}

// The reply is ignored, since the row stands for the topic itself; that is why the menu handlers
// below can pass nullptr.
void TopicDetailRowActions::deleteReply(const std::shared_ptr<ReplyInfo>&) {
  if (auto d = delegate()) d->cancelTopicInTopicDetailViewCell();
}

void TopicDetailRowActions::addSubReply(const std::shared_ptr<ReplyInfo>&) {
  auto d = delegate();
  if (!d) return;
  // The right is asked for at the moment of the press, so a change of rights takes effect without
  // rebuilding the row.
  if (host_.mayEdit()) d->editTopicInTopicDetailViewCell();
  else d->replyTopicDetailInTopicDetailViewCell();
}

void TopicDetailRowActions::addTopStateToTopic() {
  if (auto d = delegate()) d->topTopicInTopicDetailViewCell();
}

void TopicDetailRowActions::cancelTopStateForTopic() {
  if (auto d = delegate()) d->cancelTopTopicInTopicDetailViewCell();
}

void TopicDetailRowActions::editTopic() {
  if (auto d = delegate()) d->editTopicInTopicDetailViewCell();
}

void TopicDetailRowActions::reportTopic() {
  if (auto d = delegate()) d->reportTopicInTopicDetailViewCell();
}

void TopicDetailRowActions::didReplyContentLabelSelectLinkWithURL(const std::string& url) {
  if (auto d = delegate()) d->didTopicDetailViewCellSelectLinkWithURL(url, host_.topicIndex());
}

// Takes the same path as a link in the body, so the delegate cannot tell the two apart.
void TopicDetailRowActions::didTransferLinkSelected(const std::string& url) {
  didReplyContentLabelSelectLinkWithURL(url);
}

void TopicDetailRowActions::replyContentLabelSelectAddressWithComponents(const Json& components) {
  if (auto d = delegate()) d->didTopicDetailSelectAddressWithComponents(components);
}

void TopicDetailRowActions::didTriggerDeleteEventInGroupImageView(const std::shared_ptr<ReplyInfo>&) {
  if (auto d = delegate()) d->cancelTopicInTopicDetailViewCell();
}

void TopicDetailRowActions::didTriggerShowEventInGroupImageView(GroupImageView& view,
                                                                   const std::shared_ptr<ReplyInfo>&) {
  // The viewer gets the picture's place among the shown ones, which is the list
  // it is handed; an entry without a size is not shown and has no place.
  const auto& pictures = host_.pictures();
  // Both names are references into the host's lists, so the host's functions must return lists
  // that outlive the call, not temporaries.
  const auto& previews = host_.previews();
  // The view is found by identity, not by the reply or the address, so two pictures with the same
  // address keep their own places.
  const auto shown = std::find_if(pictures.begin(), pictures.end(),
                                  [&view](const std::shared_ptr<GroupImageView>& v) { return v.get() == &view; });
  if (shown == pictures.end()) return;
  const auto index = static_cast<size_t>(shown - pictures.begin());
  // Guards against lists of unequal length: the third picture has index 2 and is dropped when
  // there are only two previews.
  if (index >= previews.size()) return;
  if (auto d = delegate()) d->topicDetailTableViewCellSendTagToView(static_cast<int64_t>(index), previews, true);
}

void TopicDetailRowActions::didTriggerTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>&) {
  addTopStateToTopic();
}

void TopicDetailRowActions::didTriggerCancelTopTopicInGroupImageView(const std::shared_ptr<ReplyInfo>&) {
  cancelTopStateForTopic();
}

void TopicDetailRowActions::didTriggerEditTopicInGroupImageView() { editTopic(); }
void TopicDetailRowActions::didTriggerReportTopicInGroupImageView() { reportTopic(); }

// Quote and type pass through unread; the tap on the forwarded content and the one on its source
// stay separate calls up to the delegate.
void TopicDetailRowActions::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto d = delegate()) d->didTopicDetailSelectTransmitContentWithQuote(quote, type);
}

void TopicDetailRowActions::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (auto d = delegate()) d->didTopicDetailSelectTransmitSourceWithQuote(quote, type);
}

void TopicDetailRowActions::didTransmitPopMenuDeletePressed(const void*, int64_t) { deleteReply(nullptr); }
void TopicDetailRowActions::didTransmitPopMenuTopItemPressed(const void*, int64_t) { addTopStateToTopic(); }
void TopicDetailRowActions::didTransmitPopMenuCancelTopItemPressed(const void*, int64_t) {
  cancelTopStateForTopic();
}
void TopicDetailRowActions::didTransmitPopMenuEditItemPressed(const void*, int64_t) { editTopic(); }
void TopicDetailRowActions::didTransmitPopMenuReportItemPressed(const void*, int64_t) { reportTopic(); }
// Of the copyable label's menu events this class overrides the delete one alone; another entry on
// such a label would need its own override.
void TopicDetailRowActions::didPopMenuDeletePressed(const void*, int64_t) { deleteReply(nullptr); }

void TopicDetailRowActions::transmitAction() {
  if (auto d = delegate()) d->transmitTopicInTopicDetailViewCell();
}
