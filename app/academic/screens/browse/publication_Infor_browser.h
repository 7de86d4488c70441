#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/academic/screens/browse/publication_infor_view.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class AcademicBrowseFetch;
class AcademicQuickDelivery;
class IssueCalendarViewController;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class journal_catalog_pick;
class journal_info;
class newspaper_info;
struct AcademicSearchSites;

// The screen of one journal or newspaper: its header, its articles in pages of 24
// (a foreign-language journal's latest issue), the way to earlier issues (the
// journal's issue picker or the newspaper's issue calendar, each made once) and
// its discussion group. An article opens its page, or a newspaper article that
// cannot be read online its delivery.
class publication_Infor_browser : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public PublicationInforDelegate {
 public:
  static constexpr const char* kScreenName = PublicationBrowserRequest::kScreen;
  static constexpr const char* kFailedText = "加载失败";
  static constexpr const char* kNoResourceText = "抱歉，没有找到相关资源";
  static constexpr const char* kDiscussTitle = "讨论";
  static constexpr CGFloat kRowHeight = 33;

  // One listed article: a journal's (channel 2) or a newspaper's (channel 3).
  struct Article {
    std::shared_ptr<journal_info> journal;
    std::shared_ptr<newspaper_info> newspaper;
  };

  publication_Infor_browser();
  ~publication_Infor_browser() override;
  // {"m_channel_type", "m_languageType", "journal": {...} or "newspaper": {...}}.
  static std::shared_ptr<publication_Infor_browser> fromArguments(const Json& arguments);
  static std::shared_ptr<publication_Infor_browser> fromRequest(const PublicationBrowserRequest& request);
  static void install();

  void setM_channel_type(int64_t channel) { channel_ = channel; }
  void setM_journal_info(std::shared_ptr<journal_info> journal) { journal_ = std::move(journal); }
  void setM_newspaper_info(std::shared_ptr<newspaper_info> paper) { newspaper_ = std::move(paper); }
  void setM_languageType(int64_t language) { language_ = language; }
  void setSites(const AcademicSearchSites& sites);
  int64_t m_channel_type() const { return channel_; }
  const std::shared_ptr<journal_info>& m_journal_info() const { return journal_; }
  const std::shared_ptr<newspaper_info>& m_newspaper_info() const { return newspaper_; }

  void viewDidLoad() override;
  std::vector<std::shared_ptr<journal_info>> journalArticles() const;
  std::vector<std::shared_ptr<newspaper_info>> newspaperArticles() const;
  size_t articleCount() const { return articles_.items().size(); }
  int64_t m_CurrPageNum() const { return articles_.nextPage(); }
  int64_t m_total_count() const { return total_; }
  bool loading() const { return articles_.loading(); }
  UIMyTableView& list() const { return *list_; }
  publication_infor_view& header() const { return *header_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  UIButton& discussButton() const { return *discussButton_; }
  const std::shared_ptr<journal_catalog_pick>& catalogPicker() const { return catalogPicker_; }
  const std::shared_ptr<IssueCalendarViewController>& newspaperDatePicker() const { return datePicker_; }
  AcademicQuickDelivery* delivery() const { return delivery_.get(); }

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void browserCatalog() override;
  void openResGroup();
  void go_back();
  // The discussion group's description: name, type "2004" or "2005", sid.
  Json groupInfo() const;

 private:
  std::weak_ptr<publication_Infor_browser> weakSelf();
  void create_catalog_pick_browser();
  void get_data_info();
  void finishLoadNewData();
  void faildLoadNewData(int64_t pageNumber);
  void setTableLableText();
  void startDocumentDelivery(size_t row);

  int64_t channel_ = 0;
  int64_t language_ = 0;
  std::shared_ptr<journal_info> journal_;
  std::shared_ptr<newspaper_info> newspaper_;
  // The channel's articles, in pages of 24.
  PagedList<Article> articles_;
  // The articles the service counts, once it has said a count.
  int64_t total_ = 0;
  size_t indexPathSelected_ = 0;
  std::shared_ptr<AcademicSearchSites> sites_;
  std::shared_ptr<AcademicBrowseFetch> fetch_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> discussButton_;
  std::shared_ptr<publication_infor_view> header_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<journal_catalog_pick> catalogPicker_;
  std::shared_ptr<IssueCalendarViewController> datePicker_;
  std::shared_ptr<AcademicQuickDelivery> delivery_;
};
