// The note page's own actions and the screens it opens: forwarding the note,
// editing it in place of the page, deleting it after a question, the readers and
// praisers, the people, links and forwarded items shown in the note and replies.
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/NoteTool.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/page/NoteReplyViewController.h"
#include "app/notes/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

// Builds the forwarding request from the loaded note, or from the notes database when the page has
// none. noteInfor itself stays null in that case; the record read here serves this request alone.
void NoteReplyViewController::transmitBtnAction() {
  std::shared_ptr<NoteInfo> note = noteInfor;
  if (!note) {
    NoteSqlite store;
    store.selectnoteInfo(noteCid);
    // With no stored record an empty one is used, so the code below need not check for null.
    // Either way the signed-in user is then entered as the creator.
    note = store.noteArray().empty() ? std::make_shared<NoteInfo>() : store.noteArray().front();
    note->createrId = BaseUserConfigInfo::getUserUID();
    note->createrName = BaseUserConfigInfo::getUserRealName();
  }
  const NoteTool::TransmitSource source = NoteTool::transmitSourceDictWithNoteInfo(*note, noteBookName);
  Json request{{"attachment", source.attachment},
               {"note", {{"noteCid", note->noteCid}, {"fileCid", note->fileCid}}},
               {"userUID", BaseUserConfigInfo::getUserUID()},
               {"userFID", BaseUserConfigInfo::getppFidString()}};
  // The "edit" key is added when the source supplies one and is otherwise left out, not sent as
  // null.
  if (source.edit) request["edit"] = *source.edit;
  customPushViewController(ScreenMakers::make(kTransmitScreen, request), true);
}

// Replaces the page in the navigation stack: [list, page] becomes [list, editor], so going back
// from the editor leads to the list and not to a page with the old text. This counts on the page
// being the top screen, since the last entry is the one removed.
void NoteReplyViewController::editBtnDidSelected() {
  const std::string cid = noteInfor ? noteInfor->noteCid : noteCid;
  auto editor = ScreenMakers::make(kNoteEditor, Json{{"noteType", 0}, {"noteCid", cid}, {"enterEdited", true}});
  UINavigationController* nav = navigationController();
  // Checked before the stack is touched, so a failed editor or a page outside a navigation
  // controller leaves everything as it was.
  if (!editor || !nav) return;
  editor->setHidesBottomBarWhenPushed(true);
  // The editor takes the page's place.
  auto screens = nav->viewControllers();
  if (!screens.empty()) screens.pop_back();
  screens.push_back(editor);
  nav->setViewControllers(screens, true);
}

// Asks first and deletes in the answer. The cid is copied into the answer, so the note deleted is
// the one the question was asked about, even if the page's fields have changed since.
void NoteReplyViewController::didDeleteNoteWithNoteCid(const std::string& cid) {
  std::weak_ptr<NoteReplyViewController> weak = self();
  // The page holds the answer object, and a strong pointer back to the page would let the two keep
  // each other alive; hence the weak one, which also covers an answer given after the page is
  // gone.
  deleteNoteAnswer_ = std::make_shared<AlertAnswer>([weak, cid](long index) {
    auto page = weak.lock();
    // The cancel button has index 0 and the delete button, the first of the others, index 1.
    if (!page || index != 1) return;
    // The deletion is left to the callback set by the page's opener. Without one the page still
    // closes.
    if (page->deleteItem) page->deleteItem(cid);
    page->toGoBack();
  });
  deleteNoteAlert_ = UIAlertView::create("", kDeleteNoteQuestion, deleteNoteAnswer_, std::string(kCancelTitle),
                                         {kDeleteTitle});
  deleteNoteAlert_->setTag(kDeleteNoteAlertTag);
  deleteNoteAlert_->show();
}

// Opens the same screen as the praisers; the flag toShowNoteReadMemberList and the readers' title
// tell it which list is wanted.
void NoteReplyViewController::didSelectedReadCountWithNoteCid(const std::string& cid, const std::string& creater) {
  customPushViewController(ScreenMakers::make(kPraiseListScreen, Json{{"toShowNoteReadMemberList", true},
                                                                     {"noteCid", cid},
                                                                     {"createrId", creater},
                                                                     {"toolbarTitle", kReadersTitle}}),
                           true);
}

void NoteReplyViewController::praiseViewTapActionWithIndex(int64_t) {
  if (!noteInfor) return;
  // The cid is preferred and the noteId stands in when it is empty. The tapped index is not used,
  // so a tap anywhere in the row opens the whole list.
  const std::string relation = !noteInfor->noteCid.empty() ? noteInfor->noteCid : noteInfor->noteId;
  customPushViewController(
      ScreenMakers::make(kPraiseListScreen, Json{{"relationId", relation}, {"praiseCount", noteInfor->praiseCount}}),
      true);
}

void NoteReplyViewController::toShowUserDetailInfoWithUid(const std::string& person, const std::string& name,
                                                          const std::string& pic) {
  // Whether the person is the signed-in user is decided here by comparing uids, so callers can
  // pass any person, themselves included. The edit and quit buttons are hidden in both cases.
  customPushViewController(ScreenMakers::make(kPersonScreen, Json{{"isSelfInfo", person == BaseUserConfigInfo::getUserUID()},
                                                                  {"editBtnHidden", true},
                                                                  {"quiteBtnHidden", true},
                                                                  {"userUUID", person},
                                                                  {"userName", name},
                                                                  {"userHeadUrl", pic}}),
                           true);
}

void NoteReplyViewController::headImgTapActionWithIndex(int64_t index) {
  // Index 0 is the one picture answered here. The name and the picture come from the loaded note,
  // so before it has arrived a tap does nothing.
  if (index != 0 || !noteInfor) return;
  toShowUserDetailInfoWithUid(uid, noteInfor->createrName, noteInfor->createrPic);
}

// Web pages and forwarded items are turned into a route and opened by TransmitRoutes, so this page
// does not choose their screens itself.
void NoteReplyViewController::toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title,
                                                          bool hideTabbarFlag) {
  TransmitRoutes::open(TransmitRoutes::webRoute(url, title, hideTabbarFlag), navigationController());
}

void NoteReplyViewController::didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  // Links in the note and in the replies open alike: no title is known here, so an empty one is
  // passed, and the tab bar is hidden.
  toggleWebBrowserWithLinkUrl(url, "", true);
}

void NoteReplyViewController::didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  toggleWebBrowserWithLinkUrl(url, "", true);
}

void NoteReplyViewController::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  // The quote and its type are handed on unread. This one opens the forwarded content, the next
  // method its source, and they differ just in the route they build.
  TransmitRoutes::open(TransmitRoutes::contentRoute(quote, type), navigationController());
}

void NoteReplyViewController::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), navigationController());
}
