#pragma once

#include <functional>
#include <memory>

#include "app/foundation/Device.h"
#include "platform/core/CGGeometry.h"

class TopicInfo;
class UIButton;
class UILabel;
class UIView;

// The sizes of a topic page's bars and lines, larger on the larger phones.
struct TopicPageMetrics {
  bool large;
  double pick(double big, double small) const { return large ? big : small; }
  double margin() const { return pick(15, 10); }
  double fontSize() const { return pick(16, 14); }
  double barLine() const { return pick(40, 35); }
  double orderWidth() const { return pick(40 + 34, 35 + 30); }
  static TopicPageMetrics current() { return {Device::isIphone6OrLater()}; }
  // One screen pixel; a grey line of the page's bars in `frame`.
  static double pixel();
  static std::shared_ptr<UIView> line(CGRect frame);
};

// The header over a topic's replies: the first praisers' names with the praise
// count, the reply order button (shown once there is an order to choose) and,
// when the page opened at a floor, the "之前的评论..." line under them. Built once
// the topic is in; the page asks it again after every change.
class TopicPraiseBar {
 public:
  struct Host {
    // The order button pressed; `wasSelected`: newest first before the press.
    std::function<void(bool wasSelected)> order;
    // The load-all line tapped.
    std::function<void()> loadAll;
    // The praisers' names tapped (the list of who praised the topic).
    std::function<void()> praisers;
  };

  explicit TopicPraiseBar(Host host) : host_(std::move(host)) {}

  // Makes the bar `width` wide; nothing when made already.
  void build(double width);
  // Shows `topic`'s praisers and the order (`newestFirst`), the load-all line when
  // `loadAllShown`; `width` is the page's.
  void refresh(const TopicInfo& topic, bool newestFirst, bool loadAllShown, double width);
  // The header's height: one line, two with the load-all line.
  static double height(bool loadAllShown);

  // The order button is usable (more than one reply); the header shows at all.
  bool orderbyEnabled() const { return orderbyEnabled_; }
  void setOrderbyEnabled(bool enabled) { orderbyEnabled_ = enabled; }
  bool needShowOrderBy() const { return needShowOrderBy_; }
  void setNeedShowOrderBy(bool shown) { needShowOrderBy_ = shown; }

  // The bar and its parts; nullptr before `build`.
  const std::shared_ptr<UIView>& praiseBar() const { return bar_; }
  UIButton* orderButton() const { return orderButton_.get(); }
  UIButton* loadAllButton() const { return loadAllButton_.get(); }
  UILabel* praiseCountLabel() const { return countLabel_.get(); }
  UIButton* praiseListButton() const { return listButton_.get(); }

 private:
  Host host_;
  bool orderbyEnabled_ = false, needShowOrderBy_ = false;
  std::shared_ptr<UIView> bar_;
  std::shared_ptr<UILabel> namesLabel_, countLabel_;
  std::shared_ptr<UIButton> listButton_, orderButton_, loadAllButton_;
};
