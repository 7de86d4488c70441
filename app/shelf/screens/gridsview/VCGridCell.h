#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shelf/data/download/DownloadDelegate.h"
#include "app/shelf/screens/gridsview/CoverShade.h"
#include "app/shelf/screens/gridsview/GridCellCover.h"
#include "app/shelf/screens/gridsview/GridCellDownloadLook.h"
#include "app/shelf/screens/gridsview/VCCellDelegate.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;
class UILabel;
class downloadController;

// One book of the shelf grid: cover (or a default cover with the title printed on
// it), title, reading progress, PDF badge, the edit checkbox and, while the book
// is not on the device, the download mask with its progress and speed. The last
// cell of a grid is the add tile (canBeEditor off). A book's transfer is the
// shelf list's: the cell takes that download controller from its source and never
// makes one of its own. The cover (GridCellCover) and the download mask, bar and
// speed (GridCellDownloadLook) are parts of their own. Main thread.
class VCGridCell : public UIView, public DownloadDelegate {
 public:
  using Book = std::shared_ptr<book_info>;
  // The download controller the shelf list holds for a book id, or nothing.
  using ControllerSource = std::function<std::shared_ptr<downloadController>(const std::string& fvid)>;

  static constexpr const char* kBookBackground = "Folivant.bundle/book_background.png";
  static constexpr const char* kAddCover = "Folivant.bundle/default_add_cover.png";
  static constexpr const char* kPdfBadge = "Folivant.bundle/book_type_pdf.png";
  static constexpr const char* kCheckboxSelected = "round_checkbox_selected.png";
  static constexpr const char* kCheckboxDeselected = "round_checkbox_deselected.png";
  static constexpr const char* kUnread = "未读";
  static constexpr const char* kReadFormat = "已读%d%%";
  static constexpr const char* kNoSpaceMessage = "对不起，您的爱机没有足够的空间来保存图书。";

  VCGridCell();
  ~VCGridCell() override;

  // The text under the cover: "未读", or "已读%d%%" with current page × 100 / pages (at least 1).
  static std::string readingProgressText(const book_info& book);

  void setCellView();
  void setEditStatus(bool editing);
  void cellPressed();

  // DownloadDelegate (events of the book's controller).
  void didStartDownloadBookForBookinfo(const Book& book) override;
  void didDownloadedForBookinfo(const Book& book) override;
  void didPauseDownloadForBookinfo(const Book& book) override;
  void didMoveProgressBar(float progress, const Book& book) override;
  void didErrorDownloadWithErrorMsg(const std::string& errorMsg, const std::string& extraInfo,
                                    const Book& book) override;
  void didUnEnoughSpaceToDownload(int32_t totalBytes, const Book& book) override;
  void reStartDownloadForBookinfo(const Book& book) override;
  void triggerLoginEventForBookinfo(const Book& book) override;

  // What the shelf fills in before setCellView.
  void setBookinfo(Book book) { m_bookinfo_ = std::move(book); }
  const Book& m_bookinfo() const { return m_bookinfo_; }
  void setTitle(std::string title) { m_title_ = std::move(title); }
  const std::string& title() const { return m_title_; }
  void setLocalCoverName(std::string path) { cover_->setLocalCoverName(std::move(path)); }
  void setUserUUID(std::string uuid) { userUUID_ = std::move(uuid); }
  void setType(int32_t type) { m_type_ = type; }
  int32_t type() const { return m_type_; }
  void setClassID(int32_t id) { m_nClassID_ = id; }
  int32_t classID() const { return m_nClassID_; }
  void setEditMode(bool editing) { m_editMode_ = editing; }
  bool editMode() const { return m_editMode_; }
  void setEditSelect(bool selected) { m_edit_select_ = selected; }
  bool editSelect() const { return m_edit_select_; }
  void setShow(bool shown) { m_bShow_ = shown; }
  bool isShown() const { return m_bShow_; }
  void setCanBeEditor(bool editable) { canBeEditor_ = editable; }
  bool canBeEditor() const { return canBeEditor_; }
  void setHasToHide(bool hide) { hasToHide_ = hide; }
  bool hasToHide() const { return hasToHide_; }
  void setTouchLocation(CGPoint point) { touchLocation_ = point; }
  CGPoint touchLocation() const { return touchLocation_; }
  void setViewDelegate(std::weak_ptr<VCCellDelegate> delegate) { m_viewDelegate_ = std::move(delegate); }
  void setControllerSource(ControllerSource source) { controllerSource_ = std::move(source); }

  const std::shared_ptr<downloadController>& downloadControllerOfBook() const { return m_download_controller_; }
  GridCellCover& cover() const { return *cover_; }
  GridCellDownloadLook& downloadLook() const { return *look_; }
  UIImageView* backGroundView() const { return m_backGroundView_.get(); }
  UIImageView* bookTypeView() const { return m_bookTypeView_.get(); }
  UIButton* editView() const { return m_editView_.get(); }
  UILabel* mainTitleLabel() const { return m_mainTitleLabel_.get(); }
  UILabel* subTitleLabel() const { return m_subTitleLabel_.get(); }
  bool hasEditShade() const { return editShade_.shown(); }
  bool isPhone() const;

 private:
  std::shared_ptr<VCGridCell> self();
  std::shared_ptr<VCCellDelegate> delegate() const { return m_viewDelegate_.lock(); }
  CGRect coverFrame() const;
  void initLables();
  void initBookTypeView();
  void initEditView();
  void initDownloader();
  void adjustAllViewFrame();
  void setAddTile();
  void pausedByNetwork();

  std::shared_ptr<GridCellCover> cover_;
  std::shared_ptr<GridCellDownloadLook> look_ = std::make_shared<GridCellDownloadLook>();
  std::shared_ptr<UIButton> m_editView_;
  std::shared_ptr<UIImageView> m_backGroundView_;
  std::shared_ptr<UIImageView> m_bookTypeView_;
  std::string m_title_;
  std::shared_ptr<UILabel> m_mainTitleLabel_;
  std::shared_ptr<UILabel> m_subTitleLabel_;
  bool m_editMode_ = false;
  bool m_edit_select_ = false;
  bool m_bShow_ = false;
  int32_t m_type_ = 1;
  int32_t m_nClassID_ = 0;
  Book m_bookinfo_;
  std::shared_ptr<downloadController> m_download_controller_;
  std::weak_ptr<VCCellDelegate> m_viewDelegate_;
  CGPoint touchLocation_{};
  CoverShade editShade_{0.4};
  bool canBeEditor_ = true;
  bool hasToHide_ = false;
  std::string userUUID_;
  ControllerSource controllerSource_;
};
