#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/screens/page/NoteDetailTableViewCell.h"
#include "platform/core/Json.h"

class AlertAnswer;
class NoteInfo;
class UIAlertView;
class UINavigationController;
class UIViewController;

// The note page's own actions and the screens it opens: forwarding the note,
// editing it in place of the page, deleting it after a question, the readers and
// praisers, the people, links, pictures and forwarded items shown in the note and
// its replies. It is the note row's delegate; the reply rows reach it through their
// page. Main thread.
class NotePageOpenings : public NoteDetailTableViewCellDelegate,
                         public std::enable_shared_from_this<NotePageOpenings> {
 public:
  static constexpr const char* kDeleteNoteQuestion = "删除笔记后将无法恢复！确认删除？";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr const char* kNoteEditor = "NoteViewController";
  static constexpr const char* kReadersTitle = "阅读详情";
  static constexpr long kDeleteNoteAlertTag = 20160420;

  // What the page was opened with.
  struct Opening {
    std::string noteCid, uid, noteBookName;
  };
  struct Host {
    // The page: its stack.
    std::weak_ptr<UIViewController> screen;
    std::function<std::shared_ptr<NoteInfo>()> note;
    std::function<Opening()> opening;
    // The note `cid` is to be deleted ("删除" answered the question).
    std::function<void(const std::string& cid)> deleted;
  };
  explicit NotePageOpenings(Host host) : host_(std::move(host)) {}

  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
  void transmitBtnAction();
  void editBtnDidSelected() override;
  void praiseViewTapActionWithIndex(int64_t index);
  void headImgTapActionWithIndex(int64_t index) override;
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic);
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images, bool showSubViews);
  void toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title, bool hideTabbarFlag);
  void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) override;
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) override;
  void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) override;
  // Asks kDeleteNoteQuestion; "删除" deletes the note and leaves the page.
  void didDeleteNoteWithNoteCid(const std::string& noteCid) override;
  UIAlertView* deleteNoteAlert() const { return deleteNoteAlert_.get(); }

 private:
  UINavigationController* navigator() const;

  Host host_;
  std::shared_ptr<UIAlertView> deleteNoteAlert_;
  std::shared_ptr<AlertAnswer> deleteNoteAnswer_;
};
