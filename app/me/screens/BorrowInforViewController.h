#pragma once

#include <memory>

#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"

class ToolbarWithTitle;

// "借阅信息": the unit library's borrowing links, one row each ("showName"); a row
// opens its page ("opaclendurl") in the in-app browser, by name.
class BorrowInforViewController : public QMViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kScreenName = "BorrowInforViewController";
  static constexpr const char* kTitle = "借阅信息";
  static constexpr const char* kBrowserScreen = "VCMyWebBrowser";

  BorrowInforViewController();
  ~BorrowInforViewController() override;

  // The reply's `opacUrl` list; anything else lists nothing.
  void setUrls(const Json& urls) { urls_ = urls.is_array() ? urls : Json::array(); }
  const Json& urls() const { return urls_; }

  void viewDidLoad() override;
  void goBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  UITableView& tableView() const { return *table_; }

 private:
  Json urls_ = Json::array();
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UITableView> table_;
};
