// The note page's reply input: the composer opened over the page for a new reply or
// an edit, the inline input (ReplyInputPanel, shared with the notice page) laid
// over the page above the keyboard, and the unsent reply kept per note.
#include "app/group/composer/NewTopicReplyView.h"
#include "app/group/records/ReplyInfo.h"
#include "app/notes/NoteTool.h"
#include "app/notes/page/NoteReplyViewController.h"
#include "platform/core/Strings.h"
#include "platform/ui/UITableView.h"

namespace {

// Saving and reading the unsent reply must use the same type, or a saved text would not be found
// again.
constexpr int64_t kNoteReplyCacheType = 0;
// These two styles decide what toggleTopicReplyView fills in, and didSubmitReply tells an edit
// from a new reply by the second.
constexpr int64_t kNoteComposerNewReply = 5;
constexpr int64_t kNoteComposerEditReply = 6;

}  // namespace

// --- The composer ---

NoteReplyViewController::ReplyTargetCopy NoteReplyViewController::composerTarget() const {
  // Returns the whole target as a copy taken under the lock, so its note, reply, level and edit
  // flag belong to the same opening of the composer.
  std::lock_guard<std::mutex> hold(composerTargetLock_);
  return composerTarget_;
}

void NoteReplyViewController::publicationBtnAction() {
  // The reply bar's two ways into the composer differ just in the last argument, which makes it
  // open for text or for pictures. The page's general placeholder serves when no person is being
  // answered by name or no other text was set.
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder_.empty() ? kPagePlaceholder : replyPlaceholder_, false);
}

void NoteReplyViewController::didTriggerAddImageEventInReplyBar() {
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder_.empty() ? kPagePlaceholder : replyPlaceholder_, true);
}

void NoteReplyViewController::toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder,
                                                                          bool isImageInputType) {
  toggleTopicReplyView(kNoteComposerNewReply, "", "", placeholder, Json::array(), isImageInputType);
}

// The content and pictures come in as arguments, but the reply being edited does not: replyID and
// isEditReplyMode must be set before the call, since the opening below copies them.
void NoteReplyViewController::toggleEditReplyViewWithContent(const std::string& content, const std::string&,
                                                             const Json& images, bool isImageInputType) {
  toggleTopicReplyView(kNoteComposerEditReply, "", content, "", images, isImageInputType);
}

void NoteReplyViewController::toggleTopicReplyView(int64_t style, const std::string& title, const std::string& content,
                                                   const std::string& placeholder, const Json& images,
                                                   bool isImageInputType) {
  // While the reply bar is missing or disabled nothing opens, and the target of the last composer
  // stays unchanged.
  if (!frame_.replyBar || !frame_.replyBar->enabled()) return;
  {
    // The composer saves its cache on a worker: it reads this copy, never the
    // fields the page goes on changing.
    std::lock_guard<std::mutex> hold(composerTargetLock_);
    // Written before the composer is created, because the composer's cache calls read it. The
    // cache belongs to the noteCid, or to the noteId when the cid is empty; setReplyCache picks
    // its key by the same rule.
    composerTarget_ = {noteCid.empty() ? noteId : noteCid, replyID, replyLevel, isEditReplyMode};
  }
  auto composer = NewTopicReplyView::initWithParentViewController(self());
  TopicPublication& p = composer->publication();
  p.replyId = replyID;
  p.replyLevel = replyLevel;
  // Anything but an array becomes an empty one, so the composer can count on a list.
  p.arrImgData = images.is_array() ? images : Json::array();
  p.topicStyle = style;
  if (style == 2 || style == 4) p.textTitle = title;
  // An edit brings its text along, while a new reply has none set here and gets the placeholder
  // below instead.
  if (style == 2 || style == 4 || style == kNoteComposerEditReply) p.textContent = content;
  composer->setIsImageInputModel(isImageInputType);
  if (style == kNoteComposerNewReply) composer->setTextContentPlaceholder(placeholder);
  composer->setDelegate(std::static_pointer_cast<NewTopicReplyViewDelegate>(self()));
  composer_ = composer;
  composer->show();
}

// Sends the composer's text without outer blanks and line breaks, as an edit or a new reply
// according to the style. It returns true once the request is handed on; the result of the sending
// is not known at that point.
bool NoteReplyViewController::didSubmitReply(const std::string& content, const std::vector<std::vector<uint8_t>>& images,
                                             const std::optional<std::vector<std::string>>& oldImages, int64_t style) {
  const std::string text = Strings::trimWhitespaceAndNewlines(content);
  if (style == kNoteComposerEditReply) {
    // Without a kept list the pictures stay as they were.
    std::vector<std::string> kept;
    // No list and an empty list mean different things: without one the pictures of the edited
    // reply are collected again from its record, while an empty one keeps none of them.
    if (oldImages) kept = *oldImages;
    else if (curEditReplyInfo && curEditReplyInfo->arrReplyImageList && curEditReplyInfo->arrReplyImageList->is_array())
      for (const Json& item : *curEditReplyInfo->arrReplyImageList)
        kept.push_back(item.is_object() && item.contains("imgUrl") && item["imgUrl"].is_string()
                           ? item["imgUrl"].get<std::string>()
                           : std::string());
    submitUpdateReplyWords(text, replyID, images, kept);
  } else {
    submitReplyWords(text, replyID, images);
  }
  return true;
}

