#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIImage;
class UIImageView;
class UILabel;
class rssNewsInfo;

// The row of one news item in the news list and the favourites list: the title
// (grey once read), the publication date under it, the cover at the right when the
// item has one, and for newspaper items with a section name a band above the title.
// In the favourites list the title follows the item's origin in brackets.
class NewsListViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "RSS";
  static constexpr double kTitleFontSize = 16;
  static constexpr double kDateFontSize = 12;
  static constexpr double kBandHeight = 20;
  static constexpr double kBandNameMinWidth = 45;

  NewsListViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~NewsListViewCell() override;

  // The row height the lists give an item: the news list (`favourites` false) and
  // the favourites list, for a table `tableWidth` wide.
  static double rowHeight(const rssNewsInfo& item, bool favourites, double tableWidth);
  // The title without line feeds, after "[origin] " when the item has an origin.
  // The row of a favourite of another kind than news while no maker is handed over
  // (FavoriteRows): its kind word and title over the author line.
  static std::shared_ptr<UITableViewCell> plainFavouriteRow(const rssNewsInfo& item, const std::string& reuseIdentifier);
  static std::string compositeTitle(const rssNewsInfo& item);
  static std::string titleText(const rssNewsInfo& item);

  void setNewsInfo(const std::shared_ptr<rssNewsInfo>& item);
  const std::shared_ptr<rssNewsInfo>& newsInfo() const { return newsInfo_; }
  void resetCell();
  void downloadImage();
  void setNewsTypeHeader(const std::string& text);
  void setSegView();
  // The pressed look: a row under its category band greys below the band only; a row
  // without a band has the default look.
  void setBandSelectedBackground(bool withBand);
  void reSetTitleLabelTitle();
  void resetFrames(const std::shared_ptr<UIImage>& image);
  void setHighlighted(bool highlighted, bool animated) override;

  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& dateLabel() const { return *dateLabel_; }
  UIImageView& newsImageView() const { return *newsImageView_; }
  UIView& categoryView() const { return *categoryView_; }
  UILabel& categoryNameLab() const { return *categoryNameLab_; }
  UIView& segView() const { return *segView_; }
  bool bandShown() const;
  bool imageShown() const;

 private:
  void paintBand();

  std::shared_ptr<rssNewsInfo> newsInfo_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> dateLabel_;
  std::shared_ptr<UIImageView> newsImageView_;
  std::shared_ptr<UIView> categoryView_;
  std::shared_ptr<UIView> leftSegView_;
  std::shared_ptr<UILabel> categoryNameLab_;
  std::shared_ptr<UIView> segView_;
  bool showsOrigin_ = false;  // the favourites list's rows show the origin before the title
};
