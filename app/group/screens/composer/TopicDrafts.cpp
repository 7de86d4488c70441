/*
 * Saves what a composer holds to the group store when the user leaves it and puts it back when it
 * next shows. `composerWillAppear` arms one restore, the next layout starts it, a high-priority
 * queue reads the draft, and the reply fills the view and the publisher's picture lists if they
 * are still empty. Leaving takes the reverse path: texts and pictures are copied, stored on the
 * queue, and the composer closes after that. A delegate can hold the draft in place of the store.
 * Edits and forwards are not saved as drafts.
 */
#include "app/group/screens/composer/TopicDrafts.h"

#include <optional>
#include <utility>

#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/TopicInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"

namespace {

using Kind = TopicPublishStyle::Kind;

bool isReplyDraft(const TopicPublishStyle& style) { return style.kind == Kind::Reply; }

// Each caller gets a store object of its own, with the database and its tables created before the
// first query. The functions below call this on worker queues.
std::unique_ptr<GroupSqlite> openDraftStore() {
  auto store = std::make_unique<GroupSqlite>();
  store->createGroupSqlite();
  store->createGroupTables();
  return store;
}

// An address of an uploaded picture rather than a photo-library asset.
bool isUploadedPicture(const std::string& entry) {
  if (entry.size() < 7) return false;
  std::string scheme = entry.substr(0, 7);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http://";
}

}  // namespace

namespace TopicDrafts {

void saveDraft(const TopicPublication& p, const TopicPublishStyle& style, const std::string& title,
               const std::string& content, const std::vector<std::string>& assets) {
  auto store = openDraftStore();
  if (isReplyDraft(style)) {
    // A draft with pictures but no text is still worth storing; the row is deleted only when both
    // are empty, so an emptied reply does not return next time.
    if (content.empty() && assets.empty()) {
      store->deleteTopicCacheInfo(p.groupId, p.groupId);
      return;
    }
    // The group has one reply row whatever the topic, so the topic and floor travel inside the
    // text. `readDraft` compares that topic before it hands the floor over.
    const Json reply = {{"groupid", p.groupId}, {"topicid", p.topicId},       {"replyid", p.replyId},
                        {"replyuid", p.replyUUId}, {"replylevel", p.replyLevel}, {"content", content}};
    store->saveTopicCacheInfoTopicIdContentImageArray(p.groupId, p.groupId, reply.dump(), assets);
    return;
  }
  if (title.empty() && content.empty() && assets.empty()) {
    store->deleteTopicCacheInfo(p.groupId);
    return;
  }
  store->saveTopicCacheInfoTitleContentImageArray(p.groupId, title, content, assets);
}

std::optional<Draft> readDraft(TopicPublication& p, const TopicPublishStyle& style) {
  auto store = openDraftStore();
  const bool reply = isReplyDraft(style);
  // The lookup has to use the same keys as `saveDraft`: the group id twice for a reply, an empty
  // topic id for a new topic. A failed query and an empty result both mean no draft.
  if (!store->selectCacheTopicInfo(p.groupId, reply ? p.groupId : "") || store->draftRows.empty()) return std::nullopt;
  const TopicInfo& row = *store->draftRows.front();
  // The raw row text is the starting content. A new-topic draft keeps it, and so does a reply
  // whose text turns out not to be a JSON object.
  Draft draft{reply ? "" : row.title, row.textContent, {}};
  if (row.imgData)
    for (const Json& image : *row.imgData)
      if (image.is_string()) draft.images.push_back(image.get<std::string>());
  if (!reply) return draft;
  const auto stored = parseJsonLenient(row.textContent);
  if (!stored || !stored->is_object()) return draft;
  draft.content = DictionaryValues::text(*stored, "content");
  // The floor is taken over only in the topic the draft was written in.
  if (DictionaryValues::text(*stored, "topicid") == p.topicId && !p.isReplyMainTopic && (p.replyId.empty() || p.replyLevel == 0)) {
    // A draft stored with topic "7", floor "42" and level 3 sets these on a publication for topic
    // "7" that names no floor yet. In topic "8" the text is still returned, but `p` stays as it
    // was.
    p.replyId = DictionaryValues::text(*stored, "replyid");
    const Json* level = DictionaryValues::member(*stored, "replylevel");
    p.replyLevel = level ? JsonValues::integer(*level) : 0;
  }
  return draft;
}

void deleteDraft(const TopicPublication& p, const TopicPublishStyle& style) {
  // The id is copied because the work runs after this function has returned, when the reference
  // `p` may no longer be valid.
  const std::string groupId = p.groupId;
  const bool reply = isReplyDraft(style);
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::High), [groupId, reply] {
    openDraftStore()->deleteTopicCacheInfo(groupId, reply ? groupId : "");
  });
}

}  // namespace TopicDrafts

