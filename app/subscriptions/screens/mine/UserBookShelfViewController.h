#pragma once

#include "app/subscriptions/data/SubscribedResRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UILabel;
class book_info;

// A book of another user's shelf: its cover and its title.
class UserBookShelfViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kCoverSize = 55;

  // The cell type is not used.
  UserBookShelfViewCell(int64_t cellType, const std::string& reuseIdentifier);

  UIImageView& imageView() const { return *cover_; }
  UILabel& titleLabel() const { return *title_; }

  // A book: its title and its cover; nothing: only the layout is asked for.
  void bindDataToCellWithInfo(const std::shared_ptr<book_info>& book);
  void setBorderForLogoImage(bool border);

  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UILabel> title_;
};

// "\"name\"的书架": the books on another person's shelf as the server keeps it,
// loaded once; choosing a book opens nothing. Opened with a UserBookShelfRequest.
class UserBookShelfViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kScreenName = "UserBookShelfViewController";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kEmptyText = "书架中还没有图书";
  static constexpr const char* kFailedText = "获取资源信息失败!";
  static constexpr CGFloat kRowHeight = 75;
  static constexpr double kTimeout = SubscribedResRequests::kTimeout;

  static std::shared_ptr<UserBookShelfViewController> create();
  // Registers the maker of the registry name.
  static void install();
  UserBookShelfViewController();

  void setShowUserName(const std::string& name) { showUserName_ = name; }
  void setShowUserUID(const std::string& uid) { showUserUID_ = uid; }
  const std::string& showUserName() const { return showUserName_; }
  const std::string& showUserUID() const { return showUserUID_; }

  const std::vector<std::shared_ptr<book_info>>& bookList() const { return books_; }
  bool isLoading() const { return loading_; }
  bool hasGoback() const { return hasGoback_; }
  UITableView* tableView() const { return table_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  ToolbarWithTitle* titleBar() const { return toolbar_.get(); }
  UIButton* backButton() const { return backBtn_.get(); }

  // The books of one answer: its "result" (0 for a status other than 200 or a
  // body that is no JSON object) and the listed books of a "result" 1 in their order.
  using Answer = SubscribedResRequests::BooksAnswer;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void triggerGoBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 0; }
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t) override { return 0; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 private:
  std::shared_ptr<UserBookShelfViewController> self();
  void loadBooks();
  void booksArrived(Answer answer);

  std::string showUserName_;
  std::string showUserUID_;
  std::vector<std::shared_ptr<book_info>> books_;
  bool hasGoback_ = false;
  bool loading_ = false;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageView> messageView_;
};
