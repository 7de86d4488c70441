/*
 * Keeps the target of a reply and passes finished text from two inputs, the composer and the
 * inline panel, to the host's callbacks. Picking a reply sets the id and level, and opening the
 * composer copies them under a lock for the draft calls. A text sent from the composer goes out
 * with the live replyID, while the inline panel hands back the id itself. Drafts work only if the
 * host supplies all three draft callbacks.
 */
#include "app/notices/screens/page/ReplyComposing.h"

#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/screens/topic/ReplyComposerOpening.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<ReplyComposing> ReplyComposing::create(Host host, UIView& root, const std::string& placeholder) {
  auto composing = std::make_shared<ReplyComposing>(std::move(host), placeholder);
  // The panel takes a shared pointer to its host, which cannot be had inside the constructor, so
  // it is made as a second step. Objects must therefore come from create, as editReply and
  // replyInput use the panel without checking it.
  composing->replyInput_ =
      ReplyInputPanel::create(std::static_pointer_cast<ReplyInputPanelHost>(composing), root, placeholder);
  return composing;
}

ReplyComposing::ReplyComposing(Host host, std::string placeholder)
    : host_(std::move(host)), placeholder_(std::move(placeholder)) {}

// --- the target ---

std::string ReplyComposing::placeholderFor(const ReplyInfo& reply) {
  return reply.createrName.empty() ? "" : stringWithFormat(kReplyPlaceholderFormat, reply.createrName);
}

void ReplyComposing::answerReply(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  replyID = reply->replyID;
  // One level below the reply answered: a reply of level 1 gives 2. Level 0 stands for the page's
  // own item.
  replyLevel = reply->replyLevel + 1;
  subRelyCellIndex = index;
  replyPlaceholder = placeholderFor(*reply);
  keepListPlace();
}

void ReplyComposing::editReply(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  replyID = reply->replyID;
  replyLevel = reply->replyLevel + 1;
  subRelyCellIndex = index;
  isEditReplyMode = true;
  curEditReplyInfo = reply;
  // Comes last, so that replyInputTarget already reports the edit and its reply when the panel
  // takes the text.
  replyInput_->resetAtToInfoWithContent(reply->replyContent);
}

void ReplyComposing::keepListPlace() {
  if (UITableView* table = host_.table ? host_.table() : nullptr) tableViewContentOffsetY = table->contentOffset().y;
}

void ReplyComposing::clearTarget() {
  replyID.clear();
  replyLevel = 0;
}

// --- the composer ---

ReplyComposing::TargetCopy ReplyComposing::composerTarget() const {
  // The lock is held just for the copying; callers then work on their own copy without it.
  std::lock_guard<std::mutex> hold(composerTargetLock_);
  return composerTarget_;
}

void ReplyComposing::publicationBtnAction() {
  // The page's own placeholder stands in while no named reply has been picked.
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder.empty() ? placeholder_ : replyPlaceholder, false);
}

void ReplyComposing::addImageBtnAction() {
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder.empty() ? placeholder_ : replyPlaceholder, true);
}

void ReplyComposing::toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder,
                                                                 bool isImageInputType) {
  toggleTopicReplyView(kNewReply, "", placeholder, Json::array(), isImageInputType);
}

void ReplyComposing::toggleEditReplyViewWithContent(const std::string& content, const std::string&, const Json& images,
                                                    bool isImageInputType) {
  // The placeholder argument is ignored, because an edit opens with its text and
  // toggleTopicReplyView passes no placeholder for that style.
  toggleTopicReplyView(kEditReply, content, "", images, isImageInputType);
}

void ReplyComposing::toggleTopicReplyView(int64_t style, const std::string& content, const std::string& placeholder,
                                          const Json& images, bool isImageInputType) {
  NewTopicReplyBar* bar = host_.replyBar ? host_.replyBar() : nullptr;
  auto screen = host_.screen.lock();
  // Leaving here keeps the previous target copy and composer as they were.
  if (!bar || !bar->enabled() || !screen) return;
  {
    // The composer keeps its draft on a worker: it reads this copy, never the
    // fields the page goes on changing.
    std::lock_guard<std::mutex> hold(composerTargetLock_);
    // Filled before the composer is shown, so its first draft call finds this target. The draft id
    // is asked for only on a page that keeps drafts, since calling an empty std::function throws.
    composerTarget_ = {keepsDrafts() ? host_.draftId() : std::string(), replyID, replyLevel, isEditReplyMode};
  }
  composer_ = ReplyComposerOpening::show(
      screen, std::static_pointer_cast<NewTopicReplyViewDelegate>(shared_from_this()),
      [&](TopicPublication& p) {
        p.replyId = replyID;
        p.replyLevel = replyLevel;
        // Anything but a JSON array, null included, becomes an empty list.
        p.arrImgData = images.is_array() ? images : Json::array();
        p.topicStyle = style;
        if (style == kEditReply) p.textContent = content;
      },
      isImageInputType, style == kNewReply ? std::optional<std::string>(placeholder) : std::nullopt);
}

