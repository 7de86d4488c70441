#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class RssAppInfo;
class UIButton;
class UIImageView;
class UILabel;

// What a market row reports: its add button and its remove action.
class AppMarketCellDelegate {
 public:
  virtual ~AppMarketCellDelegate() = default;
  virtual void collectionButtonPressedInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) = 0;
  virtual void removeFromCollectionInRssSiteListCell(const std::shared_ptr<RssAppInfo>& app) = 0;
};

// One app of a market: logo, name and abstract, and at the right the add button
// (not bound) or the added mark (bound; a tap on it unbinds unless the user may
// not remove the app). The app's `siteState` says which.
class AppMarketCell : public UITableViewCell {
 public:
  static constexpr const char* kAddedImage = "rss_add_to_collection_done.png";

  AppMarketCell(const std::string& identifier, std::weak_ptr<AppMarketCellDelegate> delegate);

  void bind(const std::shared_ptr<RssAppInfo>& app);
  void layoutSubviews() override;
  UIButton& stateButton() const { return *button_; }

 private:
  void showState();
  void buttonPressed();

  std::weak_ptr<AppMarketCellDelegate> delegate_;
  std::shared_ptr<RssAppInfo> app_;
  std::shared_ptr<UIImageView> logo_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> abstract_;
  std::shared_ptr<UIButton> button_;
};