std::shared_ptr<TopicComposerDrafts> TopicComposerDrafts::create(std::shared_ptr<TopicPublisher> publisher,
                                                                 std::weak_ptr<TopicComposerView> view,
                                                                 std::weak_ptr<NewTopicReplyViewDelegate> delegate) {
  return std::make_shared<TopicComposerDrafts>(std::move(publisher), std::move(view), std::move(delegate));
}

TopicComposerDrafts::TopicComposerDrafts(std::shared_ptr<TopicPublisher> publisher,
                                         std::weak_ptr<TopicComposerView> view,
                                         std::weak_ptr<NewTopicReplyViewDelegate> delegate)
    : publisher_(std::move(publisher)), view_(std::move(view)), delegate_(std::move(delegate)) {}

void TopicComposerDrafts::composerDidLayout() {
  if (!restorePending_) return;
  // Cleared before the forward check, so later layout passes do nothing until `composerWillAppear`
  // arms it again, even where nothing was restored.
  restorePending_ = false;
  if (publisher_->publication().fromType == TopicPublication::kForwardMode) return;
  restore();
}

void TopicComposerDrafts::restore() {
  std::weak_ptr<TopicComposerDrafts> weak = weak_from_this();
  if (publisher_->style().hostPublishes) {
    // The strong pointer is captured by the work below, which keeps the host alive while the queue
    // asks it for the draft.
    auto host = delegate_.lock();
    if (!host) return;
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::High),
        [host] {
          std::optional<TopicDrafts::Draft> cached;
          std::string text;
          std::vector<std::string> images;
          // The callback writes to locals of this lambda through references, so the host has to
          // call it before `replyCacheInReplyView` returns.
          const bool answered = host->replyCacheInReplyView(
              [&](const std::string& t, const std::vector<std::string>& i) {
                text = t;
                images = i;
              });
          if (answered && (!text.empty() || !images.empty())) cached = TopicDrafts::Draft{"", text, images};
          return cached;
        },
        [weak](std::optional<TopicDrafts::Draft> cached) {
          if (!cached) return;
          // The check belongs here on the reply side, because the user may have typed or added a
          // picture while the queue was reading.
          if (auto self = weak.lock(); self && self->holdsNothing())
            self->resetViewData("", cached->content, cached->images);
        });
    return;
  }
  // The worker fills in a copy, so the publisher's own publication is not touched off the main
  // thread.
  TopicPublication publication = publisher_->publication();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      // Reading the draft fills in the floor it was written for.
      [publication, style = publisher_->style()]() mutable {
        auto draft = TopicDrafts::readDraft(publication, style);
        return std::make_pair(publication, std::move(draft));
      },
      [weak](auto read) {
        const auto& [publication, draft] = read;
        if (!draft) return;
        auto self = weak.lock();
        if (!self || !self->holdsNothing()) return;
        TopicPublication& mine = self->publisher_->publication();
        // Only the floor is copied back; other fields may have changed since the copy was taken.
        // When the composer already holds something, the return above leaves the floor alone too.
        mine.replyId = publication.replyId;
        mine.replyLevel = publication.replyLevel;
        self->resetViewData(draft->title, draft->content, draft->images);
      });
}

