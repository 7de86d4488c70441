/*
 * Declares the offline settings screen together with the interface through which it reports
 * choices to another screen. The screen is its own data source and delegate for the table, so the
 * row count, heights and header come straight from its members. The listener is held weakly and is
 * told after the screen has updated its own state.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class ToolbarWithTitle;
class UIButton;
class UILabel;
class UIView;
class rssSiteInfo;

// Told of every choice of the offline download settings (the offline download
// screen listens, even while a run works).
class DownloadSettingsDelegate {
 public:
  virtual ~DownloadSettingsDelegate() = default;
  // The empty bodies let a listener override just the events it needs.
  virtual void readOfflneStateChanged(const rssSiteInfo&) {}
  virtual void allReadOfflneStateChanged(bool) {}
  virtual void wifiOnlyStateChanged(bool) {}
};

// The screen "离线设置": which subscribed reading sources and newspapers the offline
// download fetches, and whether only on Wi-Fi. Every choice is stored at once.
class DownloadSettingsViewController : public QMViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kScreenName = "DownloadSettingsViewController";
  static constexpr const char* kTitle = "离线设置";
  // Used both as the height given to the table and for the layout inside each cell, so the two
  // cannot drift apart.
  static constexpr double kRowHeight = 50;

  DownloadSettingsViewController();
  ~DownloadSettingsViewController() override;

  void setDelegate(std::weak_ptr<DownloadSettingsDelegate> delegate) { delegate_ = std::move(delegate); }
  void viewDidLoad() override;

  void wifiSwitchChanged();
  void buttonPressed(int64_t row);
  void selectAllSwitchChanged();
  void resetSelectAllSwitchState();
  void reSetSelectedLabText();

  // The section number is ignored here and in the header methods, so the list is meant to be shown
  // as one section.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(sources_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 50; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t) override { return header_; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  const std::vector<std::shared_ptr<rssSiteInfo>>& sources() const { return sources_; }
  bool wifiOpen() const { return wifiOpen_; }
  bool allSelected() const { return allSelected_; }
  // This and tableView() dereference pointers that viewDidLoad fills, so they must not be called
  // before the view has loaded.
  UILabel& selectedLabel() const { return *selectedLabel_; }
  UITableView& tableView() const { return *table_; }

 private:
  std::shared_ptr<DownloadSettingsViewController> self();
  void drawWifiSwitch(bool animated);
  void goBack();

  // Weak, so the settings screen does not keep its listener alive; a listener that is gone is
  // skipped.
  std::weak_ptr<DownloadSettingsDelegate> delegate_;
  // The rows in table order. buttonPressed edits a record in place, while selectAllSwitchChanged
  // swaps in a new vector, so row numbers and references should not be kept across a change.
  std::vector<std::shared_ptr<rssSiteInfo>> sources_;
  bool wifiOpen_ = false;
  bool allSelected_ = false;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIView> wifiBar_;
  std::shared_ptr<UIView> wifiKnob_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> header_;
  std::shared_ptr<UIButton> selectAllButton_;
  std::shared_ptr<UILabel> selectedLabel_;
};
