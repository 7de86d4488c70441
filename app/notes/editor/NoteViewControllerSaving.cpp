// The note editor's saving, publishing, leaving, deleting and forwarding, and the
// reading of picked and taken pictures.
#include <cmath>
#include <future>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/NoteSaving.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/NoteSyncManage.h"
#include "app/notes/editor/NoteViewController.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteImageInfo.h"
#include "app/notes/records/NoteInfo.h"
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

namespace {

DispatchQueue& noteSavingAssetQueue() {
  // One serial queue serves all editors, so batches of picked pictures are read one after another.
  // Being static, it outlives the editor that started the work.
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial(NoteViewController::kAssetQueueLabel);
  return *queue;
}

// The picture registered in the notes database and kept in the image cache under
// its id; nothing when the database gives no record.
std::shared_ptr<NoteImageInfo> noteSavingRegister(const std::string& address, const UIImagePtr& picture) {
  // The picture must not be null, as its size is read at once. The image can be cached only after
  // the insert, because the database's record supplies the id used as the cache key.
  NoteImageInfo made;
  made.asserturlStr = address;
  made.width = picture->size().width;
  made.height = picture->size().height;
  auto stored = NoteSqlite().insertNoteImageInfo(made);
  if (!stored || stored->imageId.empty()) return nullptr;
  stored->asserturlStr = address;
  stored->width = made.width;
  stored->height = made.height;
  ImageCache::sharedImageCache().storeImage(picture, stored->imageId);
  return stored;
}

}  // namespace

void NoteViewController::stopTimer() {
  // The timer is invalidated but timer_ keeps its value, so this runs again when pop() follows a
  // publication.
  if (timer_) timer_->invalidate();
}

