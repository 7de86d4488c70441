#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/screens/list/RowSwipeMenu.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class NoteInfo;
class UIButton;
class UIImageView;
class UILabel;
class HttpCancelToken;

// Told about a tap on a note row's read count.
class NoteCellDelegate {
 public:
  virtual ~NoteCellDelegate() = default;
  virtual void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) = 0;
};

// The row of one note: title, summary, thumbnail of the first picture, the
// forwarded-item card, the pinned badge and, when the owner asks, a bottom bar
// with the time and the read, praise and reply counts. A left swipe uncovers the
// action menu (share, pin, move, delete). Heights come from the class operation
// by the same arithmetic as the layout, without a cell. Every control reports
// through a callback; only the pin button acts itself (toggles and saves locally).
class NoteCell : public UITableViewCell, public TransmitInfoViewDelegate {
 public:
  static constexpr const char* kPicturesTitle = "图片";
  static constexpr const char* kPinTitle = "置顶";
  static constexpr const char* kUnpinTitle = "取消置顶";
  static constexpr const char* kShareTitle = "共享";
  static constexpr const char* kUnshareTitle = "取消共享";
  static constexpr const char* kMoveTitle = "移动";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kReadCountFormat = "阅读:%td";
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";
  static constexpr size_t kTitleUnits = 35;
  static constexpr double kSlideDuration = RowSwipeMenu::kSlideDuration;
  static constexpr double kImageTimeout = 20;

  // Row metrics of the phone in use (the 5.5-inch class or every other).
  struct Metrics {
    CGFloat m, t, s, g, i, titleFont, summaryFont;
    CGSize badge;
    static Metrics current(bool needBottom);
  };

  NoteCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~NoteCell() override;

  void configureCell(const std::shared_ptr<NoteInfo>& note, bool needBottom, CGFloat cellWidth,
                     const NSIndexPath& indexPath) {
    configureCell(note, needBottom, cellWidth, indexPath, "");
  }
  void configureCell(const std::shared_ptr<NoteInfo>& note, bool needBottom, CGFloat cellWidth,
                     const NSIndexPath& indexPath, const std::string& searchWords);
  static CGFloat heigthForCellWithInfo(NoteInfo& note, bool needBottom, CGFloat cellWidth);
  CGFloat moreViewWidth() const;
  void closeOperateMenu();

  static std::string FormattingNumber(int64_t count);
  static std::string getStirngWithString(const std::string& text);
  static CGFloat getStringHeight(const std::string& text, CGFloat fontSize, bool fontBold, CGFloat viewWidth);
  static CGFloat getStringWidth(const std::string& text, CGFloat fontSize, bool fontBold, CGFloat viewHeight);

  // Button targets.
  void shareBtnAction();
  void setTopBtnAction();
  void moveBtnAction();
  void deleteBtnAction();
  void readCountBtnAction();
  void praiseBtnAction();
  void replyBtnAction();
  void swipeLeftAction();
  void swipeRightAction();
  // Cancels every unfinished picture request.
  void quitNetWork();

  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override;
  void prepareForReuse() override;
  // The table's swipes open and close the menu.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override;

  const std::shared_ptr<NoteInfo>& info() const { return info_; }
  bool canShare = false;
  bool isShare = false;
  std::weak_ptr<NoteCellDelegate> delegate;
  std::function<void()> moveActionBlock;
  std::function<void()> deleteActionBlock;
  std::function<void(const std::shared_ptr<NoteInfo>&)> setTopActionBlock;
  std::function<void(const std::shared_ptr<NoteInfo>&)> shareActionBlock;
  std::function<bool()> showOperateMenu;
  std::function<void()> hideOperateMenu;
  std::function<void()> praiseBtnActionBlock;
  std::function<void()> replyBtnActionBlock;
  std::function<void(const Json&, int64_t)> transmitContentWithQuote;
  std::function<void(const Json&, int64_t)> transmitSourceWithQuote;

  // The views, for the owner's tests and pictures.
  UIView& mainView() const { return *mainView_; }
  UIView& moreView() const { return *moreView_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& contentLabel() const { return *contentLabel_; }
  UIButton& topBtn() const { return *topBtn_; }
  UIImageView& img() const { return *img_; }
  UIView& bottomView() const { return *bottomView_; }
  UILabel& readLabel() const { return *readLabel_; }
  UILabel& updatetimeLab() const { return *updatetimeLab_; }
  TransmitInfoView& ztView() const { return *ztView_; }
  UIButton& shareButton() const { return *shareBtn_; }
  UIButton& pinButton() const { return *pinBtn_; }
  UIButton& moveButton() const { return *moveBtn_; }
  UIButton& deleteButton() const { return *deleteBtn_; }
  UIButton& readButton() const { return *readButton_; }
  UIButton& praiseButton() const { return *praiseBtn_; }
  UIButton& replyButton() const { return *replyBtn_; }
  UILabel& praiseCountLabel() const { return *praiseCountLabel_; }
  size_t pendingImageRequests() const;

 private:
  struct Request;
  void slideFront(CGFloat x);
  void layoutBottomBar(const Metrics& metrics, CGFloat width);
  void layoutMenu(CGFloat cellWidth, CGFloat height);
  void showThumbnail(CGFloat side);
  void downLoadImageForImageview(const std::string& urlStr);
  void downLoadImage(const std::string& urlStr);
  void addPlaceHolderImageForImageview();
  void removePlaceHolderImageForImageview();

  std::shared_ptr<NoteInfo> info_;
  std::shared_ptr<UIView> mainView_, moreView_, bottomView_;
  std::shared_ptr<UILabel> titleLabel_, contentLabel_, updatetimeLab_, readLabel_, praiseCountLabel_, replyCountLabel_;
  std::shared_ptr<UIButton> topBtn_, readButton_, praiseBtn_, replyBtn_, shareBtn_, pinBtn_, moveBtn_, deleteBtn_;
  std::shared_ptr<UIImageView> img_, placeholder_;
  std::shared_ptr<TransmitInfoView> ztView_;
  std::vector<std::shared_ptr<Request>> requests_;
};
