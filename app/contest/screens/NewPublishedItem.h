#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpCancelToken.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"

class ContestPageInfo;
class UIButton;
class UILabel;

// Hears a tap on a contest tile.
class NewPublishedItemDelegate {
 public:
  virtual ~NewPublishedItemDelegate() = default;
  virtual void didSelectedItemWithDataIndex(int64_t dataIndex) = 0;
};

// One contest tile, 96 by 142 points: the entry's picture (or its words over the
// placeholder), a vote badge at the top right and a band with author and unit. The
// tile loads its own picture; refilled, it drops the request for the old one.
class NewPublishedItem : public UIView {
 public:
  static constexpr CGFloat kWidth = 96;
  static constexpr CGFloat kHeight = 142;
  static constexpr const char* kPlaceholderImageName = "eb_item_default.png";
  static constexpr const char* kVoteImageName = "eb_vote_small.png";

  explicit NewPublishedItem(CGRect frame);
  ~NewPublishedItem() override;

  // The vote count as a tile shows it: "999", "1k+" from 1000 on.
  static std::string voteText(int64_t votes);

  int64_t dataIndex() const { return dataIndex_; }
  void setDataIndex(int64_t index) { dataIndex_ = index; }
  const std::string& netCoverUrl() const { return netCoverUrl_; }
  void setNetCoverUrl(const std::string& url) { netCoverUrl_ = url; }
  void setDelegate(std::weak_ptr<NewPublishedItemDelegate> delegate) { delegate_ = std::move(delegate); }

  UIButton& buttonCover() const { return *buttonCover_; }
  UILabel& labelVote() const { return *labelVote_; }
  UILabel& labelText() const { return *labelText_; }
  UILabel& labelAuthor() const { return *labelAuthor_; }
  UILabel& labelFacility() const { return *labelFacility_; }
  // Whether the picture is on its way: asked for, or come and being fitted to the tile.
  bool isLoadingCover() const { return loading_; }

  // Shows the placeholder, then the picture of netCoverUrl (its "mid" size), from
  // the image cache or the network.
  void downloadCover();

 private:
  void coverArrived(const std::string& address, const std::vector<uint8_t>& body);
  void showCover(const std::shared_ptr<UIImage>& image);
  void cancelCover();

  int64_t dataIndex_ = 0;
  std::string netCoverUrl_;
  std::string coverAddress_;
  std::shared_ptr<UIButton> buttonCover_;
  std::shared_ptr<UILabel> labelVote_;
  std::shared_ptr<UILabel> labelText_;
  std::shared_ptr<UILabel> labelAuthor_;
  std::shared_ptr<UILabel> labelFacility_;
  std::weak_ptr<NewPublishedItemDelegate> delegate_;
  HttpCancelToken request_;
  bool loading_ = false;
};

// A table row of three tiles.
class NewPublishedCell : public UITableViewCell {
 public:
  explicit NewPublishedCell(const std::string& reuseIdentifier);
  ~NewPublishedCell() override;

  NewPublishedItem& cellItemFirst() const { return *items_[0]; }
  NewPublishedItem& cellItemSecond() const { return *items_[1]; }
  NewPublishedItem& cellItemThird() const { return *items_[2]; }
  NewPublishedItem& item(int i) const { return *items_[static_cast<size_t>(i)]; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<NewPublishedItem> items_[3];
};

// The grid both contest lists share: three entries a row, 152 points a row.
namespace ContestGrid {
inline constexpr CGFloat kRowHeight = 152;
inline constexpr const char* kReuseIdentifier = "NewPublishedCell";
int64_t rowCount(int64_t entries);
// Fills a tile from an entry and starts its picture.
void bindDataInforAtIndex(const ContestPageInfo& entry, int64_t index, NewPublishedItem& item);
// Fills row `row` of a grid of `entries`: the tiles of the entries 3r to 3r + 2
// are filled, the rest hidden and not touchable.
void fillRow(NewPublishedCell& cell, int64_t row, int64_t entries,
             const std::function<const ContestPageInfo*(int64_t)>& entryAt);
}  // namespace ContestGrid
