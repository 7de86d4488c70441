#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/bookstore/screens/BookDetailCon.h"
#include "app/bookstore/screens/VevAvovListCell.h"
#include "app/widgets/LoadMoreTableFooterView.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class book_info;

// What the store's paged lists of books share: the title bar with its back button,
// the table with the load-more footer under its rows, the hint box, the book row
// with its shelf button and "去书架" box, a book's detail and the search screen of a
// collection. A list keeps its request, its pages and what a row shows.
class StoreListScreen : public QMViewController,
                        public UITableViewDataSource,
                        public UITableViewDelegate,
                        public LoadMoreTableFooterDelegate,
                        public VevAvovListCellDelegate,
                        public BookDetailConDelegate,
                        public UIAlertViewDelegate {
 public:
  static constexpr CGFloat kFooterHeight = 30;
  static constexpr const char* kSearchImage = "Folivant.bundle/search_icon.png";
  // Where a swipe goes back: nowhere, anywhere, or anywhere below the title bar.
  enum class SwipeBack { None, Anywhere, BelowBar };

  StoreListScreen();
  ~StoreListScreen() override;

  UITableView& table() const { return *table_; }
  LoadMoreTableFooterView& footer() const { return *footer_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  void goBack();

  // The rows the table shows, with hairlines between them only when there are any.
  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  // A pull on the table drives the footer until every page is in.
  void scrollViewDidScroll(UIScrollView& scroll) override;
  void scrollViewDidEndDragging(UIScrollView& scroll, bool willDecelerate) override;
  // A listed book's shelf button: on the shelf, then the "去书架" box.
  void downloadButtonSelected(VevAvovListCell& cell) override;
  void updateBookDownloadStatusAtIndex(const NSIndexPath& path) override;
  // "去书架".
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 protected:
  // The bar across the top with `title` and the back button.
  void addTitleBar(const std::string& title);
  // The search button at the bar's right end.
  std::shared_ptr<UIButton> addSearchButton(std::function<void()> tapped);
  // The table from `listX` to the right edge under the bar, its footer and the hint box.
  void addList(CGFloat listX, UIColor background, SwipeBack swipe);

  void showFooter();
  void hideFooter();
  // Every page is in: the footer ends its loading below the rows and hides.
  void footerLoadedAll();

  // A book row, made once per identifier with its shelf button reporting here.
  std::shared_ptr<VevAvovListCell> bookCell(UITableView& table, const char* identifier, CGFloat height,
                                            bool graySelection);
  // A listed book in its row: the name, `subTitle`, the cover and the shelf state.
  static void showBook(VevAvovListCell& cell, const book_info& book, const std::string& subTitle);
  // A row that opens a further list: its title and the arrow.
  std::shared_ptr<UITableViewCell> navigationCell(UITableView& table, const char* identifier, UIColor textColor);
  void showOnShelfBox();
  void openDetail(std::shared_ptr<book_info> book, const NSIndexPath& path);
  // The search screen over this one; a word searched goes to `searched`, then the
  // search screen closes.
  void presentSearch(std::function<void(const std::string& word)> searched);
  void push(const std::shared_ptr<UIViewController>& screen, bool animated = true);
  // Whether the hint box and the rows are still on the screen.
  bool isOnDisplay();

  // How many rows the list has.
  virtual int64_t listedRows() = 0;
  // The book of a row with a shelf button, if any.
  virtual book_info* listedBook(int64_t row) = 0;
  // Whether a pull may load another page.
  virtual bool mayPullMore() = 0;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<LoadMoreTableFooterView> footer_;
  std::shared_ptr<MessageCenterView> hintBox_;

 private:
  std::shared_ptr<StoreListScreen> listSelf();

  std::shared_ptr<UIAlertView> alert_;
};
