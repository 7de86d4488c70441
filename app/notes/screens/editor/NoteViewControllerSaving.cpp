// The note editor's saving, publishing, leaving, deleting and forwarding.
#include <cmath>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/notes/data/NoteSaving.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

// The invalidated timer stays in timer_. On the publishing path this runs twice, first from
// saveWithSync() and then from pop().
void NoteViewController::stopTimer() {
  if (timer_) timer_->invalidate();
}

// Rebuilds the note from the blocks on screen and lets NoteSaving::save() compare it with the
// original and choose what happens next. The last argument is true just for a notebook that is
// found and has open of 1 or more; without a notebook it is false. Does nothing while there is no
// note.
void NoteViewController::saveWithSync(bool sync) {
  if (!noteInfo_) return;
  const auto found = notebook();
  const auto edited = NoteTool::noteInfoWithNoteDataSource(dataSource_);
  switch (NoteSaving::save(*noteInfo_, *originalNote_, *edited, quoteInfo_, sync, found && found->open >= 1)) {
    case NoteSaving::Next::Stay:
      return;
    case NoteSaving::Next::Leave:
      pop();
      return;
    case NoteSaving::Next::Publish: {
      // A shared notebook's note waits for the publication.
      showHudInView(*this, *view(), kPublishing);
      // The upload can outlast the editor, so its callback holds the editor weakly and does
      // nothing once it is gone. The timer stops first, so no autosave fires while the upload is
      // under way.
      const auto weak = std::weak_ptr<NoteViewController>(self());
      stopTimer();
      NoteSyncManage::sharedManage().async_uploadNote(noteInfo_->noteCid, [weak](const std::string& message, bool) {
        auto editor = weak.lock();
        if (!editor) return;
        hideHud(*editor);
        showHint(*editor, message);
        editor->pop();
      });
      return;
    }
    case NoteSaving::Next::UploadAndLeave:
      NoteSyncManage::sharedManage().async_uploadNote(noteInfo_->noteCid);
      pop();
      return;
  }
}

// left_ lets the editor leave once, for instance when the upload's callback comes after the editor
// was already left. It is set before the notification is posted, so an observer that leads back
// here returns at once.
void NoteViewController::pop() {
  if (left_) return;
  left_ = true;
  stopTimer();
  NSNotificationCenter::defaultCenter().postNotificationName(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END);
  NoteScreenChrome::pop(*this);
}

// Ignored once the editor has left or while an alert waits for its answer, so a second press can't
// stack another question or save.
void NoteViewController::backBtnPressed() {
  if (left_ || pendingKind_ != PendingAlert::None) return;
  NoteSqlite store;
  store.selectNoteInfoList(fileCid_);
  const auto found = notebook();
  const auto edited = NoteTool::noteInfoWithNoteDataSource(dataSource_);
  // The question shows just when the store holds no note for this notebook, the notebook has both
  // a gid and a name, and there is something to keep. This branch returns without saving;
  // clickedButtonAtIndex() receives the answer.
  if (store.noteArray().empty() && found && !found->gid.empty() && !found->fileName.empty() &&
      !NoteSaving::isEmpty(*edited, quoteInfo_)) {
    showAlert(PendingAlert::FirstNote, stringWithFormat(kFirstNoteFormat, found->fileName.c_str()), {},
              std::string(kFirstNoteButton));
    return;
  }
  resignAllFirstResponder();
  // Builds the note afresh from dataSource_, so a change made while the responders resign is still
  // included; the copy built above serves the question alone.
  saveWithSync(true);
}

void NoteViewController::deleteItemAction() {
  showAlert(PendingAlert::DeleteNote, kDeleteNoteQuestion, {"确定"}, std::string("取消"));
}

void NoteViewController::transmitBtnAction() {
  NoteSqlite store;
  store.selectnoteInfo(cid_);
  // Forwarding starts from the stored note, not from the blocks on screen. A blank note stands in
  // when the store has none, since front() on an empty list is undefined.
  auto stored = store.noteArray().empty() ? std::make_shared<NoteInfo>() : store.noteArray().front();
  stored->createrId = BaseUserConfigInfo::getUserUID();
  stored->createrName = BaseUserConfigInfo::getUserRealName();
  const auto found = notebook();
  const std::string bookName = !found ? kRootName : found->fileName;
  const NoteTool::TransmitSource source = NoteTool::transmitSourceDictWithNoteInfo(*stored, bookName);
  TransmitCenterRequest request;
  request.item = {{"attachment", source.attachment},
                  {"note", {{"noteCid", stored->noteCid}, {"fileCid", stored->fileCid}}}};
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  if (source.edit) request.item["edit"] = *source.edit;
  customPushViewController(ScreenMakers::make(request), true);
}
