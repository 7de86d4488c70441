#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/editor/NoteEditorBar.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class NSTimer;
class NoteFileInfo;
class NoteImageInfo;
class NoteInfo;
class NotePictures;
class ToolbarWithTitle;
class UIButton;
class UITextView;
struct NSNotification;

// The note editor: a title, text blocks and pictures in one list, and the card
// of a forwarded item below them. The note is kept in the notes database while it
// is edited (every 10 seconds, and when the application goes to the background)
// and handed to the synchronisation when the editor is left; a note of a shared
// notebook waits there for its publication. Pictures come from the album (at most
// nine a time) or the camera (NotePictures), inserted at the caret.
class NoteViewController : public QMViewController,
                           public UITableViewDataSource,
                           public UITableViewDelegate,
                           public TransmitInfoViewDelegate,
                           public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "NoteViewController";
  static constexpr const char* kStoredTitle = "笔记详情";
  static constexpr const char* kRootName = "根目录";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kTransmitImage = "group_transmit.png";
  static constexpr const char* kDeletePictureQuestion = "删除图片后将无法恢复！确认删除？";
  static constexpr const char* kDeleteNoteQuestion = "删除笔记后将无法恢复！确认删除？";
  static constexpr const char* kFirstNoteFormat = "您的笔记将%@";
  static constexpr const char* kFirstNoteButton = "知道了";
  static constexpr const char* kPublishing = "正在发表";
  static constexpr const char* kAnalyticsEvent = "openNote";
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  static constexpr const char* kQuoteCellId = "quoteInfoCell";
  static constexpr double kAutosaveSeconds = 10;
  static constexpr double kBarHeight = NoteEditorBar::kHeight;
  static constexpr long kAlbumTag = NoteEditorBar::kAlbumTag, kCameraTag = NoteEditorBar::kCameraTag,
                        kDeleteTag = NoteEditorBar::kDeleteTag;

  static std::shared_ptr<NoteViewController> initWithNoteType(int64_t type);
  explicit NoteViewController(int64_t type);
  ~NoteViewController() override;
  // The maker for `NoteEditorRequest`: noteType 1 a new note in the notebook of
  // fileCid and fileId; 0 the stored note of noteCid, with enterEdited.
  static void install();

  void configureNoteDataSource(const std::shared_ptr<NoteInfo>& note);
  void setEnterEdited(bool on) { enterEdited_ = on; }

  // --- Editing ---
  void addImages(const std::vector<std::shared_ptr<NoteImageInfo>>& images);
  void deleteImage();
  void resignAllFirstResponder();
  // The album, the camera and the viewer of the note's pictures.
  NotePictures& pictures() const { return *pictures_; }

  // --- Saving and leaving ---
  void saveWithSync(bool sync);
  void saveToLocal() { saveWithSync(false); }
  void appDidEnterBackground(const NSNotification&) { saveWithSync(false); }
  void backBtnPressed();
  void doneBtnAction() { backBtnPressed(); }
  void pop();
  void deleteItemAction();
  void transmitBtnAction();
  // The title of the editor's bar: the notebook's name for a new note or a friend
  // group's notebook, else "笔记详情".
  std::string getNoteBookName() const;

  // --- What the screen shows (tests) ---
  int64_t noteType() const { return noteType_; }
  const NoteTool::Blocks& dataSource() const { return dataSource_; }
  const std::shared_ptr<NoteInfo>& noteInfo() const { return noteInfo_; }
  int64_t currentIndex() const { return currentIndex_; }
  int64_t deleteIndex() const { return deleteIndex_; }
  void setDeleteIndex(int64_t row) { deleteIndex_ = row; }
  UITableView& tableView() const { return *tableView_; }
  ToolbarWithTitle& topToolbar() const { return *topToolbar_; }
  UIButton& transmitButton() const { return *transmitButton_; }
  UIButton& doneButton() const { return *doneButton_; }
  NoteEditorBar& bottomBar() const { return *bottomBar_; }
  NSTimer* autosaveTimer() const { return timer_.get(); }
  // The alert that waits for an answer, while it shows.
  UIAlertView* pendingAlert() const { return alert_.get(); }
  // The text view of a row, nullptr for a row that is no text block on screen.
  UITextView* textViewAtRow(int64_t row) const;

  // --- Screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- List ---
  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }

  // --- Card, alerts ---
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;
  void toggleWebBrowserWithLinkUrl(const std::string& link, const std::string& title, bool hideTabbarFlag);
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  enum class PendingAlert { None, DeletePicture, DeleteNote, FirstNote, Camera };

  std::shared_ptr<NoteViewController> self();
  void showDoneButton();
  void keyboardWillChange(const NSNotification& note, bool showing);
  void showAlert(PendingAlert kind, const std::string& message, std::vector<std::string> buttons,
                 std::optional<std::string> cancel);
  void tapBelowRows(const CGPoint& point, bool longPress);
  void reloadRows();
  void stopTimer();
  std::shared_ptr<NoteFileInfo> notebook() const;
  std::shared_ptr<UITableViewCell> quoteCell(UITableView& table);

  int64_t noteType_;
  bool enterEdited_ = false;
  bool isFirstEnter_ = true;
  std::string fileCid_;
  std::string cid_;
  std::string quoteInfo_;
  std::shared_ptr<NoteInfo> noteInfo_;
  std::shared_ptr<NoteInfo> originalNote_;
  int64_t currentIndex_ = -1;
  std::weak_ptr<UITextView> currentTextView_;
  int64_t deleteIndex_ = -1;
  NoteTool::Blocks dataSource_;
  bool left_ = false;

  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> transmitButton_, doneButton_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<NoteEditorBar> bottomBar_;
  PendingAlert pendingKind_ = PendingAlert::None;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<TransmitInfoView> quoteView_;
  std::shared_ptr<NotePictures> pictures_;
};
