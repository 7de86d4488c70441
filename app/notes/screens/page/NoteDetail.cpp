/*
 * Decides how a note's page gets its note: it first asks for the floor of the reply to open at
 * when that is still unknown, then loads the note and hands it to the host. If the load fails, the
 * viewer's own stored copy decides between the reload placeholder and an error hint. The
 * placeholder leads back into the same load, or to an upload. `build` must run first, because the
 * failure path and the placeholder's tap use the view it makes.
 */
#include "app/notes/screens/page/NoteDetail.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/NoteReplyFloors.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notices/screens/page/ReplyPageHints.h"
#include "app/widgets/LoadView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

void NoteDetail::build(UIView& root, double top) {
  const CGRect area = root.bounds();
  // Kept as a plain pointer, so the root view must outlive any reply that may bring the
  // placeholder forward.
  root_ = &root;
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, top, area.size.width, area.size.height - top));
  refreshView_->createContent();
  refreshView_->setBackgroundColor(UIColor::whiteColor());
  refreshView_->noticeLabel().setText(kReloadText);
  refreshView_->setHidden(true);
  // The handlers hold this object weakly: it owns the placeholder, which holds them, and strong
  // pointers would keep both alive for good.
  const std::weak_ptr<NoteDetail> weak = weak_from_this();
  refreshView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto part = weak.lock()) part->reloadPlaceholderTapped();
  }, UIControlEventTouchUpInside);
  auto localEdit = UIButton::buttonWithType(UIButtonTypeCustom);
  // Centred in the placeholder's own coordinates: in one 320 wide and 400 high the button starts
  // at (110, 185).
  localEdit->setFrame(CGRectMake((area.size.width - 100) / 2, (refreshView_->frame().size.height - 30) / 2, 100, 30));
  localEdit->setTitle(std::string(kLocalEditTitle), UIControlStateNormal);
  localEdit->setTitleColor(UIColor::colorWithRGB255(179, 179, 179), UIControlStateNormal);
  localEdit->titleLabel()->setFont(getDefaultFontWithSize(16));
  localEdit->addTarget([weak](UIControl&, UIEvent*) {
    if (auto part = weak.lock(); part && part->host_.editLocally) part->host_.editLocally();
  }, UIControlEventTouchUpInside);
  refreshView_->addSubview(localEdit);
  root.addSubview(refreshView_);
}

void NoteDetail::getTopicAndOtherInfo() {
  const Opening opened = host_.opening();
  // Three ways to open: a reply with an unknown floor asks for it first, a reply with a known
  // floor loads straight away, and no reply at all loads at the first page.
  if (!opened.orderReplyId.empty() && host_.orderReplyFloor() == kAskFloor) {
    getReplyFloorFromServer();
    return;
  }
  if (opened.orderReplyId.empty()) host_.firstPage();
  getTopicDetailInfor();
}

void NoteDetail::getReplyFloorFromServer() {
  host_.indicator(true);
  const std::weak_ptr<NoteDetail> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const Opening opened = host_.opening();
  const std::string cid = opened.noteCid, target = opened.orderReplyId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, cid, target] { return NoteApi::getNoteLastReplyFloorWithUID(viewer, cid, target); },
      [weak](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        part->host_.indicator(false);
        // A reference to the host's own string, so the assignment below replaces the "-100" and a
        // later getTopicAndOtherInfo goes straight to loading.
        std::string& floor = part->host_.orderReplyFloor();
        const bool taken = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        if (taken) {
          const Json data = answer->value("data", Json::object());
          // `record` points into `data`, so `data` has to stay a named local for as long as it is
          // read.
          const Json* record = data.is_object() ? DictionaryValues::member(data, "record") : nullptr;
          // A position that is no number keeps the page at its first page.
          floor = record ? JsonValues::text(*record).value_or("") : "";
          if (NoteReplyFloors::orderReplyPageNum(floor) <= 1) part->host_.firstPage();
          part->getTopicDetailInfor();
          return;
        }
        // On this path the floor keeps its value and the note is not requested; the user sees the
        // service's "msg", else its "errorMsg", else the fixed text.
        if (NoteReplyFloors::orderReplyPageNum(floor) < 1) part->host_.firstPage();
        std::string text = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (text.empty() && answer && answer->is_object()) text = DictionaryValues::text(*answer, "errorMsg");
        part->host_.hints().displayHintAtBottom(text.empty() ? kFloorFailedText : text);
      });
}

void NoteDetail::getTopicDetailInfor() {
  host_.hints().showHint(kLoadingText);
  const std::weak_ptr<NoteDetail> weak = weak_from_this();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const Opening opened = host_.opening();
  const std::string id = opened.noteId, cid = opened.noteCid;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, cid] { return NoteApi::getOpenNote(viewer, id, cid, 0); },
      [weak, viewer](auto answer) {
        auto part = weak.lock();
        if (!part) return;
        // A missing answer and an answer without a note are treated alike. The hint is taken down
        // here on failure only; with a note, the host's `loaded` takes over.
        if (!answer || !answer->noteInfo) {
          part->host_.hints().dismissHint();
          const Opening opened = part->host_.opening();
          NoteSqlite store;
          // The placeholder needs both conditions: the note belongs to the account that made the
          // request, and its copy is in the local store. Otherwise the service's error text is
          // shown, if there is one.
          if (opened.uid == viewer && store.selectnoteInfo(opened.noteCid) && !store.noteArray().empty()) {
            part->refreshView_->setHidden(false);
            // Views added to the root after `build` would otherwise cover the placeholder.
            if (part->root_) part->root_->bringSubviewToFront(part->refreshView_.get());
          } else if (answer && !answer->errorMsg.empty()) {
            part->host_.hints().displayHintAtBottom(answer->errorMsg);
          }
          return;
        }
        part->host_.loaded(answer->noteInfo);
      });
}

void NoteDetail::reloadPlaceholderTapped() {
  // Hidden before the retry; if the load fails again, its reply handler brings the placeholder
  // back.
  refreshView_->setHidden(true);
  const std::string cid = host_.opening().noteCid;
  NoteSqlite store;
  // The order of the tests matters: front() is valid only once the array is known to hold
  // something. State 1 starts the upload and returns without loading the page.
  if (store.selectnoteInfo(cid) && !store.noteArray().empty() && store.noteArray().front()->state == 1) {
    NoteSyncManage::sharedManage().async_uploadNote(cid);
    return;
  }
  getTopicDetailInfor();
}
