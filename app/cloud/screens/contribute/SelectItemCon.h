#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/data/contribute/ItemToUpload.h"
#include "platform/ui/UITableView.h"

class ProgressHUD;

// "扫描结果": what the user may contribute, at most 50 MiB each: the shelf's
// EPUB, PDZX and PDF books, or the MP3 songs of the music library. A tapped row
// opens the form.
class SelectItemCon : public CloudScreen<SelectItemCon>, public UITableViewDataSource, public UITableViewDelegate {
 public:
  using Items = std::vector<std::shared_ptr<ItemToUpload>>;
  static constexpr const char* kTitle = "扫描结果";
  static constexpr int64_t kMaxBookBytes = 52428799;   // below 50 MiB
  static constexpr int64_t kMaxAudioBytes = 52428800;  // 50 MiB included
  static constexpr double kRowHeight = 50;

  static std::shared_ptr<SelectItemCon> create(const std::string& webDomain, int32_t uploadItemType);

  // What each type offers, in shelf or library order. Block.
  static Items getAllBooks();
  static Items getAllAudio();

  void viewDidLoad() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  const std::optional<Items>& items() const { return items_; }
  bool isLoading() const { return loading_; }
  UIView* noticeArea() const { return noticeArea_.get(); }
  UITableView& table() const { return *table_; }

 private:
  void itemsArrived(Items items);

  std::string webDomain_;
  int32_t uploadItemType_ = ItemToUpload::kBook;
  std::optional<Items> items_;
  bool loading_ = false;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> noticeArea_;
  std::shared_ptr<ProgressHUD> hud_;
};
