#pragma once

#include <string>

#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

// A recommended resource: logo, title, detail and petal badge, with the add and
// added buttons (a tap the owner handles turns one into the other).
class SubscribedRecommendRow : public SubscribedResViewCell {
 public:
  explicit SubscribedRecommendRow(std::string reuseIdentifier);

 protected:
  void bindResource(const QMResInfo& res) override;
  void layoutRow(CGFloat w, CGFloat h) override;
};

// A text entry: its title and the arrow.
class SubscribedTextRow : public SubscribedResViewCell {
 public:
  explicit SubscribedTextRow(std::string reuseIdentifier);

 protected:
  void bindResource(const QMResInfo& res) override;
  void layoutRow(CGFloat w, CGFloat h) override;
};
