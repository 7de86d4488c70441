#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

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
  // The timeline behind an activity list's rows (also the focus screen's): one pixel
  // at x 25, hidden.
  static std::shared_ptr<UIView> timelineView(double height);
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
  // An activity list's look: the timeline behind its rows (hidden until rows come),
  // no separators, 15 points free below the last row, rows of `cell` made by `factory`.
  void buildActivityList(const std::string& cell, UITableView::CellFactory factory);

  // The pages of an activity list: the next page to ask for, the last one, and
  // whether one is being asked (one at a time).
  struct FeedPaging {
    int64_t currentPage = 1;
    int64_t totalPage = 1;
    bool loading = false;
  };
  // Starts a page (`refresh`: again from the first) with the status bar's or the
  // screen's spinner (`listed`: rows already shown); false while one is asked or
  // once the last page came.
  bool beginFeedPage(bool refresh, bool listed);
  // Starts a page and runs `fetch(page)` off the main thread; `done(screen, reply)`
  // takes its reply on the main thread while the screen `Screen` lives.
  template <typename Screen, typename Fetch, typename Done>
  void fetchFeedPage(bool refresh, bool listed, Fetch fetch, Done done) {
    if (!beginFeedPage(refresh, listed)) return;
    const int64_t page = paging_.currentPage;
    const std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(sharedController());
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::Default), weak, [fetch, page] { return fetch(page); },
        [weak, done](const auto& reply) {
          if (auto screen = weak.lock()) done(*screen, reply);
        });
  }
  // The rows `rows` of the screen `Screen` paged by `fetch(page)`, where no reply, or
  // one with records, is a page received: then the toast and the rows, or the prompt.
  template <typename Screen, typename Record, typename Fetch>
  void fetchFeedRows(std::vector<std::shared_ptr<Record>> Screen::*rows, bool refresh, Fetch fetch) {
    fetchFeedPage<Screen>(refresh, !(static_cast<Screen&>(*this).*rows).empty(), std::move(fetch),
                          [rows](Screen& screen, const auto& reply) {
                            screen.endFeedPage(screen.*rows, reply, !reply || reply->data.has_value());
                            screen.showFeedOutcome(!(screen.*rows).empty(), reply ? reply->msg : "");
                          });
  }
  // Ends it with the service's `reply` (a FocusReply): its page count, the rows
  // (page 1 replaces them, a page that came, `received`, adds its records) and the
  // list's pull-up state; a page that did not come tells the list so.
  template <typename Reply, typename Record>
  void endFeedPage(std::vector<std::shared_ptr<Record>>& rows, const std::optional<Reply>& reply, bool received) {
    if (reply && reply->totalPage.is_number()) paging_.totalPage = reply->pageCount();
    stopFeedRequest();
    if (paging_.currentPage == 1) rows.clear();
    if (received && reply && reply->data) rows.insert(rows.end(), reply->data->begin(), reply->data->end());
    settleFeedList(received);
  }
  // After a page: with rows, the service's text as a toast, the timeline and no
  // prompt; without, no timeline and the text as the prompt.
  void showFeedOutcome(bool listed, const std::string& text);
  // The user changed: the first page again when logged in, else the list emptied.
  template <typename Record>
  void restartFeedForUser(std::vector<std::shared_ptr<Record>>& rows, const std::function<void()>& reload) {
    if (userLoggedIn()) {
      reload();
      return;
    }
    rows.clear();
    clearFeed();
  }
  std::weak_ptr<FocusFeedScreen> weakFeed();
  void stopFeedRequest();
  void settleFeedList(bool received);

  FeedPaging paging_;
  std::shared_ptr<UIView> timeline_;  // activity lists only

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;

 private:
  static bool userLoggedIn();
  // The spinner stopped, page 1 again, the list without rows or timeline.
  void clearFeed();
};