// Shows the unsent text in the reply bar as a reminder. An empty text also drops the reply being
// answered, so the next one goes to the note. The bar must exist by now, as it is used unchecked.
void NoteReplyViewController::didSaveInfoCacheInNewTopicReplyView(const std::string& text) {
  if (text.empty()) replyID.clear();
  frame_.replyBar->setPlaceholder(text);
}

bool NoteReplyViewController::didSaveReplyCache(const std::string& text, const std::vector<std::string>& images) {
  // Runs on the composer's worker, so it works from the copied target and does not read replyID or
  // replyLevel.
  const ReplyTargetCopy target = composerTarget();
  // An edit is not cached: it shares the note's key and would overwrite an unsent new reply.
  if (target.editing) return true;
  // Only pictures: no text is kept and the reply goes to the note again.
  const std::string replyTo = text.empty() ? std::string() : target.replyId;
  NoteTool::saveReplyCacheWithID(target.cacheId, kNoteReplyCacheType, text, images, replyTo,
                                 text.empty() ? 0 : target.replyLevel);
  return true;
}

bool NoteReplyViewController::replyCacheInReplyView(const ReplyCacheCompletion& completion) {
  // Reads under the key of the open composer, the one didSaveReplyCache writes to. With nothing
  // stored, the completion still runs, with an empty text and no pictures.
  const ReplyTargetCopy target = composerTarget();
  std::string text;
  std::vector<std::string> images;
  NoteTool::getReplyCacheWithID(
      target.cacheId, kNoteReplyCacheType,
      [&](std::optional<std::string> cachedText, std::optional<std::vector<std::string>> cachedImages) {
        if (cachedText) text = *cachedText;
        if (cachedImages) images = *cachedImages;
      },
      [](std::optional<std::string>, int64_t) {});
  completion(text, images);
  return true;
}

void NoteReplyViewController::didCancelReply() {
  // With no id and level 0 the next reply is addressed to the note itself.
  replyID.clear();
  replyLevel = 0;
}

// Brings the unsent reply back to the page: first whom it answers, then its text in the bar. The
// pictures stay in the cache until the composer asks for them.
void NoteReplyViewController::setReplyCache() {
  const std::string cacheId = noteCid.empty() ? noteId : noteCid;
  std::optional<std::string> text;
  std::optional<std::string> cachedId;
  int64_t cachedLevel = 0;
  NoteTool::getReplyCacheWithID(
      cacheId, kNoteReplyCacheType,
      [&](std::optional<std::string> cachedText, std::optional<std::vector<std::string>>) { text = cachedText; },
      [&](std::optional<std::string> id, int64_t level) {
        cachedId = id;
        cachedLevel = level;
      });
  // Id and level are restored together and just when an id was stored; a cached reply to the note
  // leaves both fields as they are.
  if (cachedId && !cachedId->empty()) {
    replyID = *cachedId;
    replyLevel = cachedLevel;
  }
  if (text && !text->empty()) didSaveInfoCacheInNewTopicReplyView(*text);
}

// --- The inline input ---

void NoteReplyViewController::createReplyComponent() {
  replyInput_ = ReplyInputPanel::create(std::static_pointer_cast<ReplyInputPanelHost>(self()), *view(), kPagePlaceholder);
}

ReplyInputTarget NoteReplyViewController::replyInputTarget() const {
  // Put together afresh on each request, so the panel gets the page's present target and not the
  // one from its creation.
  return ReplyInputTarget{replyID, replyLevel, isEditReplyMode, curEditReplyInfo};
}

void NoteReplyViewController::replyInputDidSubmit(const std::string& text, const std::string& replyId,
                                                  const std::vector<std::vector<uint8_t>>& images) {
  // The success flag is reset before sending, so a success left from an earlier reply is not taken
  // for this one.
  isPublisSucc = false;
  submitReplyWords(text, replyId, images);
}

void NoteReplyViewController::replyInputDidSubmitEdit(const std::string& text, const std::string& replyId,
                                                      const std::vector<std::vector<uint8_t>>& images,
                                                      const std::vector<std::string>& keptImages) {
  isPublisSucc = false;
  submitUpdateReplyWords(text, replyId, images, keptImages);
}

void NoteReplyViewController::replyInputDidDismiss() {
  // An answer to a reply scrolled its row up: the list goes back.
  if (replyLevel != 0 && table_) table_->tableView().setContentOffset(CGPointMake(0, tableViewContentOffsetY), true);
  // Cleared at every dismissal, so that the next reply does not start as an edit.
  isEditReplyMode = false;
}

void NoteReplyViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The panel follows the keyboard just while the page is on screen. The observer is removed in
  // viewWillDisappear, so a keyboard opened on another screen does not move this page's input.
  if (replyInput_) replyInput_->addKeyBoardHeightObserver();
}

void NoteReplyViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (replyInput_) replyInput_->removeKeyBoardHeightObserver();
}