bool ReplyComposing::didSubmitReply(const std::string& content, const std::vector<std::vector<uint8_t>>& images,
                                    const std::optional<std::vector<std::string>>& oldImages, int64_t style) {
  // Text of nothing but spaces and newlines reaches the host as an empty string. The final true
  // passed to either callback marks the composer as the source.
  const std::string text = Strings::trimWhitespaceAndNewlines(content);
  if (style == kEditReply) {
    if (host_.submitEdit) host_.submitEdit(text, replyID, images, oldImages, true);
  } else if (host_.submit) {
    host_.submit(text, replyID, images, true);
  }
  return true;
}

void ReplyComposing::didCancelReply() {
  // Cleared before the host is told, so its callback sees no target. The composer's copy stays
  // untouched, and a draft saved after this still carries the reply it answered.
  clearTarget();
  if (host_.cancelled) host_.cancelled();
}

void ReplyComposing::didSaveInfoCacheInNewTopicReplyView(const std::string& text) {
  if (!keepsDrafts()) return;
  if (text.empty()) replyID.clear();
  if (NewTopicReplyBar* bar = host_.replyBar ? host_.replyBar() : nullptr) bar->setPlaceholder(text);
}

bool ReplyComposing::didSaveReplyCache(const std::string& text, const std::vector<std::string>& images) {
  if (!keepsDrafts()) return false;
  const TargetCopy target = composerTarget();
  // An edit counts as handled but stores nothing, so its text does not replace the unsent reply
  // kept under the same draft id.
  if (target.editing) return true;
  // Only pictures: no text is kept and the reply goes to the page's item again.
  host_.saveDraft(target.draftId,
                  Draft{text, images, text.empty() ? std::string() : target.replyId, text.empty() ? 0 : target.replyLevel});
  return true;
}

bool ReplyComposing::replyCacheInReplyView(const ReplyCacheCompletion& completion) {
  if (!keepsDrafts()) return false;
  // Uses the id copied at opening, because this runs on the composer's worker and the host's
  // draftId belongs to the main thread. The completion is called before this returns, and not at
  // all on a page without drafts.
  const Draft draft = host_.readDraft(composerTarget().draftId);
  completion(draft.text, draft.images);
  return true;
}

void ReplyComposing::setReplyCache() {
  if (!keepsDrafts()) return;
  // Asks the host for the id directly: this runs when the page opens, and the composer's copy is
  // filled only once the composer opens.
  const Draft draft = host_.readDraft(host_.draftId());
  // A draft of pictures alone was stored with an empty id and level 0, so the target is left as it
  // is.
  if (!draft.replyId.empty()) {
    replyID = draft.replyId;
    replyLevel = draft.replyLevel;
  }
  // The check matters: passing an empty text on would clear the replyID just restored.
  if (!draft.text.empty()) didSaveInfoCacheInNewTopicReplyView(draft.text);
}

// --- the inline input ---

ReplyInputTarget ReplyComposing::replyInputTarget() const {
  return ReplyInputTarget{replyID, replyLevel, isEditReplyMode, curEditReplyInfo};
}

UIViewController* ReplyComposing::replyInputScreen() { return host_.screen.lock().get(); }

void ReplyComposing::replyInputDidSubmit(const std::string& text, const std::string& replyId,
                                         const std::vector<std::vector<uint8_t>>& images) {
  // The id comes from the panel, not from the live field; false marks the inline input as the
  // source.
  if (host_.submit) host_.submit(text, replyId, images, false);
}

void ReplyComposing::replyInputDidSubmitEdit(const std::string& text, const std::string& replyId,
                                             const std::vector<std::vector<uint8_t>>& images,
                                             const std::vector<std::string>& keptImages) {
  if (host_.submitEdit) host_.submitEdit(text, replyId, images, keptImages, false);
}

void ReplyComposing::replyInputDidDismiss() {
  // An answer to a reply scrolled its row up: the list goes back.
  if (UITableView* table = host_.table ? host_.table() : nullptr; replyLevel != 0 && table)
    table->setContentOffset(CGPointMake(0, tableViewContentOffsetY), true);
  // Only the mode ends here. replyID and replyLevel stay, so a composer opened next still answers
  // the same reply.
  isEditReplyMode = false;
}
