#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIScrollView.h"

class UIActivityIndicatorView;
class UIButton;
class UILabel;

// Who the category chooser asks and tells.
class OpenClassCategoryViewDelegate {
 public:
  virtual ~OpenClassCategoryViewDelegate() = default;
  // `index`: the position in the owner's category list ("全部" at 0).
  virtual void categorySelected(int64_t index) = 0;
  virtual bool isLoadedAll() = 0;
  virtual void loadMoreCategoryItems() = 0;
};

// The category chooser of the open-class lessons: buttons in rows (columnCount to a
// row) that grow page by page; scrolling past the bottom asks for the next page
// while not everything is loaded, with a loading row below the buttons.
class OpenClassCategoryView : public UIScrollView, public UIScrollViewDelegate {
  struct Passkey {};

 public:
  static constexpr CGFloat kButtonWidth = 79, kButtonHeight = 29, kRowStep = 39;
  static std::shared_ptr<OpenClassCategoryView> create(CGRect frame);
  OpenClassCategoryView(Passkey, CGRect frame);

  void setColumnCount(int64_t count) { columnCount_ = count > 0 ? count : 1; }
  int64_t columnCount() const { return columnCount_; }
  void setDelegate(std::weak_ptr<OpenClassCategoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Appends entries ({"catename", "id"}) after the buttons held.
  void addItems(const std::vector<Json>& items);
  // Marks button `number` (1 for the first) as chosen.
  void setSelectedCategory(int64_t number);
  // A page that did not come: the loading row goes and the page is offered again.
  void loadFailed();

  int64_t itemCount() const { return itemCount_; }
  bool isLoading() const { return loading_; }
  bool allLoaded() const { return allLoaded_; }
  const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }
  UIView& loadingRow() const { return *loadingRow_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  // Tapping button `number`.
  void buttonTapped(int64_t number);
  // The user dragged to `offset` and let go.
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override;
  void scrollViewDidScroll(UIScrollView&) override;

 private:
  void askForMore();

  int64_t columnCount_ = 1;
  std::weak_ptr<OpenClassCategoryViewDelegate> delegate_;
  int64_t itemCount_ = 0;
  bool allLoaded_ = false;
  bool loading_ = false;
  std::shared_ptr<UIView> chosenBlock_;
  std::shared_ptr<UIView> loadingRow_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
};
