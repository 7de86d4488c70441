#pragma once

#include <memory>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UIScrollView.h"

class UIButton;
class UIImageView;

// The guide pages "功能介绍" opens: four pages of a head picture, a text picture and
// the page dots, swiped through; a page's pictures are read from their files when it
// comes next to the page shown. Its own back button leaves it.
class UserGuideViewController : public QMViewController, public UIScrollViewDelegate {
 public:
  static constexpr const char* kScreenName = "UserGuideViewController";
  static constexpr int kPageCount = 4;
  static constexpr double kHeadHeight = 258;
  static constexpr double kTextHeight = 61;
  static constexpr double kDotsHeight = 10;

  static void install();

  UserGuideViewController();
  ~UserGuideViewController() override;

  void viewDidLoad() override;
  void goback();
  void scrollViewDidScroll(UIScrollView& scroll) override;

  // The gap between the head and text pictures, and the back button's inset, by phone.
  static double headTextGap();
  static double backButtonInset();

  UIScrollView& scrollView() const { return *scrollView_; }
  UIButton& backButton() const { return *backButton_; }
  // The head, text and dots pictures of a page.
  UIImageView& headView(int page) const { return *heads_[static_cast<size_t>(page)]; }
  UIImageView& textView(int page) const { return *texts_[static_cast<size_t>(page)]; }
  UIImageView& dotsView(int page) const { return *dots_[static_cast<size_t>(page)]; }

 private:
  void loadPage(int page);

  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIButton> backButton_;
  std::vector<std::shared_ptr<UIImageView>> heads_;
  std::vector<std::shared_ptr<UIImageView>> texts_;
  std::vector<std::shared_ptr<UIImageView>> dots_;
  double lastOffset_ = 0;
};
