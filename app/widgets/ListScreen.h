#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/widgets/PagedList.h"
#include "app/widgets/Screen.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

// How a list screen's frame looks: the title, the bar's colour, the insets of the
// back button's picture and which ends of the table refresh.
struct ListLook {
  explicit ListLook(std::string title) : title(std::move(title)) {}

  std::string title;
  UIColor barColor = UIColor::colorWithRed(0.97, 0.97, 0.97, 1);
  UIEdgeInsets backInsets = UIEdgeInsetsMake(0, 0, 0, 37);
  int32_t refreshType = UIMyTableView::kBoth;
  std::string failureHint;
  EmptyAnswer emptyAnswer = EmptyAnswer::IsAPage;
  // Whether a pull on a list without rows loads page 1, or only ends the pull.
  bool pullDownWhenEmpty = true;
  bool pullUpWhenEmpty = true;
};

// The base of a paged list screen `T` of `Item`s (`class T : public ListScreen<T, Item>`):
// it owns the title bar with its back button, the refreshable table under it and the
// `PagedList` model; a pull-down reloads, a pull-up loads the next page, one load at a
// time, and the table's ends follow the model. A list keeps only its request
// (`pageRequest`, made on the main thread and run on a worker) and its row (`cellForItem`);
// `listDidLoad` adds its own buttons and header, `pageDidFinish` follows each answer.
template <class T, class Item>
class ListScreen : public Screen<T>, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  using Model = PagedList<Item>;
  using Page = typename Model::Page;
  using Outcome = typename Model::Outcome;
  // What a page's request answers: the page, or nothing for a failure with the
  // service's text for it (none: the look's failure hint). Not explicit, so that a
  // request may answer a bare `std::optional<Page>`.
  struct Reply {
    Reply(std::optional<Page> page = std::nullopt, std::string hint = {})
        : page(std::move(page)), hint(std::move(hint)) {}
    std::optional<Page> page;
    std::string hint;
  };
  static constexpr CGFloat kBarHeight = 64;
  static constexpr const char* kBackImage = "goback_button_background.png";

  void viewDidLoad() override {
    Screen<T>::viewDidLoad();
    UIView& root = *this->view();
    root.setBackgroundColor(UIColor::whiteColor());
    const CGRect area = root.bounds();

    bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kBarHeight));
    bar_->setBackgroundColor(look_.barColor);
    bar_->setTitle(look_.title);
    backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    backButton_->setFrame(CGRectMake(0, 29, 65, 25));
    backButton_->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
    backButton_->setImageEdgeInsets(look_.backInsets);
    backButton_->addTarget(this->guarded([](T& screen) { screen.goBack(); }), UIControlEventTouchUpInside);
    bar_->addSubview(backButton_);
    root.addSubview(bar_);

    table_ = UIMyTableView::create(CGRectMake(0, kBarHeight, area.size.width, area.size.height - kBarHeight), 0);
    table_->setBackgroundColor(UIColor::clearColor());
    table_->setRefreshViewType(look_.refreshType);
    table_->setShowRefreshTimeLable(true);
    table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
    table_->setDataSource(std::weak_ptr<UIMyTableViewDataSource>(this->self()));
    table_->setDelegate(std::weak_ptr<UIMyTableViewDelegate>(this->self()));
    root.addSubview(table_);

    listDidLoad(root);
    reload();
  }

  const Model& model() const { return model_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  UIButton& backButton() const { return *backButton_; }
  UIMyTableView& tableView() const { return *table_; }

  // Page 1 again; nothing while a load runs.
  void reload() {
    if (const std::optional<int64_t> page = model_.beginReload()) request(*page);
  }
  // The next page; the table's pull-up ends at once when every page is loaded.
  void loadMore() {
    if (model_.loading()) return;
    if (model_.empty() && !look_.pullUpWhenEmpty) {
      table_->loadDataFaild();
      return;
    }
    if (const std::optional<int64_t> page = model_.beginLoadMore())
      request(*page);
    else
      table_->loadDataFaild();
  }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(model_.items().size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
    return cellForItem(table, model_.items().at(static_cast<size_t>(path.row)));
  }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
    table.deselectRowAtIndexPath(path, false);
    if (path.row < 0 || path.row >= static_cast<int64_t>(model_.items().size())) return;
    didSelectItem(model_.items()[static_cast<size_t>(path.row)]);
  }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override {
    if (model_.empty() && !look_.pullDownWhenEmpty)
      table_->loadDataFaild();
    else
      reload();
  }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { loadMore(); }

 protected:
  explicit ListScreen(ListLook look) : look_(std::move(look)), model_(look_.failureHint, look_.emptyAnswer) {}

  // The work that fetches `page`: made on the main thread, run on a worker; a reply
  // without a page is a failure.
  virtual std::function<Reply()> pageRequest(int64_t page) = 0;
  virtual std::shared_ptr<UITableViewCell> cellForItem(UITableView& table, const Item& item) = 0;
  virtual void didSelectItem(const Item&) {}
  // After the bar and the table are laid out, before the first load.
  virtual void listDidLoad(UIView&) {}
  // On the main thread, before an answer goes into the model: the place to drop
  // items that must not show, or to take what else the answer says.
  virtual void pageWillFinish(int64_t /*page*/, Reply&) {}
  // After an answer is in the model and the table.
  virtual void pageDidFinish(Outcome) {}
  virtual void goBack() {
    if (UINavigationController* nav = this->navigationController(); nav && nav->viewControllers().size() > 1)
      nav->popViewControllerAnimated(true);
  }

  Model& editableModel() { return model_; }

  // Redraws the rows whose items `changed` picks, and only those: a whole reload
  // would take the cell from under a finger resting on another row, and its tap
  // with it (an answer that arrives in the background, such as a badge's counts).
  template <class Changed>
  void redrawRows(Changed changed) {
    std::vector<NSIndexPath> rows;
    const auto& items = model_.items();
    for (size_t row = 0; row < items.size(); ++row)
      if (changed(items[row])) rows.push_back(NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0));
    if (!rows.empty()) table_->tableView().reloadRowsAtIndexPaths(rows, UITableViewRowAnimationNone);
  }

 private:
  void request(int64_t page) {
    MainQueueReply::run(DispatchQueue::global(DispatchQueue::Priority::High), pageRequest(page),
                        this->guarded([page](T& screen, Reply reply) {
                          static_cast<ListScreen&>(screen).finish(page, std::move(reply));
                        }));
  }

  void finish(int64_t page, Reply reply) {
    pageWillFinish(page, reply);
    const Outcome outcome = model_.finish(page, std::move(reply.page), std::move(reply.hint));
    if (outcome != Outcome::Loaded) {
      table_->loadDataFaild();
    } else {
      if (model_.hasMore())
        table_->enablePullUpRefresh();
      else
        table_->cancelPullUpRefresh();
      table_->loadDataSucceed();
      table_->reloadData();
    }
    pageDidFinish(outcome);
  }

  ListLook look_;
  Model model_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIMyTableView> table_;
};
