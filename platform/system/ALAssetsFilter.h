#pragma once

// Which assets an album counts and enumerates: all of them, photos only or videos only.
class ALAssetsFilter {
 public:
  enum class Kind { All, Photos, Videos };

  static ALAssetsFilter allAssets() { return ALAssetsFilter(Kind::All); }
  static ALAssetsFilter allPhotos() { return ALAssetsFilter(Kind::Photos); }
  static ALAssetsFilter allVideos() { return ALAssetsFilter(Kind::Videos); }

  Kind kind() const { return kind_; }
  bool acceptsVideo(bool isVideo) const { return kind_ == Kind::All || (kind_ == Kind::Videos) == isVideo; }
  bool operator==(const ALAssetsFilter&) const = default;

 private:
  explicit ALAssetsFilter(Kind kind) : kind_(kind) {}
  Kind kind_ = Kind::All;
};
