#include "app/forwarding/share/SharePanel.h"

#include "app/forwarding/share/ShareListViewController.h"
#include "app/forwarding/share/WeiboAuthorizeViewController.h"

namespace share_panel_detail {

class ShareListPanel : public SharePanel {
 public:
  ShareListPanel(const SharePanelItem& item, std::weak_ptr<ShareListViewDelegate> delegate)
      : item_(item), sheet_(ShareListViewController::create()) {
    sheet_->setDelegate(std::move(delegate));
    sheet_->shareMediaType = item.mediaType;
    sheet_->postTitle = item.postTitle;
    sheet_->postText = item.postText;
    sheet_->postDescription = item.postDescription;
    sheet_->thumbImageURL = item.thumbImageURL;
    sheet_->targetURL = item.targetURL;
    sheet_->shareLink = item.shareLink;
  }
  UIView& view() override { return *sheet_->view(); }
  std::shared_ptr<UIView> sharedView() override { return sheet_->view()->sharedView(); }
  void showPanel() override { sheet_->showPanalView(); }
  void hidePanel() override { sheet_->hidePanalView(); }
  const SharePanelItem& item() const override { return item_; }
  void setDelegate(std::weak_ptr<ShareListViewDelegate> delegate) override { sheet_->setDelegate(std::move(delegate)); }

 private:
  SharePanelItem item_;
  std::shared_ptr<ShareListViewController> sheet_;
};

}  // namespace share_panel_detail

std::shared_ptr<SharePanel> SharePanel::make(const SharePanelItem& item, std::weak_ptr<ShareListViewDelegate> delegate) {
  return std::make_shared<share_panel_detail::ShareListPanel>(item, std::move(delegate));
}

bool SharePanel::isWeiboAuthorizePage(const UIViewController* screen) {
  return dynamic_cast<const WeiboAuthorizeViewController*>(screen) != nullptr;
}
