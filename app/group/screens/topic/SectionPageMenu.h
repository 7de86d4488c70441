#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/widgets/QMPopMenuView.h"

class GroupInfo;
class UIButton;
class UIView;
class UIViewController;

// The menu of a group's page: the bar's menu button opens the group's screens
// ("一键群聊" and "发通知" as the user's rights allow, "小组详情", "小组设置");
// a resource group has the sheet button instead, whose sheet leads back to the
// resource ("返回图书" …) and to the same menu ("小组信息"). A board's page has
// neither. The page owns it and hears from it through the host.
class SectionPageMenu : public QMPopMenuViewDelegate, public std::enable_shared_from_this<SectionPageMenu> {
 public:
  static constexpr const char* kChatEntry = "一键群聊";
  static constexpr const char* kNoticeEntry = "发通知";
  static constexpr const char* kDetailsEntry = "小组详情";
  static constexpr const char* kSettingsEntry = "小组设置";
  static constexpr const char* kGroupInfoEntry = "小组信息";
  static constexpr const char* kChatEnteringText = "该群聊已创建，正在进入...";
  static constexpr const char* kChatCreatingText = "正在创建...";
  static constexpr const char* kGroupChatTitle = "群聊（%ld）";
  static constexpr const char* kSheetImage = "horizontal_more.png";
  static constexpr const char* kBookLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kBookFailedText = "获取资源信息失败!";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr long kSheetEntryTag = 150;
  static constexpr const char* kNoticeComposer = "SendNotificationViewController";
  static constexpr const char* kChatScreen = "SimpleChatViewController";
  // Menu tags.
  enum MenuTag : int64_t { kGroupChatTag = 0, kNoticeTag = 1, kSettingsTag = 2, kDetailsTag = 3 };

  struct Host {
    // The page: the menu and the sheet lie over its view; pages are pushed over it.
    std::weak_ptr<UIViewController> screen;
    // The title bar the buttons sit in.
    std::weak_ptr<UIView> bar;
    std::function<std::shared_ptr<GroupInfo>()> group;
    // A board's page (opened by its bbs id) has no menu.
    bool board = false;
    // The page's hint for that many seconds (none: its default; 0: until dismissed).
    std::function<void(const std::string& text, std::optional<double> seconds)> hint;
    std::function<void()> dismissHint;
  };

  explicit SectionPageMenu(Host host) : host_(std::move(host)) {}

  // The menu and sheet buttons in the bar; the sheet over the page.
  void buildButtons();
  void buildSheet();
  // The buttons for the group's kind, and the sheet's entries.
  void resetSheetContainerViews();
  void setVisibleMenuEnabled(bool on);
  void showInfoView();
  void qmpopMenuView(QMPopMenuView&, int64_t tag) override;
  void showOrhideSheet();
  void closeSheet();
  // Closes the menu and the sheet.
  void closeAll();
  void sheetElementClick(long tag);
  void backToResource();
  void showQuillmarBookDetail(const std::string& bookId, const std::string& key);
  // The group chat and the notice go to the page's own group, however it was opened.
  void toggleOneKeyGroupChatView();
  void toggleSendNoticeView();

  // The resource entry of the sheet for a group's resource kind; "" for none.
  static std::string resourceEntryTitle(int64_t stype);
  // The library search's book lookup (`SectionBookLookup::url`).
  static std::string bookLookupUrl(const std::string& domain, const std::string& bookId, const std::string& unitId,
                                   const std::string& key);

  UIButton& menuButton() const { return *menuButton_; }
  UIButton& sheetButton() const { return *sheetButton_; }
  UIView& sheet() const { return *sheetContainer_; }
  QMPopMenuView* popMenu() const { return popMenu_.get(); }

 private:
  void push(const std::shared_ptr<UIViewController>& screen) const;

  Host host_;
  std::shared_ptr<UIButton> menuButton_;
  std::shared_ptr<UIButton> sheetButton_;
  std::shared_ptr<UIButton> sheetLayer_;
  std::shared_ptr<UIView> sheetContainer_;
  std::shared_ptr<QMPopMenuView> popMenu_;
};
