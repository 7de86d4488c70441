#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class MessageCenterView;
class ReportInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// The report of a topic (source type 0) or a reply (1) with one of five fixed
// reasons; the screen is locked while the report is sent and leaves by itself half
// a second after a success. Pushed by the topic page.
class ReportDetailViewController : public QMViewController,
                                   public UIMyTableViewDataSource,
                                   public UIMyTableViewDelegate {
 public:
  static constexpr const char* kTitle = "举报";
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr const char* kHeaderText = "请选择举报原因";
  static constexpr const char* kUnreadableText = "解析返回状态码失败!";
  static constexpr double kHintSeconds = 3;
  static constexpr double kPopDelay = 0.5;

  ReportDetailViewController();

  std::string sourceId;
  uint64_t sourceType = 0;
  // "topic", "reply", or "" for any other source type.
  static std::string typeText(uint64_t sourceType);

  void viewDidLoad() override;
  void reportButtonPressed();
  void goReportTopicOrReply();

  // For tests.
  const std::vector<std::shared_ptr<ReportInfo>>& reasons() const { return reasons_; }
  int64_t lastRowIndex() const { return lastRowIndex_; }
  bool isSending() const { return sending_; }
  UIMyTableView& table() const { return *table_; }
  UIButton& submitButton() const { return *submit_; }
  UIButton& backButton() const { return *back_; }
  MessageCenterView& hintBox() const { return *hint_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(reasons_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;

 private:
  std::weak_ptr<ReportDetailViewController> weakScreen();
  void setControlsEnabled(bool on);
  void succSubmit();
  void failedSubmit();
  void showHint(const std::string& text);
  void replied(const std::optional<Json>& answer);

  std::vector<std::shared_ptr<ReportInfo>> reasons_;
  int64_t lastRowIndex_ = 0;
  bool sending_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_, submit_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
