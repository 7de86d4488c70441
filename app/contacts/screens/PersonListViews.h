#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/CGGeometry.h"

class LoadView;
class MessageCenterView;
class PersonInfo;
class PersonListEngine;
class PersonTongInfo;
class PopMenuView;
class QMPromptView;
class UIActivityIndicatorView;
class UILabel;
class UITableView;
class UIView;
class UIViewController;

// The views a person list screen talks to its user through, made over the screen's
// view: the hint box (toasts and lasting hints), the spinner, the empty-list prompt,
// the tap-to-reload placeholder, the end-of-list footer, the sort menu, and the
// petal pop-up a row's badge opens with the cover it keeps over the tab bar while
// the screen shows. The screen owns one and keeps its engine's lists.
class PersonListViews {
 public:
  static constexpr const char* kEndOfListText = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr double kToastSeconds = 3;
  static constexpr double kUpdateDismissSeconds = 1;
  static constexpr CGFloat kHintWidth = 200, kHintHeight = 60, kHintBottomGap = 75;
  static constexpr CGFloat kFooterHeight = 40;
  static constexpr int32_t kPetalTagBase = 100000;

  // `root` is the screen's view; `listTop` where the list begins below the title bar.
  PersonListViews(UIView& root, CGFloat listTop);
  ~PersonListViews();
  PersonListViews(const PersonListViews&) = delete;
  PersonListViews& operator=(const PersonListViews&) = delete;
  // The views of a list of persons: the hint box, the empty list's prompt
  // `emptyPrompt`, and `reload` run when the flower configuration changes.
  static std::unique_ptr<PersonListViews> forList(UIView& root, CGFloat listTop, const std::string& emptyPrompt,
                                                  std::function<void()> reload);

  // --- hint box ---
  void createMessageView();
  void showAndDismissMessage(const std::string& text, double seconds = kToastSeconds);
  void displayMessage(const std::string& text);
  void updateMsg(const std::string& text);
  // Replaces the text and dismisses the box after `seconds` (1 on the lists).
  void updateMsgAndDismiss(const std::string& text, double seconds = kUpdateDismissSeconds);
  void dismissMessageView();
  void dismissMessageViewAfterDelay(double seconds);
  MessageCenterView* messageView() const { return messageView_.get(); }

  // --- spinner ---
  void createIndicator();
  void startIndicator();
  void stopIndicator();
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }

  // --- prompt and reload placeholder ---
  void createPromptView(const std::string& text);
  void showPromptView();
  void hidePromptView();
  QMPromptView* promptView() const { return promptView_.get(); }
  void createRefreshView(std::function<void()> reload);
  void showRefreshView();
  void hideRefreshView();
  LoadView* refreshView() const { return refreshView_.get(); }

  // --- end of the list ---
  // The pull-up question of the list widget: with everything loaded and the list
  // scrolled past its end the footer "亲，已经到底啦~(>_<)~~" shows and the answer
  // is true (no load-more); otherwise false.
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table, bool everythingLoaded);
  UILabel* endFooter() const { return endFooter_.get(); }

  // --- sort menu ---
  // The menu of the statistic orders at the button (window coordinates), the active
  // entry highlighted; a choice highlights it and goes to `chosen`.
  std::shared_ptr<PopMenuView> showSortMenu(CGRect buttonInWindow, std::function<void(int64_t entry)> chosen);
  int64_t highlightedSortEntry() const { return sortEntry_; }

  // --- petal pop-up ---
  // The person's personal pop-up over the window, told whether the person is a
  // friend; the pop-up gets a new random tag, kept in prViewTag.
  void didClickPital(const std::shared_ptr<PersonInfo>& person, const PersonListEngine& engine,
                     const std::shared_ptr<UIViewController>& screen);
  // The same for statistics and a description that are no person's row.
  void didClickPital(const std::shared_ptr<PersonTongInfo>& counts, const Json& userInfo,
                     const std::shared_ptr<UIViewController>& screen);
  int32_t prViewTag() const { return prViewTag_; }
  // The screen's appearing and disappearing: the pop-up's tab-bar cover follows.
  void screenWillAppear() const;
  void screenWillDisappear() const;

  // Runs `reload` whenever the petal configuration changes
  // (FlowerConfigInfo::kLocalFlowerConfigInfoChanged), until this goes.
  void observeFlowerConfig(std::function<void()> reload);

 private:
  UIView& root_;
  CGFloat listTop_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<QMPromptView> promptView_;
  std::shared_ptr<LoadView> refreshView_;
  std::shared_ptr<UILabel> endFooter_;
  std::shared_ptr<PopMenuView> sortMenu_;
  int64_t sortEntry_ = 0;
  int32_t prViewTag_ = 0;
  NSNotificationCenter::ObserverToken flowerObserver_{};
};
