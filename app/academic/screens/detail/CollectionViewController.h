/*
 * Declares the screen listing libraries by province, which is at once the table's data source, the
 * table's delegate and the delegate of its section headers. A tap on a header arrives in
 * selectedWith, which changes the number of rows that section reports.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/AcademicDetailRequests.h"
#include "app/academic/screens/detail/TableHeaderView.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class UIActivityIndicatorView;
class book_info;

// The other libraries that hold a book ("全国馆藏"), one section per province,
// each opened and closed by a tap on its header. Rows open nothing.
class CollectionViewController : public QMViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public TableHeaderViewDelegate {
 public:
  static constexpr const char* kTitle = "全国馆藏";
  static constexpr const char* kBadReplyText = "解析数据出错";
  static constexpr const char* kHoldingsPath = "/views/specific/mobilejson/searchothergc.jsp";

  using Province = AcademicDetailRequests::Province;

  explicit CollectionViewController(std::shared_ptr<book_info> book);
  ~CollectionViewController() override;

  void viewDidLoad() override;
  // True from the moment viewDidLoad sends the request until loaded handles the answer, whether
  // good or bad.
  bool loading() const { return loading_; }
  // Null until holdings have arrived, and it stays null when the reply was unusable.
  UITableView* tableView() const { return m_tableView_.get(); }
  const std::vector<std::shared_ptr<TableHeaderView>>& headers() const { return m_headerViewArray_; }

  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 35; }
  // Must match the height of 45 that loaded gives the header views it creates.
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 45; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void selectedWith(TableHeaderView& header) override;
  void goBack();

 private:
  std::weak_ptr<CollectionViewController> weakSelf();
  void loaded(std::optional<std::vector<Province>> provinces);

  std::shared_ptr<book_info> m_bookInfo_;
  // Filled once by loaded; the position of a province here is its section number.
  std::vector<Province> m_data_;
  // Same length and order as m_data_. The headers are kept for the life of the screen because they
  // carry the open or closed state.
  std::vector<std::shared_ptr<TableHeaderView>> m_headerViewArray_;
  std::shared_ptr<UITableView> m_tableView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  bool loading_ = false;
};
