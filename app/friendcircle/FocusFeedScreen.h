#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class MessageCenterView;
class ShareDataInfo;
class QMPromptView;
class ToolbarWithTitle;
class UIActivityIndicatorView;

// What the focus lists share: the title bar with its back button, the list with
// both refresh views, its empty prompt and spinner, the toast box near the bottom,
// and the pages of other subsystems their rows open (by name, bottom bar hidden).
class FocusFeedScreen : public QMViewController, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  FocusFeedScreen();
  ~FocusFeedScreen() override;

  void startIndicator();
  void stopIndicator();
  void showPromptView(const std::string& text);
  void hidePromptView();
  void displayMessageAtBottom(const std::string& text);
  void showMessage(const std::string& text);
  void dismissMessageView();
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
  // The personal page of a uid, the group page (no id when empty), a topic page.
  void openPerson(const std::string& uid);
  void openGroup(const std::string& groupId);
  void openTopic(const std::string& groupId, const std::string& topicId);
  // A shared resource: a book by its source (the store's detail, or the library's
  // after the invitation code, the library account and a login again), any other
  // resource in the hosted-page screen.
  void openShareData(const ShareDataInfo& info);
  // The book of a detail address (fetched unsigned, as the service gives it).
  void showQuillmarBookDetail(const std::string& url);
  // The sharer's personal page.
  void openUserInfoOfShareData(const ShareDataInfo& info);

  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kDetailFailedText = "获取资源信息失败!";

  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle* titleBar() const { return bar_.get(); }
  QMPromptView& promptView() const { return *prompt_; }
  MessageCenterView& hintBox() const { return *hint_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }

 protected:
  // Builds the bar (unless `withBar` is false), the list below it, the prompt, the
  // spinner and the toast box; the list's data source and delegate are this screen.
  void buildFeedViews(const std::string& title, bool withBar);
  std::weak_ptr<FocusFeedScreen> weakFeed();

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
};
