#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/data/ShareNoteItems.h"
#include "app/friendcircle/screens/ShareNoteSearchView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

struct NoteReplyRequest;
class PetalInfo;
class ShareNoteCell;
class UIMyTableView;
class UIViewController;

// What the taps of the shared-note list's rows and of its search view's rows do:
// pages of notes, topics, persons, notebooks and groups, praise, deleting one's own
// note, reader lists, friend requests, petal pop-ups and the links of forwarded
// cards. The rows of both lists talk to it directly; the search's two reports come
// here too (a chosen result opens like a row, the back button closes the search
// through the host). The list screen owns it and is its host.
class ShareNoteRowActions : public ShareNoteSearchViewDelegate,
                            public UIAlertViewDelegate,
                            public std::enable_shared_from_this<ShareNoteRowActions> {
 public:
  struct Host {
    // The screen the pages go over and the petal pop-ups stand on.
    std::weak_ptr<UIViewController> screen;
    // The list's items and table (nothing once the screen is gone).
    std::function<std::vector<ShareNoteItem>*()> items;
    std::function<UIMyTableView*()> table;
    // The search view while it is up.
    std::function<ShareNoteSearchView*()> searchView;
    std::function<void(const std::string&)> showMessage;
    // A praise went through (the screen's opener hears of it).
    std::function<void(const ShareNotePraiseModel&)> praised;
    // What a notebook's list or a note's page opened from a row reports of its
    // praises.
    std::function<void(const ShareNotePraiseModel&)> notebookPraised;
    // The search's back button: the search goes.
    std::function<void()> closeSearch;
  };

  explicit ShareNoteRowActions(Host host) : host_(std::move(host)) {}

  // The blocks of a shared-note row of the list (the notebook line only where it
  // leads somewhere) and of the search view's rows.
  void bindCell(ShareNoteCell& cell, const std::shared_ptr<ShareNoteInfo>& note, bool notebookTaps);
  void bindSearchView(ShareNoteSearchView& view);

  void praiseShareNote(const ShareNoteItem& item, bool praise);
  void deleteNoteAlert();
  void confirmDeleteNoteWithCid(const std::string& cid);
  void addFriendWithUid(const std::string& uid);
  void cellOfTransmitContentWithQuote(const Json& quote, int64_t type);
  void cellOfTransmitSourceWithQuote(const Json& quote, int64_t type);
  void gotoUserInforViewControllerWithUid(const std::string& uid, const std::string& name = "");
  void cellOfOwnerBtnAction(const std::shared_ptr<ShareNoteInfo>& info);
  void cellOfNotebooknameBtnAction(const std::shared_ptr<ShareNoteInfo>& info);
  void cellOfPraiseBtnAction(const std::shared_ptr<ShareNoteInfo>& info);
  void cellOfReplyBtnAction(const std::shared_ptr<ShareNoteInfo>& info);
  void didSelectRowWithInfo(const ShareNoteItem& item);
  void didSelectedReadCountWithTopicId(const std::string& topicId, const std::string& createrId);
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

  bool isPraising() const { return praising_; }
  const std::string& pendingDelete() const { return pendingDelete_; }
  // The tag of the petal pop-up shown last (0: none), which the screen hides and
  // shows again with the tab bar's cover.
  int32_t petalTag() const { return petalTag_; }

  // --- The shared-note row ---
  void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) override;
  void didDeleteNoteWithNoteCid(const std::string& noteCid) override;
  void didPetalButtonPressed(const std::shared_ptr<ShareNoteInfo>& info) override;

  // --- The feed row ---
  void didSelectedAvatarLabelWithInfo(const Item& info) override;
  void didSelectedNameLabelWithInfo(const Item& info) override;
  void didSelectedAddFriendLabelWithInfo(const Item& info) override;
  void didSelectedPetalStarViewWithInfo(const Item& info) override;
  void didSelectedUpperLabelWithInfo(const Item& info) override;
  void didSelectedReplyPersonNameLabelWithInfo(const Item& info) override;
  void didSelectedReplyAreaWithInfo(const Item& info) override;
  void didSelectedReaderCountLabelWithInfo(const Item& info) override;
  void didSelectedDeleteLabelWithInfo(const Item& info) override;
  void didSelectedTransmitCountViewWithInfo(const Item&) override {}
  void didSelectedPraiseCountViewWithInfo(const Item& info) override;
  void didSelectedReplyCountViewWithInfo(const Item& info) override;
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;

  // --- The search's reports ---
  void searchViewDismissWithSearchWords(ShareNoteSearchView& view) override;
  void searchViewDidSelectRowWithInfo(ShareNoteSearchView& view, const ShareNoteItem& item) override;

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void openFeedItem(const std::shared_ptr<FriendActivityViewModel>& item, bool isReply);
  void openRecord(const std::shared_ptr<ShareNoteInfo>& info, bool isReply);
  // The opened note page's reports reach the row: read count, praise, deletion.
  void followNotePage(NoteReplyRequest& page, const ShareNoteItem& item);
  void openNotebook(const std::string& notebookCid, const std::string& notebookId, const std::string& notebookName,
                    const std::string& creatorId, const std::string& creatorName);
  void openGroup(const std::string& groupId);
  void openReaders(bool topic, const std::string& id, const std::string& createrId);
  void openPetal(std::shared_ptr<PetalInfo> info, const Json& dictionary);
  void pushRoute(std::shared_ptr<UIViewController> screen, bool hidesTabBar);
  void reloadRowOf(const ShareNoteItem& item, UITableViewRowAnimation animation);
  void reloadList();
  void showMessage(const std::string& text);

  Host host_;
  bool praising_ = false;
  int32_t petalTag_ = 0;
  std::string pendingDelete_;
  std::shared_ptr<UIAlertView> deleteAlert_;
};
