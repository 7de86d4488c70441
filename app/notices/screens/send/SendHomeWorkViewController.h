#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/data/records/NoteSelectionRequest.h"
#include "app/notices/screens/send/BottomAttachmentTabView.h"
#include "app/notices/screens/send/NoticeComposerScreen.h"
#include "app/resource/data/records/ResSelectRequest.h"
#include "app/webapp/data/records/WebAppAttachmentTaker.h"
#include "platform/ui/UIImage.h"

class QMResInfo;
class TransmitInfoView;

// "发作业": a teacher's homework for the classes of one course, opened by a course
// page ("CLIENT_CREATE_HOMEWORK") with the course id and its classes, all of them
// chosen at first. Besides the notice's fields it holds attachments from the panel
// under its "+" button: photos, favourites, notes and notebooks, and tasks (votes,
// questions, works) that the task pages hand back. The notice goes to the chosen
// classes tagged "homeworkCourseId<course>"; once accepted, the tasks are published
// to the same classes on the course service (an answer other than `result` 1 shows
// the service's text and keeps the screen), the notice goes as a card into the class
// chats, and the screen closes. Opened by `HomeworkComposerRequest`.
class SendHomeWorkViewController : public NoticeComposerScreen,
                                   public BottomAttachmentTabViewDelegate,
                                   public NewNoteListViewControllerDelegate,
                                   public ResMainSelectDelegate,
                                   public WebAppAttachmentTaker {
 public:
  static constexpr const char* kScreen = "SendHomeWorkViewController";
  static constexpr const char* kTitle = "发作业";
  static constexpr const char* kNoticeTagPrefix = "homeworkCourseId";
  static constexpr const char* kChatCardTag = "homework";
  // The attachment panel's items, by tag.
  enum PanelTag : int64_t { kPhotoTab = 0, kFavouriteTab = 1, kNoteTab = 2, kVoteTab = 3, kQuestionTab = 4, kWorkTab = 5 };
  static constexpr long kCloseTag = BottomAttachmentTabView::kCloseTag;
  static constexpr const char* kAddBottomImage = "res_hw_add.png";
  static constexpr const char* kCloseImage = "res_hw_close.png";
  static constexpr const char* kNotesTitle = "笔记";
  // The task kinds, as the publication names them.
  static constexpr const char* kVoteKind = "vote";
  static constexpr const char* kQuestionKind = "qa";
  static constexpr const char* kWorkKind = "homework";
  static constexpr const char* kVotePath = "/votePhone/preAddVote?uid=%@&appType=3";
  static constexpr const char* kQuestionPath = "/questionPhone/preAddQuestion?uid=%@&appType=3";
  static constexpr const char* kWorkLibraryPath = "/work/phone/workLib?courseId=%@";
  static constexpr CGFloat kBottomBarHeight = 55;
  static constexpr CGFloat kPanelHeight = 150;

  // Registers the composer for `HomeworkComposerRequest`.
  static void install();
  SendHomeWorkViewController();

  // The page's classes ({"id", "name", "chatid"} each), appended to `clazzList`;
  // no view is touched, so it comes before the screen loads.
  void createClazzListMessages(const Json& classes);

  void viewDidLoad() override;
  void toAddMember() override;

  // --- Attachments ---
  void addTaskMessages(const Json& items) override;
  void bottomTabBarAction(int64_t tag) override;
  void didTriggerSelectConfirmEventWithArrData(const std::vector<std::shared_ptr<QMResInfo>>& list) override;
  void popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) override;
  // `attachment` anew from the notes', favourites' and tasks' cards, then the cards.
  void createAttachmentDateArray();
  void createTransmitView(const Json& attachments);
  // The card at `index` of `attachment` and what it was made from.
  void clickDeleBut(long index);
  // The panel up ("+") or down (its close button).
  void addBottomBut();
  void closeBottomBut();
  // A photo's picture with its shorter side at most 1080.
  static UIImagePtr getMaxScaleImage(const UIImagePtr& image);

  // --- For tests ---
  Json attachmentData() const;
  const std::string& selectedBottomTab() const { return selectedBottomTab_; }
  const NotePickerSelection& noteSelection() const { return noteSelectedArray_; }
  const std::vector<std::shared_ptr<QMResInfo>>& resourceSelection() const { return resSelectedArray_; }
  size_t taskCount() const { return taskArray_.size(); }
  bool isPanelUp() const { return isCloseBottom_; }
  BottomAttachmentTabView& bottomTabView() const { return *bottomTabView_; }
  UIButton& bottomAddButton() const { return *bottomAddButton_; }
  UIView& cardArea() const { return *transmitViews_; }
  const std::vector<std::shared_ptr<TransmitInfoView>>& cards() const { return cardViews_; }
  const std::vector<std::shared_ptr<UIButton>>& cardDeleteButtons() const { return cardDeleteButtons_; }

 protected:
  std::string screenTitle() const override { return kTitle; }
  bool keepsNoticeCache() const override { return false; }
  void buildBody() override;
  void resetScrollViewSize() override;
  void fillSendRequest(NotificationAPI::SendRequest& request) const override;
  FollowUp followUpWork() const override;
  std::string chatCardTag() const override { return kChatCardTag; }

 private:
  struct NoteCard {
    Json attachment;
    NotePickerItem pick;
  };
  struct ResourceCard {
    Json attachment;
    std::shared_ptr<QMResInfo> resource;
  };
  struct TaskCard {
    Json attachment;
    Json entry;  // {"id", "type"} for the publication
  };

  std::shared_ptr<SendHomeWorkViewController> homeworkSelf();
  void buildBottomBar();
  void createBottomAttachmentTabView();
  std::vector<BottomTabBarInfo> menuArray() const;
  void toggleWebAppViewControllerWithTitle(const std::string& title, const std::string& url);
  void customPushViewController(const std::shared_ptr<UIViewController>& screen);
  double visibleHeight();

  std::vector<NoteCard> noteArray_;
  std::vector<ResourceCard> resArray_;
  std::vector<TaskCard> taskArray_;
  NotePickerSelection noteSelectedArray_;
  std::vector<std::shared_ptr<QMResInfo>> resSelectedArray_;
  std::string selectedBottomTab_;
  bool isCloseBottom_ = false;

  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<UIButton> bottomAddButton_;
  std::shared_ptr<BottomAttachmentTabView> bottomTabView_;
  std::shared_ptr<UIView> transmitViews_;
  std::vector<std::shared_ptr<TransmitInfoView>> cardViews_;
  std::vector<std::shared_ptr<UIButton>> cardDeleteButtons_;
};
