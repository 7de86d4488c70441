#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class AcademicBrowseFetch;
class MessageCenterView;
class ToolbarWithTitle;
class UILabel;
class catagory_info;
class newspaper_info;
class subjectInfo;
struct AcademicSearchSites;

// The browse screen of one channel: book or journal categories, all newspapers of
// the unit (paged, with a count line) or the video subjects. A row opens the
// results screen for a book or video category, the journal list of a journal
// category, or the publication browser of a newspaper.
class academicCatagoryViewController : public QMViewController, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  static constexpr const char* kScreenName = AcademicCategoryRequest::kScreen;
  static constexpr CGFloat kRowHeight = 44;

  struct Row {
    std::string name;
    std::shared_ptr<catagory_info> category;
    std::shared_ptr<newspaper_info> newspaper;
    std::shared_ptr<subjectInfo> subject;
  };

  academicCatagoryViewController();
  ~academicCatagoryViewController() override;
  // {"channelType": 1, 2, 3 or 5}.
  static std::shared_ptr<academicCatagoryViewController> fromArguments(const Json& arguments);
  static std::shared_ptr<academicCatagoryViewController> fromRequest(const AcademicCategoryRequest& request);
  static void install();
  // The channel's title; "" for a channel without categories.
  static const char* titleOfChannel(int64_t channel);

  void setChannelType(int64_t channel) { channelType_ = channel; }
  int64_t channelType() const { return channelType_; }
  void setSites(const AcademicSearchSites& sites);

  void viewDidLoad() override;
  const std::vector<Row>& listdata() const { return rows_.items(); }
  int64_t pageNumber() const { return rows_.nextPage(); }
  int64_t total() const { return total_; }
  bool loading() const { return rows_.loading(); }
  UIMyTableView& list() const { return *list_; }
  UILabel* countLine() const { return countLine_.get(); }
  MessageCenterView& hintBox() const { return *hintBox_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void goBack();

 private:
  struct Page {
    bool ok = false;
    std::vector<Row> rows;
    int64_t total = 0;
  };
  std::weak_ptr<academicCatagoryViewController> weakSelf();
  void get_data_info(int64_t pageNumber);
  static Page loadPage(AcademicBrowseFetch& fetch, int64_t channel, int64_t page, const AcademicSearchSites& sites);
  void finishLoadNewData();
  void faildLoadNewData(int64_t pageNumber);
  void updateCountLine();

  int64_t channelType_ = 0;
  // The count of the unit's newspapers, as the count line shows it.
  int64_t total_ = 0;
  // One page of every channel but the newspapers, which page until the count.
  PagedList<Row> rows_;
  std::shared_ptr<AcademicSearchSites> sites_;
  std::shared_ptr<AcademicBrowseFetch> fetch_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UILabel> countLine_;
  std::shared_ptr<MessageCenterView> hintBox_;
};