// A draft is what this composer stored of itself, so once the composer holds
// anything (a word typed, a photo kept while the camera closed), what it holds is
// newer than the draft read meanwhile.
bool TopicComposerDrafts::holdsNothing() const {
  auto view = view_.lock();
  // A view that has gone counts as holding something, which stops a restore into nothing.
  return view && view->composerTitle().empty() && view->composerContent().empty() &&
         publisher_->arrSelectedAssetURL.empty() && publisher_->arrOldSelectedLitUrl.empty();
}

void TopicComposerDrafts::resetViewData(const std::string& title, const std::string& content,
                                        const std::vector<std::string>& images) {
  auto view = view_.lock();
  if (!view) return;
  view->setComposerTexts(title, content);
  // Without pictures in the draft the publisher's lists stay as they are. Otherwise uploaded
  // addresses go to the kept thumbnails and the rest to the new pictures, so the grid shows them
  // in that order.
  if (!images.empty()) {
    publisher_->arrSelectedAssetURL.clear();
    for (const std::string& entry : images) {
      if (isUploadedPicture(entry)) publisher_->arrOldSelectedLitUrl.push_back(entry);
      else publisher_->arrSelectedAssetURL.push_back(entry);
    }
  }
  view->composerImagesChanged();
}

void TopicComposerDrafts::backgroundButtonPressed() {
  auto view = view_.lock();
  if (!view) return;
  const TopicPublishStyle& style = publisher_->style();
  // An edit compares trimmed texts with the original, so added blank space around them does not
  // raise the question. Unchanged edits close at once.
  if (style.edit) {
    const std::string title = Strings::trimWhitespaceAndNewlines(view->composerTitle());
    const std::string content = Strings::trimWhitespaceAndNewlines(view->composerContent());
    if (!publisher_->editChanged(title, content)) return cancelAndClose();
    alert_ = UIAlertView::create("", kDiscardQuestion, weak_from_this(), std::string("取消"), {"确定"});
    alert_->show();
    return;
  }
  // A published topic needs no draft, and a forward would not restore one, so both close without
  // touching the store.
  if (publisher_->isPublishSucc() || publisher_->publication().fromType == TopicPublication::kForwardMode) {
    view->closeComposerAfter(0);
    return;
  }
  saveTopicInfoCacheInSqlite();
}

void TopicComposerDrafts::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The cancel button falls through and leaves the composer open with the edit intact.
  if (buttonIndex == alert.firstOtherButtonIndex()) cancelAndClose();
  alert_.reset();
}

void TopicComposerDrafts::cancelAndClose() {
  if (auto host = delegate_.lock()) host->didCancelReply();
  if (auto view = view_.lock()) view->closeComposerAfter(0);
}

void TopicComposerDrafts::saveTopicInfoCacheInSqlite() {
  auto view = view_.lock();
  if (!view) return;
  const std::string title = Strings::trimWhitespaceAndNewlines(view->composerTitle());
  const std::string content = Strings::trimWhitespaceAndNewlines(view->composerContent());
  auto host = delegate_.lock();
  // The host receives one text to show for the draft: the title, or the content when the title is
  // blank.
  if (host) host->didSaveInfoCacheInNewTopicReplyView(title.empty() ? content : title);
  // The worker gets copies of the publication and pictures, because the publisher's own may change
  // while the draft is being written.
  const TopicPublication publication = publisher_->publication();
  const std::vector<std::string> assets = publisher_->arrSelectedAssetURL;
  std::weak_ptr<TopicComposerView> weakView = view_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [host, publication, style = publisher_->style(), title, content, assets] {
        // The host is offered the draft first; the group store is used when there is no host or it
        // answers false.
        if (!host || !host->didSaveReplyCache(content, assets))
          TopicDrafts::saveDraft(publication, style, title, content, assets);
      },
      [weakView] {
        // Closing waits for this reply, so the draft has been handled before the composer goes
        // away. The view is held weakly, as it may vanish sooner.
        if (auto v = weakView.lock()) v->closeComposerAfter(0);
      });
}