// Hands the loaded note, the original and the editor's present content to NoteSaving::save, then
// carries out the step it returns: stay, leave, publish and wait, or upload in the background and
// leave. Does nothing while no note is loaded.
void NoteViewController::saveWithSync(bool sync) {
  if (!noteInfo_) return;
  const auto found = notebook();
  const auto edited = NoteTool::noteInfoWithNoteDataSource(dataSource_);
  // The last argument tells whether the notebook is shared: open 1, 2 or 3 gives true, while a
  // private notebook (0) or a note without a notebook gives false.
  switch (NoteSaving::save(*noteInfo_, *originalNote_, *edited, quoteInfo_, sync, found && found->open >= 1)) {
    case NoteSaving::Next::Stay:
      return;
    case NoteSaving::Next::Leave:
      pop();
      return;
    case NoteSaving::Next::Publish: {
      // A shared notebook's note waits for the publication.
      showHudInView(*this, *view(), kPublishing);
      const auto weak = std::weak_ptr<NoteViewController>(self());
      stopTimer();
      // The editor stays open until the upload answers, and is held weakly so that the upload does
      // not keep it alive. The result flag is unnamed because the message is shown and the editor
      // left either way.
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
      // No completion is passed: the screen closes at once and the upload goes on without it.
      NoteSyncManage::sharedManage().async_uploadNote(noteInfo_->noteCid);
      pop();
      return;
  }
}

void NoteViewController::pop() {
  if (left_) return;
  // Set before the notification is posted, so an observer that leads back here returns at once and
  // the screen is popped a single time. The same guard covers an upload's answer that arrives
  // after the user has already left.
  left_ = true;
  stopTimer();
  NSNotificationCenter::defaultCenter().postNotificationName(NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END);
  NoteScreenChrome::pop(*this);
}

void NoteViewController::backBtnPressed() {
  // A further press is ignored once the editor has been left or while one of its alerts waits for
  // an answer.
  if (left_ || pendingKind_ != PendingAlert::None) return;
  NoteSqlite store;
  store.selectNoteInfoList(fileCid_);
  const auto found = notebook();
  const auto edited = NoteTool::noteInfoWithNoteDataSource(dataSource_);
  // The alert appears only for the first note of a notebook: none stored under fileCid_, a
  // notebook with both a gid and a name, and something written. This press then saves nothing and
  // the editor stays open.
  if (store.noteArray().empty() && found && !found->gid.empty() && !found->fileName.empty() &&
      !NoteSaving::isEmpty(*edited, quoteInfo_)) {
    showAlert(PendingAlert::FirstNote, stringWithFormat(kFirstNoteFormat, found->fileName.c_str()), {},
              std::string(kFirstNoteButton));
    return;
  }
  // Editing ends before saveWithSync reads dataSource_ afresh; the content taken above served only
  // the emptiness test.
  resignAllFirstResponder();
  saveWithSync(true);
}

void NoteViewController::deleteItemAction() {
  // Only asks the question; nothing is deleted until the alert is answered.
  showAlert(PendingAlert::DeleteNote, kDeleteNoteQuestion, {"确定"}, std::string("取消"));
}

// Forwards the note as stored under cid_, not as it stands in the editor, so unsaved edits are not
// part of it. Without a stored row an empty note is used. The user's own id and name are filled in
// as creator, and a note without a notebook goes under the root's name.
void NoteViewController::transmitBtnAction() {
  NoteSqlite store;
  store.selectnoteInfo(cid_);
  auto stored = store.noteArray().empty() ? std::make_shared<NoteInfo>() : store.noteArray().front();
  stored->createrId = BaseUserConfigInfo::getUserUID();
  stored->createrName = BaseUserConfigInfo::getUserRealName();
  const auto found = notebook();
  const std::string bookName = !found ? kRootName : found->fileName;
  const NoteTool::TransmitSource source = NoteTool::transmitSourceDictWithNoteInfo(*stored, bookName);
  Json request{{"attachment", source.attachment},
               {"note", {{"noteCid", stored->noteCid}, {"fileCid", stored->fileCid}}},
               {"userUID", BaseUserConfigInfo::getUserUID()},
               {"userFID", BaseUserConfigInfo::getppFidString()}};
  if (source.edit) request["edit"] = *source.edit;
  customPushViewController(ScreenMakers::make(kTransmitScreen, request), true);
}

void NoteViewController::insertPickedAssets(const std::vector<AssetPickerEntry>& entries) {
  // Keeps the first kMaximumPictures entries in the order picked; the minimum keeps the end
  // iterator inside a shorter list. The copy belongs to the queued work, which may run after the
  // caller's list is gone.
  std::vector<AssetPickerEntry> picked(entries.begin(),
                                       entries.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(entries.size(), kMaximumPictures)));
  const auto weak = std::weak_ptr<NoteViewController>(self());
  noteSavingAssetQueue().async([weak, picked = std::move(picked)] {
    auto library = std::make_shared<ALAssetsLibrary>();
    std::vector<std::shared_ptr<NoteImageInfo>> records;
    for (const AssetPickerEntry& entry : picked) {
      ALAssetPtr asset = entry.asset;
      std::string address = asset ? asset->assetURL() : entry.url;
      if (!asset) {
        // An entry without a loaded asset can be looked up only by a library address. The test
        // ignores case: one starting "ASSETS-" passes, one starting "file" is skipped.
        if (!Strings::hasPrefix(Strings::lowercase(address), "assets-")) continue;
        // Turns the library's callback into a plain wait, which keeps the pictures in the order
        // picked. The promise is shared because both callbacks need it. One of them must run, just
        // once and not on this queue: a second set_value would throw, and without an answer
        // future.get() would block every later batch.
        auto answer = std::make_shared<std::promise<ALAssetPtr>>();
        auto future = answer->get_future();
        library->assetForURL(
            address, [answer](const ALAssetPtr& found) { answer->set_value(found); },
            [answer](const NSError& error) {
              std::fprintf(stderr, "Error: %s\n", error.localizedDescription.c_str());
              answer->set_value(nullptr);
            });
        asset = future.get();
      }
      // A picture that cannot be found, read or registered is left out and the loop goes on, so
      // one failure does not cost the rest of the batch.
      if (!asset) continue;
      const auto representation = asset->defaultRepresentation();
      UIImagePtr full = representation ? representation->fullResolutionImage() : nullptr;
      if (!full) continue;
      if (auto record = noteSavingRegister(address, full)) records.push_back(record);
    }
    // The records reach the editor in one call on the main queue, and are dropped if it has been
    // closed meanwhile.
    DispatchQueue::main().async([weak, records] {
      if (auto editor = weak.lock()) editor->addImages(records);
    });
  });
}

// Turns the photo upright, writes it to the photo library, registers it under the address the
// library returns and inserts it into the note. Nothing happens, and inserted is not called, when
// photo is null or normalizedImage gives no picture.
void NoteViewController::saveImageToPhotoLibrary(const std::shared_ptr<UIImage>& photo,
                                                 std::function<void()> inserted) {
  if (!photo) return;
  const auto weak = std::weak_ptr<NoteViewController>(self());
  // The library answers on a thread of its own; the records are handed to the main thread from there.
  MainQueueReply::runWithSteps(DispatchQueue::global(), [weak, photo, inserted](auto post) {
    auto upright = NoteTool::normalizedImage(photo);
    if (!upright) return;
    auto library = std::make_shared<ALAssetsLibrary>();
    library->writeImageToSavedPhotosAlbum(
        upright, static_cast<ALAssetOrientation>(upright->imageOrientation()),
        [weak, upright, library, inserted, post](const std::string& assetURL, const std::optional<NSError>&) {
          std::vector<std::shared_ptr<NoteImageInfo>> records;
          // An empty address means the library stored nothing, so the editor receives an empty
          // list.
          if (!assetURL.empty())
            if (auto record = noteSavingRegister(assetURL, upright)) records.push_back(record);
          post([weak, records, inserted] {
            if (auto editor = weak.lock()) editor->addImages(records);
            // Runs even when no record was made or the editor is gone, so it signals the end of
            // the attempt, not its success.
            if (inserted) inserted();
          });
        });
  });
}
