#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/screens/StoreListScreen.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"

class UIButton;
class VevAvovMenuView;
class book_info;

// One category of a built-in collection and the books loaded of it so far.
struct VevAvovMenuItem {
  std::string title;
  std::optional<std::vector<std::shared_ptr<book_info>>> booksArray;
  int32_t nextPageIndex = 1;
  int32_t totalBookCount = 0;
  bool isLoadingData = false;
  bool haveLoadedAll = false;
};

// A built-in collection of the store: its categories (in a side menu beside the
// chosen category's books, or as a list whose rows open a category) and a
// category's books page by page, with the search of the collection.
class SystemVevAvovBooksCon : public StoreListScreen {
 public:
  static constexpr int32_t kPageSize = 20;
  static constexpr const char* kMenuFailedLine = "获取menu失败";
  static constexpr const char* kMenuImageName = "Folivant.bundle/book_store_vevavov_menu.png";
  static constexpr CGFloat kMenuWidth = 75;

  static std::shared_ptr<SystemVevAvovBooksCon> create(const SystemVevAvovBooksRequest& request);
  SystemVevAvovBooksCon();
  ~SystemVevAvovBooksCon() override;

  // Data type 3: the one category whose books the screen lists.
  void setBookMenuWithTitle(const std::string& title);

  void viewDidLoad() override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  void getBookListUnderMenuItem(size_t index);
  void didSelectedMenuAtIndex(size_t index);
  void showSearchController();

  const SystemVevAvovBooksRequest& request() const { return request_; }
  const std::vector<VevAvovMenuItem>& menuItems() const { return menuItems_; }
  size_t currentMenuIndex() const { return currentMenuIndex_; }
  UITableView& listTableView() const { return table(); }
  LoadMoreTableFooterView& pullUpLoadMoreView() const { return footer(); }
  VevAvovMenuView* menuView() const { return menuView_.get(); }
  UIButton* searchButton() const { return searchButton_.get(); }

 private:
  struct Page {
    std::vector<std::shared_ptr<book_info>> books;
    bool requestResult = false;
    int32_t totalBookCount = 0;
  };
  std::weak_ptr<SystemVevAvovBooksCon> weakSelf();
  bool listsBooks() const { return request_.layoutType == 1 || request_.dataType == 3; }
  VevAvovMenuItem* currentItem();
  void loadCategories();
  void categoriesArrived(std::vector<std::string> names);
  void pageArrived(size_t index, Page page);
  void footerForCurrentItem();
  int64_t listedRows() override;
  book_info* listedBook(int64_t row) override;
  bool mayPullMore() override;

  SystemVevAvovBooksRequest request_;
  std::vector<VevAvovMenuItem> menuItems_;
  size_t currentMenuIndex_ = 0;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<VevAvovMenuView> menuView_;
  std::vector<std::shared_ptr<UIButton>> menuButtons_;
};
