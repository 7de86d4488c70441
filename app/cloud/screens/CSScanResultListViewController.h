/*
 * Declares the upload picker screen, whose state is a list of books and a tick for each of them.
 * The static offeredBooks does the slow gathering without touching the screen, so it can run off
 * the main thread; the other methods work on the members. viewDidLoad has to run first, because it
 * creates the views that they use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "app/cloud/data/records/CloudReply.h"
#include "platform/ui/UITableView.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// "上传图书": the shelf's downloaded or imported books that neither the service
// (by the fingerprint pre-check) nor the upload list holds yet; ticked books go
// to the upload queue.
class CSScanResultListViewController : public CloudScreen<CSScanResultListViewController>,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "上传图书";
  static constexpr const char* kNothingTicked = "请选择要上传的图书!";
  static constexpr const char* kSelectAll = "全选";
  static constexpr const char* kSelectNone = "全不选";
  static constexpr double kRowHeight = 60;

  // The books to offer to `owner`, in shelf order. Blocks (pre-check and store).
  static CloudReply::Files offeredBooks(const std::string& owner);

  void viewDidLoad() override;
  // Returns at once; isLoading stays true until booksArrived runs.
  void getAllLocalBookRes();
  void selectedAddButton();
  void confirmBtnBePressed();
  void cancelBtnBePressed() { GoBack(); }
  // Called after a single row changes; selectedAddButton sets the button and the marks together
  // and does not need it.
  void checkIfNeedChangeButtonStatus();
  void GoBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  const CloudReply::Files& books() const { return books_; }
  const std::vector<int>& marks() const { return marks_; }
  bool isLoading() const { return loading_; }
  // This accessor and the two below dereference pointers that are null until viewDidLoad has run.
  UIButton& selectAllButton() const { return *selectAll_; }
  UIButton& confirmButton() const { return *confirm_; }
  UITableView& table() const { return *table_; }

 private:
  void booksArrived(CloudReply::Files books);

  CloudReply::Files books_;
  // Parallel to books_: 1 for a ticked row, 0 otherwise.
  std::vector<int> marks_;
  bool loading_ = false;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> selectAll_;
  std::shared_ptr<UIButton> confirm_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
