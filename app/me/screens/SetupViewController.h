#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/me/screens/SetStyleView.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UILabel;
class UISlider;

// The screen "设置": the offline download and its settings, clearing the caches with
// their size, the brightness, the skin colour, the share binding, rating and about.
// Rows of the last two groups are hidden by keys under "userCenterSettingOption" of
// the product settings. The offline download screens are opened by their requests;
// the one download screen, made on first use, lives as long as this screen, so that
// a run goes on while the user moves between the settings screens.
class SetupViewController : public QMViewController,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public SetStyleViewDelegate {
 public:
  static constexpr const char* kScreenName = "SetupViewController";
  static constexpr const char* kTitle = "设置";
  static constexpr const char* kOptionKey = "userCenterSettingOption";
  static constexpr const char* kDownloadScreen = "DownloadViewController";
  static constexpr const char* kDownloadSettingsScreen = "DownloadSettingsViewController";
  static constexpr const char* kShareScreen = "ShareViewController";
  static constexpr const char* kBrightnessKey = "screenbrightness";
  static constexpr const char* kSkinStyleChanged = "SkinStyleChanged";
  static constexpr const char* kNoCacheText = "您还没有缓存哦";
  static constexpr const char* kClearedText = "清理缓存完成";
  static constexpr double kRowHeight = 55;

  enum class Row { kDownload, kDownloadSettings, kClearCache, kBrightness, kStyle, kBind, kScore, kAbout };

  // Registers the screen; `shade` answers the app's dimming view (the shell's).
  static void install(std::function<std::shared_ptr<UIView>()> shade);
  static void setShadeView(std::function<std::shared_ptr<UIView>()> shade);

  SetupViewController();
  ~SetupViewController() override;

  // The groups and rows the settings show (hidden rows left out).
  static std::vector<std::vector<Row>> visibleRows();
  // "（%.2fKB）" up to 1,048,576 bytes, "（%.2fMB）" above.
  static std::string cacheSizeText(uint64_t bytes);

  void viewDidLoad() override;

  void showDownloadController();
  void downloadSettings();
  void clearReadCache();
  void showBundleInfo();
  void scoreThisApp();
  void AboutMe();
  void backButtonPressed();
  void brightnessChanging(float value);
  void styleChanged() override { styleChanged_ = true; }

  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t section) override;
  std::optional<CGFloat> heightForFooterInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  UITableView& tableView() const { return *table_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  UILabel* sizeLabel() const { return sizeLabel_.get(); }
  bool isMeasuring() const { return measuring_; }
  bool isClearing() const { return clearing_; }
  bool haveTTCache() const { return haveTTCache_; }
  std::shared_ptr<UIView> shadeView() const;
  // The offline download screen, once the row "离线下载" was used.
  UIViewController* downloadViewController() const { return downloadViewController_.get(); }

 private:
  std::shared_ptr<SetupViewController> self();
  void measureCacheSize();
  void hint(const std::string& text);
  void endClearing(const std::string& text);

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<UILabel> sizeLabel_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIViewController> downloadViewController_;
  bool haveTTCache_ = false;
  bool styleChanged_ = false;
  bool measuring_ = false;
  bool clearing_ = false;
};
