/*
 * Turns taps on the note page into new screens, reading the note and the opening values from the
 * host at the moment of each tap. Most actions fill a request, have ScreenMakers build the screen
 * and push it through customPushViewController; links and forwarded items go through
 * TransmitRoutes instead. Editing swaps the top of the stack, and deleting only asks the question,
 * leaving the deletion to the host's callback. The host's `note` and `opening` are called
 * unchecked, so both must be set.
 */
#include "app/notes/screens/page/NotePageOpenings.h"

#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/NoteTool.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

// Null once the page is gone or while it is in no navigation stack. The page is held weakly, so
// this object doesn't keep it alive.
UINavigationController* NotePageOpenings::navigator() const {
  auto page = host_.screen.lock();
  return page ? page->navigationController() : nullptr;
}

// A null screen is dropped here, so callers can hand over what ScreenMakers::make returns without
// testing it. The bottom bar flag has to be set before the push, since the navigation controller
// reads it while pushing.
void NotePageOpenings::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigator()) nav->pushViewController(screen, animated);
}

void NotePageOpenings::transmitBtnAction() {
  std::shared_ptr<NoteInfo> note = host_.note();
  const Opening opened = host_.opening();
  // Without a loaded note, the stored one with the opening's noteCid stands in, or a blank
  // NoteInfo if the store has none. Either way the current user is written in as its creator.
  if (!note) {
    NoteSqlite store;
    store.selectnoteInfo(opened.noteCid);
    note = store.noteArray().empty() ? std::make_shared<NoteInfo>() : store.noteArray().front();
    note->createrId = BaseUserConfigInfo::getUserUID();
    note->createrName = BaseUserConfigInfo::getUserRealName();
  }
  const NoteTool::TransmitSource source = NoteTool::transmitSourceDictWithNoteInfo(*note, opened.noteBookName);
  TransmitCenterRequest request;
  request.item = {{"attachment", source.attachment}, {"note", {{"noteCid", note->noteCid}, {"fileCid", note->fileCid}}}};
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  // The "edit" key is added only when the source carries a value, so its absence is kept distinct
  // from an empty one.
  if (source.edit) request.item["edit"] = *source.edit;
  customPushViewController(ScreenMakers::make(request), true);
}

void NotePageOpenings::editBtnDidSelected() {
  const std::shared_ptr<NoteInfo> note = host_.note();
  const std::string cid = note ? note->noteCid : host_.opening().noteCid;
  auto editor = ScreenMakers::make(NoteEditorRequest{.noteType = 0, .noteCid = cid, .enterEdited = true});
  UINavigationController* nav = navigator();
  // Checked before the stack is touched: with no editor or no navigator the page stays as it is.
  if (!editor || !nav) return;
  editor->setHidesBottomBarWhenPushed(true);
  // The editor takes the page's place.
  auto screens = nav->viewControllers();
  // Works on a copy of the stack and takes the page to be its last entry: [list, page] becomes
  // [list, editor], so going back from the editor leads to the list.
  if (!screens.empty()) screens.pop_back();
  screens.push_back(editor);
  nav->setViewControllers(screens, true);
}

void NotePageOpenings::didDeleteNoteWithNoteCid(const std::string& cid) {
  // The answer is stored in a member of this object, so a strong capture would make a cycle and
  // neither would be freed. The weak pointer is filled only if a shared_ptr owns this object;
  // otherwise the answer does nothing. `cid` is captured by copy because the reply comes after
  // this call has returned.
  const std::weak_ptr<NotePageOpenings> weak = weak_from_this();
  deleteNoteAnswer_ = std::make_shared<AlertAnswer>([weak, cid](long index) {
    auto openings = weak.lock();
    // Index 0 is the cancel button and 1 the first of the other titles, here "删除".
    if (openings && index == 1 && openings->host_.deleted) openings->host_.deleted(cid);
  });
  deleteNoteAlert_ = UIAlertView::create("", kDeleteNoteQuestion, deleteNoteAnswer_, std::string(kCancelTitle),
                                         {kDeleteTitle});
  deleteNoteAlert_->setTag(kDeleteNoteAlertTag);
  deleteNoteAlert_->show();
}

void NotePageOpenings::didSelectedReadCountWithNoteCid(const std::string& cid, const std::string& creater) {
  customPushViewController(ScreenMakers::make(NotePraiseListRequest{.toShowNoteReadMemberList = true, .noteCid = cid, .createrId = creater, .toolbarTitle = kReadersTitle}),
                           true);
}

void NotePageOpenings::praiseViewTapActionWithIndex(int64_t) {
  const std::shared_ptr<NoteInfo> note = host_.note();
  if (!note) return;
  // The noteCid identifies the note to the praisers' screen; noteId is used only when noteCid is
  // empty.
  const std::string relation = !note->noteCid.empty() ? note->noteCid : note->noteId;
  customPushViewController(
      ScreenMakers::make(NotePraiseListRequest{.relationId = relation, .praiseCount = note->praiseCount}),
      true);
}

void NotePageOpenings::toShowUserDetailInfoWithUid(const std::string& person, const std::string& name,
                                                          const std::string& pic) {
  UserInforRequest request = UserInforRequest::person(person, "", pic, name);
  // Comparing with the signed-in user's UID marks whether the person shown is the user.
  request.isSelfInfo = person == BaseUserConfigInfo::getUserUID();
  customPushViewController(ScreenMakers::make(request), true);
}

void NotePageOpenings::headImgTapActionWithIndex(int64_t index) {
  const std::shared_ptr<NoteInfo> note = host_.note();
  // Index 0 stands for the note's own row; other indexes are ignored. The uid comes from the
  // opening values, the name and picture from the loaded note.
  if (index != 0 || !note) return;
  toShowUserDetailInfoWithUid(host_.opening().uid, note->createrName, note->createrPic);
}

void NotePageOpenings::toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title,
                                                          bool hideTabbarFlag) {
  TransmitRoutes::open(TransmitRoutes::webRoute(url, title, hideTabbarFlag), navigator());
}

void NotePageOpenings::didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  toggleWebBrowserWithLinkUrl(url, "", true);
}

void NotePageOpenings::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::contentRoute(quote, type), navigator());
}

void NotePageOpenings::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), navigator());
}

// `index` picks the picture the preview starts on, so it must count within `images`.
void NotePageOpenings::topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                            bool) {
  customPushViewController(ScreenMakers::make(ImagePreviewRequest{.arrPreviewImg = images, .curIndex = index}), true);
}
