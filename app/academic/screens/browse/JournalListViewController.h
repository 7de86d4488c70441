#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class AcademicBrowseFetch;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class journal_info;
struct AcademicSearchSites;

// The journals of one journal category, 15 to a request and more by pulling up;
// Chinese journals first, the foreign-language ones after the language button. A
// journal opens in the publication browser.
class JournalListViewController : public QMViewController, public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  static constexpr const char* kNothingText = "没有找到检索内容\n换个关键词试试吧";
  static constexpr const char* kChineseTitle = "语言/中文";
  static constexpr const char* kForeignTitle = "语言/外文";
  static constexpr CGFloat kRowHeight = 44;

  JournalListViewController();
  ~JournalListViewController() override;

  void setCatagoryID(const std::string& id) { catagoryID_ = id; }
  void setTopToolbartitle(const std::string& title) { topToolbartitle_ = title; }
  void setSites(const AcademicSearchSites& sites);

  void viewDidLoad() override;
  const std::vector<std::shared_ptr<journal_info>>& listdata() const { return journals_.items(); }
  int64_t language() const { return language_; }
  int64_t pageNumber() const { return journals_.nextPage(); }
  int64_t total() const { return total_; }
  bool loading() const { return journals_.loading(); }
  UIMyTableView& list() const { return *list_; }
  UIButton& languageButton() const { return *languageButton_; }
  UILabel& countLine() const { return *countLine_; }
  MessageCenterView& hintBox() const { return *hintBox_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  void ChangeLanguage();
  void gobackToCatagory();
  void QuitNetWork();

 private:
  std::weak_ptr<JournalListViewController> weakSelf();
  void get_list_data(int64_t page);
  void finishGetNewData();
  void faildGetNewData(int64_t pageNumber);
  void setLanguageButtonEnabled(bool enabled);
  void showCount();

  std::string catagoryID_;
  std::string topToolbartitle_;
  int64_t language_ = 0;
  // The journals the service counts for the category and language, as the count line shows it.
  int64_t total_ = 0;
  uint64_t generation_ = 0;  // a language switch drops the answers of loads started before it
  bool userInterrupt_ = false;
  PagedList<std::shared_ptr<journal_info>> journals_;
  std::shared_ptr<AcademicSearchSites> sites_;
  std::shared_ptr<AcademicBrowseFetch> fetch_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> languageButton_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UILabel> countLine_;
  std::shared_ptr<MessageCenterView> hintBox_;
};
