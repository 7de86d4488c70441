/*
 * Declares a table screen that is its own data source and delegate and keeps the award list it
 * displays. The static readAwards builds an Awards value from the raw reply, and the private
 * loaded moves it into the members that the table callbacks index by section. The views are
 * created in viewDidLoad, so the accessors that return references, and GoBack, must not be used
 * before it.
 */
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class Asyhttp_request;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// The contest's winners, one section per award; a waiting picture until the
// service has published them.
class awardsBeautifulCapusViewController : public UIViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "获奖信息";
  static constexpr const char* kFooterText = "恭喜以上同学获奖！领取奖品的相关事宜我们将以电话和邮件的形式通知。";
  static constexpr const char* kWaitingImageName = "eb_awards_waiting.png";
  static constexpr const char* kHeaderImageName = "eb_about.png";
  static constexpr const char* kDoneImageName = "rss_button_done.png";
  static constexpr const char* kReuseIdentifier = "cellID";

  awardsBeautifulCapusViewController();
  ~awardsBeautifulCapusViewController() override;

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override;
  void GoBack();

  // What the reply brought: the names in order and the winners by name.
  struct Awards {
    // Order of the sections; each entry is also a key of the map below.
    std::vector<std::string> names;
    // Each value is a non-empty JSON array of users, as readAwards skips the others.
    std::map<std::string, Json> winners;
  };
  // Reads a reply body; nothing unless "result" 1 and "status" 2.
  static Awards readAwards(const std::vector<uint8_t>& body);

  const std::vector<std::string>& awardNames() const { return names_; }
  bool isLoading() const { return loading_; }
  // Null before viewDidLoad. After the winners arrive it still returns the view, by then hidden
  // and out of the hierarchy.
  UIView* waitingView() const { return waiting_.get(); }
  UITableView& tableView() const { return *table_; }
  UIButton& doneButton() const { return *done_; }

  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 22; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 54; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;

 private:
  void loaded(Awards awards);

  std::vector<std::string> names_;
  // Kept apart from the names because a map sorts its keys and would lose the order of the reply.
  std::map<std::string, Json> winners_;
  std::shared_ptr<Asyhttp_request> request_;
  // Shared with the worker, which may outlive the screen, and atomic because both sides use it
  // without a lock. Once true it is never reset, so a screen that was left cannot load again.
  std::shared_ptr<std::atomic<bool>> quit_ = std::make_shared<std::atomic<bool>>(false);
  bool loading_ = false;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> done_;
  std::shared_ptr<UIView> waiting_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
