#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/screens/contribute/ItemUploadCell.h"
#include "app/cloud/data/contribute/UploadHelper.h"
#include "platform/ui/UITableView.h"

class NSTimer;

// The running and waiting contributions of the shared queue, each with "取消";
// it queues what the form hands it, reports each end and returns to the history
// when the last upload has ended. The rows are read from the queue every time.
class UploadCon : public CloudScreen<UploadCon>,
                  public UITableViewDataSource,
                  public UITableViewDelegate,
                  public UploadHelperDelegate,
                  public ItemUploadCellDelegate {
 public:
  static constexpr double kRowHeight = 57;
  static constexpr double kMessageSeconds = 1;

  static std::shared_ptr<UploadCon> create(const std::string& webDomain, int32_t uploadItemType,
                                           UploadHelper::Items itemsToUpload);
  ~UploadCon() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void gobackToUploadHistoryCon();
  void goBack();

  void startUploadItem(const std::shared_ptr<ItemToUpload>& item) override;
  void didUploadItem(const std::shared_ptr<ItemToUpload>& item) override;
  void failedUploadItem(const std::shared_ptr<ItemToUpload>& item) override;
  void cancelUpload(ItemUploadCell& cell) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didEndDisplayingCell(UITableView&, UITableViewCell& cell, const NSIndexPath& path) override;

  // The texts of this item type.
  std::string nothingText() const;
  std::string succeededText() const;
  std::string failedText() const;
  const std::string& lastMessage() const { return lastMessage_; }
  UITableView& table() const { return *table_; }

 private:
  void addUploadTask();
  void uploadEnded(const std::string& message);
  void showMessage(const std::string& text);
  void updateSeparators();
  std::shared_ptr<ItemToUpload> itemAtRow(int64_t row) const;

  std::string webDomain_;
  int32_t uploadItemType_ = ItemToUpload::kBook;
  UploadHelper::Items itemsToUpload_;
  std::string lastMessage_;
  std::shared_ptr<UITableView> table_;
  std::weak_ptr<ItemUploadCell> progressRow_;
  std::shared_ptr<NSTimer> returnTimer_;
};
