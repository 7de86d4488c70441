#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

// What the face grid reports (every operation optional: the defaults do nothing).
class FacialViewDelegate {
 public:
  virtual ~FacialViewDelegate() = default;
  virtual void selectedFacialView(const std::string&) {}
  virtual void deleteSelected() {}
  virtual void sendFace() {}
};

// The grid of the face panel: 8 columns by 5 rows of the 35 faces, the delete
// key (tag 10000) in the last row's sixth cell and the send key over its last two.
class FacialView : public UIView {
 public:
  static constexpr long kDeleteTag = 10000;

  explicit FacialView(CGRect frame);
  // Lays the grid out from the view's own frame; both arguments are unused.
  void loadFacialView(int page, CGSize itemSize);
  const std::vector<std::string>& faces() const { return faces_; }

  FacialViewDelegate* delegate = nullptr;

 private:
  std::vector<std::string> faces_;
};

// The input bar's side of the face panel.
class DXFaceDelegate : public FacialViewDelegate {
 public:
  using FacialViewDelegate::selectedFacialView;
  // An emoji (delete false), or nothing with delete true.
  virtual void selectedFacialView(const std::string& face, bool isDelete) = 0;
  void sendFace() override = 0;
};

// The face panel the input bar shows in place of the keyboard: the grid inset by
// 5 points, its taps passed on to the delegate.
class DXFaceView : public UIView, public FacialViewDelegate {
 public:
  explicit DXFaceView(CGRect frame);

  // Exactly one of the panel's 35 emoji.
  static bool stringIsFace(const std::string& text);

  void selectedFacialView(const std::string& face) override;
  void deleteSelected() override;
  void sendFace() override;

  FacialView& facialView() const { return *facialView_; }
  DXFaceDelegate* delegate = nullptr;

 private:
  std::shared_ptr<FacialView> facialView_;
};
