/*
 * Declares the entry viewer together with the two interfaces that tie it to its opener. The data
 * source answers how many entries there are and which one stands at an index, while the delegate
 * hears about votes, closing and the need for more entries. The opener sets both, along with the
 * starting index, before the view loads, and calls reload when its list has grown. Both are held
 * weakly, so the opener must stay alive by other means.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contest/screens/BeautifulCampusDetailViews.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIViewController.h"

class BeautifulCampusDetailViewController;
class ContestPageControl;
class ContestPageInfo;
class MessageView;
class UIButton;
class UIImage;
class UILabel;

// The contest's bare toolbar: it draws nothing of its own, only its items show.
class myNoStyleToolbar : public UIToolbar {
 public:
  using UIToolbar::UIToolbar;
  void drawRect(CGRect) override {}
};

// The viewer keeps no copy of the list: it asks again for each page it builds and each vote it
// sends. Indexes start at 0.
class BeautifulCampusDetailViewControllerDataSource {
 public:
  virtual ~BeautifulCampusDetailViewControllerDataSource() = default;
  virtual int64_t pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController&) = 0;
  virtual std::shared_ptr<ContestPageInfo> pageItemWithIndex(BeautifulCampusDetailViewController&, int64_t index) = 0;
};

// Both ways of closing must be implemented; raising a count and loading more have empty defaults
// and can be left out.
class BeautifulCampusDetailViewControllerDelegate {
 public:
  virtual ~BeautifulCampusDetailViewControllerDelegate() = default;
  // The viewer closes without a counted vote, on this entry.
  virtual void detailViewExitWithIndex(BeautifulCampusDetailViewController&, int64_t index) = 0;
  // A vote for that entry was counted: raise its count in the shared record.
  virtual void updateVoteCountAtIndex(BeautifulCampusDetailViewController&, int64_t index) { (void)index; }
  // The viewer nears the end of the loaded entries.
  virtual void didTriggerLoadMoreAtIndex(BeautifulCampusDetailViewController&, int64_t index) { (void)index; }
  // The viewer closes after one vote or more.
  virtual void beautifulCampusDetailViewControllerNeedRefresh(BeautifulCampusDetailViewController&, bool) {}
};

// The contest's entry viewer: one entry full screen at a time over a list its
// opener holds, paged with swipes, with voting, saving the picture and the
// information panel.
class BeautifulCampusDetailViewController : public UIViewController,
                                            public BeautifulCampusDetailViewDelegate,
                                            public DetailInfoViewDelegate,
                                            public UIAlertViewDelegate {
 public:
  static constexpr const char* kBackImageName = "eb_back.png";
  static constexpr const char* kSaveImageName = "eb_save.png";
  static constexpr const char* kVoteImageName = "eb_vote.png";
  static constexpr const char* kNoServiceText = "连接服务器失败，请检查网络连接!";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kNotLoggedInText = "您还没有登录，请登录后再试试吧";
  static constexpr const char* kSavedText = "保存图片成功!";
  static constexpr const char* kSaveFailedText = "保存图片失败!";
  // Links the two ends of a vote: voteButtonBePressed tags the spinner with it and voteDone finds
  // the spinner by it.
  static constexpr long kVoteSpinnerTag = 101;
  static constexpr int64_t kTagNewest = 20;
  static constexpr int64_t kTagRanking = 30;

  BeautifulCampusDetailViewController();
  ~BeautifulCampusDetailViewController() override;

  int64_t tag() const { return tag_; }
  // Carried for the opener; paging, voting and saving do not depend on it.
  void setTag(int64_t tag) { tag_ = tag; }
  int64_t currentPageIndex() const { return currentPageIndex_; }
  // To be set before the view loads, when viewDidLoad builds the page for it. A later call changes
  // the index but turns no page.
  void setCurrentPageIndex(int64_t index) { currentPageIndex_ = index; }
  const std::shared_ptr<ContestPageInfo>& pageInfo() const { return pageInfo_; }
  // Replaced by the data source's entry as soon as a page is built, so it matters only up to then.
  void setPageInfo(std::shared_ptr<ContestPageInfo> entry) { pageInfo_ = std::move(entry); }
  void setDataSource(std::weak_ptr<BeautifulCampusDetailViewControllerDataSource> d) { dataSource_ = std::move(d); }
  void setDelegate(std::weak_ptr<BeautifulCampusDetailViewControllerDelegate> d) { delegate_ = std::move(d); }

  // The data source reports more entries: empty slots for them.
  void reload();
  // The closing reports to the delegate.
  void worksToDoBeforeGoback();
  void GoBack();
  void voteButtonBePressed();
  void saveButtonBePressed();

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override;

  // Page and panel answers.
  void tapGesture() override;
  void swipeGestureLeft() override;
  void swipeGestureRight() override;
  void loadingPicture() override;
  void pictureLoaded() override;
  void clickHideButton(bool open) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // What the screen shows, for its owner and tests.
  BeautifulCampusDetailView* currentPageView() const { return currentView_.get(); }
  // Like the reference accessors below, this is valid only after viewDidLoad has created the
  // member; currentPageView can instead return null.
  BeautifulCampusDetailInfoView& infoView() const { return *infoView_; }
  ContestPageControl& pageControl() const { return *pageControl_; }
  UIButton& voteButton() const { return *voteButton_; }
  UIButton& saveButton() const { return *saveButton_; }
  UIButton& backButton() const { return *backButton_; }
  UILabel& voteCountLabel() const { return *voteCountLabel_; }
  UIToolbar& toolbar() const { return *toolbar_; }
  // The number of entries the viewer knows of, which lags behind the data source until reload is
  // called.
  int64_t slotCount() const { return static_cast<int64_t>(slots_.size()); }
  int64_t builtPageCount() const;
  int64_t successCount() const { return successCount_; }
  bool isVoting() const { return voting_; }

 private:
  int64_t entryCount();
  std::shared_ptr<ContestPageInfo> entryAt(int64_t index);
  std::shared_ptr<BeautifulCampusDetailView> generateDetailViewWithIndex(int64_t index, bool addToView);
  void turnTo(int64_t index, bool forward);
  void clearPagesBesideIndex(int64_t index);
  void createTopToolbar();
  void createInfoView();
  void placeInfoView();
  void showVoteCount();
  void voteFinished(int64_t index, std::optional<Json> reply);
  void voteDone(const std::string& message);
  void saveImageToPhotoLibrary(const std::shared_ptr<UIImage>& image, const std::string& key);

  int64_t tag_ = 0;
  // Votes counted since this viewer was created. It is not reset, so a single success settles
  // which closing report is made.
  int64_t successCount_ = 0;
  int64_t currentPageIndex_ = 0;
  // One slot per known entry, null where no page is built. During a turn the old and the new page
  // are both held; afterwards only the current one is.
  std::vector<std::shared_ptr<BeautifulCampusDetailView>> slots_;
  // The page in the current slot. It already points to the incoming page while a turn is still
  // sliding.
  std::shared_ptr<BeautifulCampusDetailView> currentView_;
  std::shared_ptr<BeautifulCampusDetailInfoView> infoView_;
  std::shared_ptr<myNoStyleToolbar> toolbar_;
  std::shared_ptr<ContestPageControl> pageControl_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> voteButton_;
  std::shared_ptr<UIButton> saveButton_;
  std::shared_ptr<UILabel> voteCountLabel_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> loginAlert_;
  // Keyed by the address of the large picture, so coming back to an entry does not save its
  // picture twice.
  std::map<std::string, bool> savedPictures_;
  // The current entry's record, shared and not copied, so a vote count raised in it shows up here.
  std::shared_ptr<ContestPageInfo> pageInfo_;
  std::weak_ptr<BeautifulCampusDetailViewControllerDataSource> dataSource_;
  std::weak_ptr<BeautifulCampusDetailViewControllerDelegate> delegate_;
  // True from the sending of a vote until voteDone.
  bool voting_ = false;
  // True from the start of a page slide until its completion handler has finished; swipes are
  // ignored meanwhile.
  bool turning_ = false;
};
