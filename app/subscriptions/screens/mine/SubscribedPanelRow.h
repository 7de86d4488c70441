#pragma once

#include <string>

#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

// The rows over a control panel that a left swipe uncovers (move, delete or
// cancel, edit, publish): logo, title, detail, unread badge, petal badge, "自建" tag
// and kind icon. The kinds below say which parts they add and how their buttons
// stand.
class SubscribedPanelRow : public SubscribedResViewCell {
 public:
  void enableSelectedModel(bool on) override;
  void closeEditStatusAnimated(bool animated) override;
  CGFloat getBtnOffsetAfterLayoutControlButtons() override;
  void handleSwipe(bool left) override;
  void handleTap() override;

 protected:
  // With the swipes, the long press and the tap when `gestures`.
  SubscribedPanelRow(SubscribedRowKind kind, std::string reuseIdentifier, bool gestures);

  void bindFolder(const FolderInfor& folder) override;
  void bindResource(const QMResInfo& res) override;
  void layoutRow(CGFloat w, CGFloat h) override;

  // Whether a resource the user made carries the "自建" tag.
  virtual bool showsOwnTag() const { return true; }
  // The folder button's place in a resource row (hidden but in search hits).
  virtual void layoutFolderButton(CGFloat w, CGFloat h);
  // After a folder is bound (search hits hide their folder button and tag).
  virtual void folderBound() {}
  // The action buttons for a bound item in the panel's size; how far the content slides.
  virtual CGFloat layoutControlButtons(CGFloat w, CGFloat h);

 private:
  void buildControlPanel();
  void buildContentViews();
  void installGestures();
  void layoutContent();
  void layoutResource(const QMResInfo& res, CGFloat w, CGFloat h);
  void layoutUserFolder(CGFloat w, CGFloat h, bool plainFolder);
  void slideContentTo(CGFloat x, bool animated, bool openWhenDone);
  void confirmDelete();
  bool isShelfApp(const QMResInfo& res) const;
  bool isFolderItem() const;
};

// A row of the user's own lists.
class SubscribedOwnRow : public SubscribedPanelRow {
 public:
  explicit SubscribedOwnRow(std::string reuseIdentifier);
};

// A row of another user's lists: no gestures, and an add button on special topics
// the viewer does not follow.
class SubscribedOtherUserRow : public SubscribedPanelRow {
 public:
  explicit SubscribedOtherUserRow(std::string reuseIdentifier);

 protected:
  bool showsOwnTag() const override { return false; }
};

// A search hit: the folder that holds it under the title, and only the move button.
class SubscribedSearchHitRow : public SubscribedPanelRow {
 public:
  explicit SubscribedSearchHitRow(std::string reuseIdentifier);

 protected:
  void layoutFolderButton(CGFloat w, CGFloat h) override;
  void folderBound() override;
  CGFloat layoutControlButtons(CGFloat w, CGFloat h) override;
};
