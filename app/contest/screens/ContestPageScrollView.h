#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

class ContestPageInfo;
class UIActivityIndicatorView;
class UIImageView;
class UILabel;
class UITextView;

using ContestEntries = std::vector<std::shared_ptr<ContestPageInfo>>;

// The page indicator of the contest carousel and viewer: "current/total" in a
// blue pill, with a dot at either side while there are pages that way.
class ContestPageControl : public UIView {
 public:
  static constexpr const char* kDotImageName = "eb_page_point.png";

  explicit ContestPageControl(CGRect frame);
  // `current` counts from 1.
  void setPages(int64_t total, int64_t current);
  void showPointIndicator(bool on);

  UILabel& pageLabel() const { return *label_; }
  UIImageView& leftDot() const { return *leftDot_; }
  UIImageView& rightDot() const { return *rightDot_; }
  void layoutSubviews() override;

 private:
  void placeDots();

  std::shared_ptr<UIView> pill_;
  std::shared_ptr<UILabel> label_;
  std::shared_ptr<UIImageView> leftDot_;
  std::shared_ptr<UIImageView> rightDot_;
  int64_t total_ = 0;
  int64_t current_ = 0;
  bool dots_ = true;
};

// One framed page of the carousel: the entry's picture ("mid" size) or its words,
// a strip with author and unit, and a vote badge.
class ContestPageView : public UIView {
 public:
  static constexpr const char* kLoadingImageName = "eb_loading.png";
  static constexpr const char* kVoteImageName = "eb_vote_small.png";

  explicit ContestPageView(CGRect frame);
  ~ContestPageView() override;

  void setPageInfo(std::shared_ptr<ContestPageInfo> entry);
  const std::shared_ptr<ContestPageInfo>& pageInfo() const { return entry_; }
  void reload();
  void updateVoteCount(int64_t votes);

  UIImageView* pictureView() const { return picture_.get(); }
  UITextView* textView() const { return text_.get(); }
  UILabel* voteLabel() const { return voteLabel_.get(); }
  UILabel* authorLabel() const { return authorLabel_.get(); }
  UILabel* facilityLabel() const { return facilityLabel_.get(); }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  // Whether a picture is being fetched.
  bool isLoadingPicture() const { return loading_; }

 private:
  void setImage(const std::string& pictureUrl);
  void setText(const std::string& text);
  void setSourceInfo(const std::string& facility, const std::string& author);
  void setVoteInfo(int64_t votes);
  void pictureArrived(const std::shared_ptr<UIImage>& image);

  std::shared_ptr<ContestPageInfo> entry_;
  std::shared_ptr<UIImageView> picture_;
  std::shared_ptr<UITextView> text_;
  std::shared_ptr<UIView> strip_;
  std::shared_ptr<UILabel> authorLabel_;
  std::shared_ptr<UILabel> facilityLabel_;
  std::shared_ptr<UIView> badge_;
  std::shared_ptr<UILabel> voteLabel_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  bool loading_ = false;
};

class ContestPageScrollView;

class ContestPageScrollViewDataSource {
 public:
  virtual ~ContestPageScrollViewDataSource() = default;
  // The entries to show; nothing keeps the pages shown.
  virtual std::optional<ContestEntries> itemForPages() = 0;
};

class ContestPageScrollViewDelegate {
 public:
  virtual ~ContestPageScrollViewDelegate() = default;
  virtual void selectPageView(ContestPageView& page, int64_t index) = 0;
};

// The ranking carousel: one page per entry side by side, the neighbours showing
// at the sides, the indicator below; a tap opens the centred page.
class ContestPageScrollView : public UIView, public UIScrollViewDelegate {
 public:
  explicit ContestPageScrollView(CGRect frame);
  ~ContestPageScrollView() override;

  // The page height for a carousel of height H on this phone.
  static CGFloat pageHeight(CGFloat height);

  void reload();
  void loadWithIndex(int64_t index);
  void movePageWithIndex(int64_t index);
  void updateVoteCount();
  void updateVoteCountAtIndex(int64_t index);
  void startActivity();
  void stopActivity();

  const ContestEntries& items() const { return items_; }
  void setItems(ContestEntries items) { items_ = std::move(items); }
  void setDataSource(std::weak_ptr<ContestPageScrollViewDataSource> d) { dataSource_ = std::move(d); }
  void setDeleagate(std::weak_ptr<ContestPageScrollViewDelegate> d) { delegate_ = std::move(d); }

  int64_t currentPage() const { return currentPage_; }
  const std::vector<std::shared_ptr<ContestPageView>>& pages() const { return pages_; }
  UIScrollView& scrollView() const { return *scroll_; }
  ContestPageControl& pageControl() const { return *control_; }
  // The tap on the centred page, as the recognizer reports it.
  void pageTapped();

  void scrollViewDidScroll(UIScrollView& scrollView) override;

 private:
  bool readItems();
  void rebuildPages();

  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<ContestPageControl> control_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::vector<std::shared_ptr<ContestPageView>> pages_;
  ContestEntries items_;
  int64_t currentPage_ = 0;
  std::weak_ptr<ContestPageScrollViewDataSource> dataSource_;
  std::weak_ptr<ContestPageScrollViewDelegate> delegate_;
};
