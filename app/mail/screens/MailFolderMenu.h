#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class UIButton;
class UIView;

// The inbox's folder menu: a bubble under the title bar's menu button with "已发送",
// "草稿箱", "废纸篓" and "设置", over a clear layer across the screen that closes it
// when tapped. Built hidden; a chosen item is handed to `chosen` by its index.
class MailFolderMenu {
 public:
  struct Item {
    const char* title;
    const char* folder;  // nullptr: the settings
  };
  static constexpr double kItemHeight = 48;
  static constexpr const char* kSheetImage = "group_sheet_bg.png";

  // The items, top to bottom.
  static const std::vector<Item>& items();

  // Adds the hidden layer over `root`.
  MailFolderMenu(UIView& root, std::function<void(size_t)> chosen);

  void showOrHideMenu();
  void hide();

  UIView& menuLayer() const { return *menuLayer_; }
  const std::vector<std::shared_ptr<UIButton>>& menuItems() const { return menuItems_; }

 private:
  std::shared_ptr<UIView> menuLayer_;
  std::vector<std::shared_ptr<UIButton>> menuItems_;
};
