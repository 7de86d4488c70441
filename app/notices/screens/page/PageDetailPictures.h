#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CGGeometry.h"

class GroupImageView;
class GroupImageViewDelegate;
class TopicThumbnailRequests;
class UIView;

// The pictures of the note's and the notice's first row on their pages: grey
// bordered tiles, filled, that cannot be deleted, tagged with their order, each with
// the address its thumbnail loads from. Main thread; the row owns them.
class PageDetailPictures {
 public:
  PageDetailPictures();
  ~PageDetailPictures();

  // A tile at `frame` in `parent` for the picture at `address` (possibly empty); a
  // tap on it goes to `delegate`.
  GroupImageView& add(UIView& parent, CGRect frame, const std::string& address,
                      std::weak_ptr<GroupImageViewDelegate> delegate);
  // Each tile's thumbnail asked for: its address as `thumbnail` makes it, or as it is.
  void load(const std::function<std::string(const std::string&)>& thumbnail = {});
  // The requests still out cancelled; their answers are dropped.
  void cancel();
  // The tiles and their addresses forgotten (their parent takes them out itself).
  void forget();
  // A reused row: the requests cancelled, the tiles emptied, taken out and forgotten
  // (their addresses stay until the next fill).
  void takeOut();

  const std::vector<std::shared_ptr<GroupImageView>>& views() const { return views_; }
  const std::vector<std::string>& addresses() const { return addresses_; }
  // Whether `view` is one of the tiles.
  bool holds(const GroupImageView& view) const;

 private:
  std::vector<std::shared_ptr<GroupImageView>> views_;
  std::vector<std::string> addresses_;
  std::unique_ptr<TopicThumbnailRequests> requests_;
};
