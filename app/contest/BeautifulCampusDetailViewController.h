#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIViewController.h"

class BeautifulCampusDetailViewController;
class ContestPageControl;
class ContestPageInfo;
class MessageView;
class UIActivityIndicatorView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UITextView;

// The contest's bare toolbar: it draws nothing of its own, only its items show.
class myNoStyleToolbar : public UIToolbar {
 public:
  using UIToolbar::UIToolbar;
  void drawRect(CGRect) override {}
};

class BeautifulCampusDetailViewDelegate {
 public:
  virtual ~BeautifulCampusDetailViewDelegate() = default;
  virtual void tapGesture() = 0;
  virtual void swipeGestureLeft() = 0;
  virtual void swipeGestureRight() = 0;
  virtual void loadingPicture() {}
  virtual void pictureLoaded() {}
};

// One page of the viewer: the entry's picture ("big" size, aspect-fit on black) or
// its words on a tiled background; swipes and a tap go to the delegate.
class BeautifulCampusDetailView : public UIView {
 public:
  static constexpr const char* kTextBackgroundImageName = "eb_text_background.png";

  explicit BeautifulCampusDetailView(CGRect frame);
  ~BeautifulCampusDetailView() override;

  void setPageInfo(std::shared_ptr<ContestPageInfo> entry) { entry_ = std::move(entry); setNeedsLayout(); }
  const std::shared_ptr<ContestPageInfo>& pageInfo() const { return entry_; }
  void setDelegate(std::weak_ptr<BeautifulCampusDetailViewDelegate> d) { delegate_ = std::move(d); }

  void layoutSubviews() override;
  void reload() { setNeedsLayout(); }
  // The picture on screen (nullptr before it came).
  std::shared_ptr<UIImage> getBeautifulImage() const;
  // The picture's "big" address; nothing for an entry without one.
  std::optional<std::string> getBeautifullPictureUrl() const;

  UIImageView& imageView() const { return *imageView_; }
  UITextView* textView() const { return textView_.get(); }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  bool isLoadingPicture() const { return loading_; }

 private:
  void createGesture();
  void loadImage();

  std::shared_ptr<ContestPageInfo> entry_;
  std::weak_ptr<BeautifulCampusDetailViewDelegate> delegate_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::string loadedKey_;
  bool loading_ = false;
};

class DetailInfoViewDelegate {
 public:
  virtual ~DetailInfoViewDelegate() = default;
  virtual void clickHideButton(bool open) = 0;
};

// The viewer's information panel: rank, author and unit, number, a relative
// publishing time, and the entry's words below a line; it slides open for an
// entry with picture and words.
class BeautifulCampusDetailInfoView : public UIView {
 public:
  static constexpr const char* kHideImageName = "eb_hide.png";
  static constexpr CGFloat kHeadHeight = 66;

  explicit BeautifulCampusDetailInfoView(CGRect frame);

  // Seconds from the publishing time to `now` as the panel says them ("3天前",
  // "刚刚", "未知").
  static std::string dateInterval(double publishedSeconds, double nowSeconds);

  void setPageInfo(std::shared_ptr<ContestPageInfo> entry) { entry_ = std::move(entry); }
  void setDelegate(std::weak_ptr<DetailInfoViewDelegate> d) { delegate_ = std::move(d); }
  bool state() const { return state_; }
  void reload();
  void changeInfoViewState();

  UILabel& rankLabel() const { return *rank_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& numberLabel() const { return *number_; }
  UILabel& timeLabel() const { return *time_; }
  UIButton& hideButton() const { return *hide_; }
  UITextView& textView() const { return *text_; }

 private:
  void layoutBaseInfo();
  void layoutHideButton();
  void layoutContentView();

  std::shared_ptr<ContestPageInfo> entry_;
  std::weak_ptr<DetailInfoViewDelegate> delegate_;
  std::shared_ptr<UILabel> rank_, name_, number_, time_;
  std::shared_ptr<UIButton> hide_;
  std::shared_ptr<UITextView> text_;
  bool state_ = false;
};

class BeautifulCampusDetailViewControllerDataSource {
 public:
  virtual ~BeautifulCampusDetailViewControllerDataSource() = default;
  virtual int64_t pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController&) = 0;
  virtual std::shared_ptr<ContestPageInfo> pageItemWithIndex(BeautifulCampusDetailViewController&, int64_t index) = 0;
};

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
  static constexpr long kVoteSpinnerTag = 101;
  static constexpr int64_t kTagNewest = 20;
  static constexpr int64_t kTagRanking = 30;

  BeautifulCampusDetailViewController();
  ~BeautifulCampusDetailViewController() override;

  int64_t tag() const { return tag_; }
  void setTag(int64_t tag) { tag_ = tag; }
  int64_t currentPageIndex() const { return currentPageIndex_; }
  void setCurrentPageIndex(int64_t index) { currentPageIndex_ = index; }
  const std::shared_ptr<ContestPageInfo>& pageInfo() const { return pageInfo_; }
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
  BeautifulCampusDetailInfoView& infoView() const { return *infoView_; }
  ContestPageControl& pageControl() const { return *pageControl_; }
  UIButton& voteButton() const { return *voteButton_; }
  UIButton& saveButton() const { return *saveButton_; }
  UIButton& backButton() const { return *backButton_; }
  UILabel& voteCountLabel() const { return *voteCountLabel_; }
  UIToolbar& toolbar() const { return *toolbar_; }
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
  int64_t successCount_ = 0;
  int64_t currentPageIndex_ = 0;
  std::vector<std::shared_ptr<BeautifulCampusDetailView>> slots_;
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
  std::map<std::string, bool> savedPictures_;
  std::shared_ptr<ContestPageInfo> pageInfo_;
  std::weak_ptr<BeautifulCampusDetailViewControllerDataSource> dataSource_;
  std::weak_ptr<BeautifulCampusDetailViewControllerDelegate> delegate_;
  bool voting_ = false;
  bool turning_ = false;
};
