#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/petal/screens/PetalResultCells.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class MessageView;
class PetalInfo;
class UIButton;
class UILabel;
class UIViewController;

// An owner that opens the explanation page itself.
class PetalResultViewDelegate {
 public:
  virtual ~PetalResultViewDelegate() = default;
  virtual void pushToWebVC() = 0;
};

// The pop-up a petal badge opens: a dimmed layer over its parent view with a
// small list that explains the badge. Resource form (`viewMode` 0): a header and
// the four counts behind a resource's petals. Personal form (`viewMode` 1): a
// name row, a star row when the person has stars, and one linked row per
// counter; another person's activity, subscriptions and notes open only for a
// friend whose privacy allows it (the service refuses them by the same rights).
class PetalResultView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr CGFloat kListWidth = 240;
  static constexpr double kCoverFadeDuration = 0.16;

  // A pop-up as large as the parent, which `show` adds it to.
  static std::shared_ptr<PetalResultView> initWithParentView(UIView* parentView);

  // Whether the signed-in user and the uid are friends: the contacts service's
  // check, which the client hands over at start (the contacts and the badges do
  // not include each other). Runs off the main thread; without one every person
  // counts as a stranger.
  using FriendCheck = std::function<bool(const std::string& uid)>;
  static void setFriendCheck(FriendCheck check);

  std::weak_ptr<PetalResultViewDelegate> delegate;
  bool touchInBackgroundEnabled = true;
  std::shared_ptr<PetalInfo> petalInfo;
  int viewMode = 0;
  std::string headerTitle;
  bool headerHidden = false;
  std::vector<std::string> petalImageArray = {"petal_blue_fill.png", "petal_green_fill.png", "petal_red_fill.png",
                                              "petal_yellow_fill.png"};
  std::vector<std::string> petalTitleArray;
  std::vector<long> petalTagArray;
  std::vector<double> dataArray;
  bool useDefaultTitle = true;
  double imageWidth = 12, imageHeight = 12;
  bool canSelectRow = false;
  Json userInfo;
  std::weak_ptr<UIViewController> parentController;
  // Run once the pop-up has closed and left its parent.
  std::function<void()> didClose;

  void setPetalImageSize(CGSize size) {
    imageWidth = size.width;
    imageHeight = size.height;
  }
  void show();
  void close();
  void buttonPressed() { close(); }
  void removeViewClick() { close(); }

  UITableView& tableView() const { return *tableView_; }
  UIButton& backgroundButton() const { return *backgroundButton_; }
  const std::vector<PetalCellInfo>& rows() const { return rows_; }
  // The text of the last hint the pop-up showed ("" for none).
  const std::string& lastHint() const { return lastHint_; }

  // The list's data and its taps.
  int64_t numberOfSectionsInTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  void layoutSubviews() override;

 private:
  explicit PetalResultView(CGRect frame);
  struct Busy {
    bool subscribeFriend = false, subscribeRight = false, friendCheck = false, activityRight = false;
  };
  enum class Guarded { Activity, Subscriptions, Notes };

  void build();
  void buildRows();
  void layoutList();
  bool personal() const { return viewMode == 1; }
  bool hasStars() const;
  void explain();
  void selectCounter(long tag);
  void openGuarded(Guarded what);
  void friendKnown(Guarded what, bool isFriend);
  void rightKnown(Guarded what, bool open);
  void openScreen(Guarded what);
  void push(const std::shared_ptr<UIViewController>& screen);
  void hint(const std::string& text);

  std::string dictText(const char* key) const;
  int64_t dictNumber(const char* key) const;

  std::weak_ptr<UIView> parent_;
  std::shared_ptr<UIButton> backgroundButton_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> header_;
  std::shared_ptr<UILabel> headerLabel_;
  std::shared_ptr<MessageView> messages_;
  std::vector<PetalCellInfo> rows_;
  Busy busy_;
  std::string lastHint_;
};
