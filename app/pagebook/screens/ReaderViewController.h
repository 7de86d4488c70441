#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/screens/content/UserModel.h"
#include "app/pagebook/screens/reader/ReaderTopbar4iPhone.h"
#include "app/pagebook/data/SectionRange.h"
#include "app/pagebook/screens/ReaderContentsAnswers.h"
#include "app/pagebook/screens/ReaderGernalBar4iPhone.h"
#include "app/pagenotes/screens/catalogue/ContentsPanel.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

class DocumentManager;
class Pager;
class UITapGestureRecognizer;
class book_info;

// The screen of one page-image book: the paged content area under a top bar (back,
// title, bookmark), a bottom bar (contents, notes, brightness, page jump), a page
// counter, a black brightness shade over everything, and the contents panel. A
// book opened for one chapter carries a reading range (SectionRange); pages outside
// it cannot be opened. Taps on the left and right strips turn pages, a tap in the
// middle shows or hides the bars; notes and the open panel hold the taps off.
//
// The caller sets the book, the user and the optional range, then pushes the screen.
class ReaderViewController : public UIViewController,
                             public ReaderTopbar4iPhoneDelegate,
                             public ReaderTopbar4iPhoneDataSource,
                             public ReaderGernalBar4iPhoneDelegate,
                             public ReaderGernalBar4iPhoneDataSource,
                             public ReaderContentViewDelegate,
                             public UIGestureRecognizerDelegate {
 public:
  static constexpr const char* kHeaderErrorMessage =
      "解析文件头出错，请重新打开本书。如果仍然存在此问题，请重新下载或者联系管理员解决此问题。";
  static constexpr const char* kRangeLimitedMessage = "非常抱歉，章节阅读时，该页阅读受限！";
  static constexpr CGFloat kBottomBarHeight = 44;
  static constexpr CGFloat kPageStripWidth = 70;
  static constexpr CGFloat kPagerWidth = 100;
  static constexpr CGFloat kPagerHeight = 30;
  static constexpr CGFloat kPagerBottomDistance = 88;
  // touchPosition: answers.
  static constexpr int kTouchLeft = 2;
  static constexpr int kTouchRight = 3;
  static constexpr int kTouchMiddle = 4;
  static constexpr int kTouchNone = 5;

  ReaderViewController();
  ~ReaderViewController() override;

  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }
  void setUser(UserModel user) { user_ = std::move(user); }
  const UserModel& user() const { return user_; }
  void setSectionRange(std::optional<SectionRange> range) { sectionRange_ = range; }
  const std::optional<SectionRange>& sectionRange() const { return sectionRange_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskAllButUpsideDown; }
  UIStatusBarStyle preferredStatusBarStyle() const override;

  // Own operations.
  void goBack();
  void showCatalogue();
  void showFunctionBar();
  void hideFunctionBar();
  bool inSectionRange(int64_t page);
  int64_t pageForSectionRange(int64_t page) const;
  int64_t pageForBookRange(int64_t value) const;
  void setPagesDisp(int64_t pageNumber);
  void showAlertViewWithMessage(const std::string& message);
  void enableBackGesture(bool enabled);
  void addTouchRecognizer();
  void removeTouchRecognizer();
  int touchPosition(UIGestureRecognizer& tap);
  void parseBookInfo();

  // ReaderTopbar4iPhone
  void readerTopBarAction(int32_t action) override;
  int32_t bookMarkStatus() override;
  // ReaderGernalBar4iPhone
  void readerGernalBarAction(int32_t action) override;
  int64_t currentSliderValue() override;
  int64_t maxSliderValue() override;
  float currentBrightnessValue() override;
  void sliderdidMoveAction(UISlider& slider) override;
  void sliderTouchEndAction(UISlider& slider) override;
  void brightnessSliderValueChanged(UISlider& slider) override;
  void notebarDidExit() override;
  void noteTypeDidChange(const std::shared_ptr<note_types>& type) override;
  // ReaderContentViewDelegate
  void ReaderContentDidEndThumb(ReaderContentViewController& controller, int64_t page) override;
  // UIGestureRecognizerDelegate
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  // The parts (made when the view loads).
  ReaderContentViewController* contentController() const { return rcvController_.get(); }
  ReaderTopbar4iPhone* topBar() const { return topbar4iPhone_.get(); }
  ReaderGernalBar4iPhone* bottomBar() const { return gernalBar4iPhone_.get(); }
  ContentsPanel* catalogue() const { return catalogViewController_.get(); }
  // What the contents panel is answered (made with the panel).
  ReaderContentsAnswers& contents() const { return *contentsAnswers_; }
  Pager* pager() const { return pager_.get(); }
  UIView* brightnessView() const { return brightnessView_.get(); }
  int64_t currentBodyPageNumber() const { return currentBodyPageNumber_; }
  int64_t bodyTotalPageNumber() const { return bodyTotalPageNumbser_; }

 private:
  bool rangeCounts() const;
  void createContentViewController();
  void createTopBar4iPhone();
  void createGernalBar4iPhone();
  void createCatalogue();
  void createPager();
  void createBrightnessView();
  void createTapGestureRecognizer();
  void tapAction(UIGestureRecognizer& tap);
  void handleDoubleTap(UIGestureRecognizer& tap);
  CGFloat topBarHeight() const;

  int64_t currentBodyPageNumber_ = 0;
  int64_t bodyTotalPageNumbser_ = 0;
  std::shared_ptr<ReaderTopbar4iPhone> topbar4iPhone_;
  std::shared_ptr<ReaderGernalBar4iPhone> gernalBar4iPhone_;
  std::shared_ptr<ReaderContentViewController> rcvController_;
  std::shared_ptr<ContentsPanel> catalogViewController_;
  std::shared_ptr<ReaderContentsAnswers> contentsAnswers_;
  std::shared_ptr<Pager> pager_;
  std::shared_ptr<UIView> brightnessView_;
  std::shared_ptr<DocumentManager> documentManager_;
  std::shared_ptr<UITapGestureRecognizer> singleTapOne_;
  std::shared_ptr<UITapGestureRecognizer> doubleTap_;
  std::shared_ptr<book_info> bookInfo_;
  std::optional<SectionRange> sectionRange_;
  UserModel user_;
};
