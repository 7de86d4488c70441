/*
 * Declares one controller that serves its table, the strips in the table and the items in those
 * strips, so one object answers at all three levels from the same two lists. The lists are
 * optional and stay unset until a load brings something. The views are created in viewDidLoad, and
 * the accessors that return references to them may be called only after it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/screens/HotBookCellContent.h"
#include "app/bookstore/screens/HotBookItem.h"
#include "app/bookstore/data/records/BookStoreItemModel.h"
#include "app/bookstore/data/records/HotBookCategory.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class StoreCatalogueSection;
class ToolbarWithTitle;
class UIButton;
struct BookStoreHomeRequest;

// The store home: the catalogue section "书源" at the top, one row per hot category, each a strip of its books with
// "查看更多", and the recommendation strip of books and series below them. A book
// opens its detail, a series or "查看更多" the book list.
class BookStoreRecommendCon : public QMViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public HotBookCellContentDelegate,
                              public HotBookItemDelegate {
 public:
  static constexpr const char* kDefaultTitle = "在线书城";
  static constexpr const char* kMoreTitle = "查看更多";
  static constexpr const char* kCellIdentifier = "HotBook";
  // Less the header of 50 and the footer of 1, a row leaves 137 points for book items 117 high.
  static constexpr CGFloat kRowHeight = 188;
  static constexpr CGFloat kStripHeaderHeight = 50;
  // Less the header of 50, this leaves 82 points for recommendation items 63 high.
  static constexpr CGFloat kRecommendStripHeight = 132;

  static std::shared_ptr<BookStoreRecommendCon> create(const BookStoreHomeRequest& request);
  BookStoreRecommendCon();
  ~BookStoreRecommendCon() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  int64_t numberOfItemsInContent(HotBookCellContent& content) override;
  std::shared_ptr<HotBookItem> itemAtIndex(HotBookCellContent& content, int64_t index) override;
  void itemDidSelect(HotBookItem& item) override;

  // Holds a value only after an answer with at least one entry, so an empty answer and a load not
  // yet finished look the same here.
  const std::optional<std::vector<BookStoreItemModel>>& coverFlowItems() const { return coverFlowItems_; }
  const std::optional<std::vector<HotBookCategory>>& tableItems() const { return tableItems_; }
  bool isLoading() const { return loading_; }
  UITableView& table() const { return *table_; }
  HotBookCellContent& recommendStrip() const { return *recommendStrip_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  StoreCatalogueSection& catalogueSection() const { return *section_; }
  // "查看更多" of a row: the category's book list.
  void showMoreOfCategory(size_t row);
  void goBack();
  void uploadButtonPressed();

 private:
  std::weak_ptr<BookStoreRecommendCon> weakSelf();
  void loadPass();
  void loadPassEnded();
  std::shared_ptr<UIView> stripHeader(const std::string& name, const std::string& logo, UIColor line,
                                      std::optional<size_t> moreRow);
  void push(const std::shared_ptr<UIViewController>& screen);

  // An empty title is replaced by kDefaultTitle in viewDidLoad.
  std::string title_;
  bool isShowUpLoad_ = true;
  bool isUseGrayToolBar_ = false;
  // Once set, neither list is replaced or cleared, so row numbers kept in strips and button tags
  // go on pointing at the same category.
  std::optional<std::vector<BookStoreItemModel>> coverFlowItems_;
  std::optional<std::vector<HotBookCategory>> tableItems_;
  // True from the start of a load pass until loadPassEnded, and keeps viewWillAppear from starting
  // a second one.
  bool loading_ = false;
  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UITableView> table_;
  // Also serves as a mark: delegate calls compare a strip with this pointer to tell
  // recommendations from category rows.
  std::shared_ptr<HotBookCellContent> recommendStrip_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<StoreCatalogueSection> section_;
};
