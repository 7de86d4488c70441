// Pictures of the widgets as a screen shows them. With QM_SCREENSHOT_DIR set they are
// written there (docs/screenshots/ is made that way); otherwise into a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MyTableRefreshView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

std::string shotPath(const std::string& name) {
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "qm-widget-shots";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

void expectShot(UIDriver& ui, const std::string& name) {
  const std::string path = shotPath(name);
  ASSERT_TRUE(ui.screenshot(path));
  auto image = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 640);  // the screen at scale 2
  EXPECT_EQ(image->pixelHeight(), 1136);
}

// A screen's title bar with a back arrow on the left.
std::shared_ptr<ToolbarWithTitle> addTitleBar(UIDriver& ui, const std::string& title) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
  bar->setTitle(title);
  auto back = std::make_shared<UIButton>(CGRectMake(5, 29, 36, 30));
  back->setTitle("〈", UIControlStateNormal);
  back->setTitleColor(UIColor::colorWithRGB255(38, 140, 230), UIControlStateNormal);
  back->titleLabel()->setFont(getDefaultFontWithSize(20));
  bar->addSubview(back);
  ui.window().addSubview(bar);
  return bar;
}

class NewsList : public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 12; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    static const char* titles[] = {"图书馆新到期刊推荐", "本周讲座：数字阅读与学术写作", "寒假借阅时间调整通知",
                                   "新生入馆教育报名开始", "电子资源校外访问指南", "馆藏古籍数字化成果展"};
    static const char* details[] = {"文献服务部 · 10:24", "学术交流中心 · 昨天", "流通部 · 12月14日",
                                    "读者服务部 · 12月12日", "信息技术部 · 12月10日", "特藏部 · 12月08日"};
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "news");
    cell->textLabel()->setText(titles[p.row % 6]);
    cell->textLabel()->setFont(getDefaultFontWithSize(16));
    cell->detailTextLabel()->setText(details[p.row % 6]);
    cell->detailTextLabel()->setFont(getDefaultFontWithSize(12));
    cell->detailTextLabel()->setTextColor(UIColor::colorWithRGB255(150, 150, 150));
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    return cell;
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 60; }
};

TEST(Screenshots, RefreshableListBeingPulled) {
  UIDriver ui;
  auto source = std::make_shared<NewsList>();
  auto list = UIMyTableView::create(CGRectMake(0, 64, 320, 504));
  list->setDataSource(source);
  list->setDelegate(source);
  list->setRefreshViewType(UIMyTableView::kBoth);
  ui.window().addSubview(list);
  addTitleBar(ui, "通知公告");
  list->layoutIfNeeded();
  list->reloadData();
  list->pushDownRefreshView()->setShowLastUpdateTime(true);
  list->pushDownRefreshView()->refreshLastUpdatedDate();
  ui.advance(0.1);
  ScrollDriver fingers(list->tableView());
  fingers.pullPastTop(64);
  ui.advance(0.3);
  EXPECT_EQ(list->pushDownRefreshView()->statusLabel().text(), "释放刷新");
  EXPECT_FALSE(list->pushDownRefreshView()->lastUpdatedLabel().isHidden());
  expectShot(ui, "refreshable-list-pulled.png");
  fingers.release();
}

TEST(Screenshots, HintBoxWithSpinner) {
  UIDriver ui;
  auto source = std::make_shared<NewsList>();
  auto list = UIMyTableView::create(CGRectMake(0, 64, 320, 504));
  list->setDataSource(source);
  list->setDelegate(source);
  ui.window().addSubview(list);
  addTitleBar(ui, "我的订阅");
  list->reloadData();
  auto box = std::make_shared<MessageCenterView>(CGRectMake(60, 568 - 60 - 75, 200, 60));
  box->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  box->setAlpha(0);
  box->setShowIndicator(true);
  ui.window().addSubview(box);
  box->setMessage("正在载入数据，请稍候...");
  box->setAlpha(1);
  ui.window().bringSubviewToFront(box.get());
  box->show();
  ui.advance(1.3);
  EXPECT_TRUE(box->indicator()->isTurning());
  expectShot(ui, "hint-box-spinner.png");
}

TEST(Screenshots, ScreenOverlayWithSpinner) {
  UIDriver ui;
  auto screen = std::make_shared<UIViewController>();
  ui.window().setRootViewController(screen);
  auto source = std::make_shared<NewsList>();
  auto list = UIMyTableView::create(CGRectMake(0, 64, 320, 504));
  list->setDataSource(source);
  list->setDelegate(source);
  screen->view()->addSubview(list);
  list->reloadData();
  screen->view()->addSubview(addTitleBar(ui, "我的订阅"));
  showHudInView(*screen, *screen->view(), "正在加载...");
  ui.advance(ProgressHUD::kAnimationDuration + 0.2);
  ASSERT_NE(HUD(*screen), nullptr);
  EXPECT_TRUE(HUD(*screen)->indicator().isAnimating());
  expectShot(ui, "hud-spinner.png");
}

TEST(Screenshots, TitleBarWithALongTitle) {
  UIDriver ui;
  auto bar = addTitleBar(ui, "数字图书馆馆藏资源检索与借阅服务使用说明");
  auto more = std::make_shared<UIButton>(CGRectMake(320 - 46, 29, 40, 30));
  more->setTitle("更多", UIControlStateNormal);
  more->setTitleColor(UIColor::colorWithRGB255(38, 140, 230), UIControlStateNormal);
  more->titleLabel()->setFont(getDefaultFontWithSize(15));
  bar->addSubview(more);
  auto body = std::make_shared<UILabel>(CGRectMake(15, 80, 290, 200));
  body->setNumberOfLines(0);
  body->setFont(getDefaultFontWithSize(15));
  body->setTextColor(UIColor::colorWithRGB255(80, 80, 80));
  body->setText("读者可通过统一检索入口查找纸质图书、电子图书、期刊论文与学位论文。登录后可在线预约、续借，"
                "并在“我的书架”中查看借阅记录与到期提醒。");
  ui.window().addSubview(body);
  ui.advance(0.1);
  EXPECT_EQ(bar->titleLable().numberOfLines(), 2);
  expectShot(ui, "title-bar-long-title.png");
}

TEST(Screenshots, EmptyStatePrompt) {
  UIDriver ui;
  ui.window().setBackgroundColor(UIColor::colorWithRGB255(245, 246, 248));
  addTitleBar(ui, "我的笔记");
  auto prompt = std::make_shared<QMPromptView>(CGRectMake(0, 64, 320, 504));
  prompt->setPromptMessage("亲，还没有任何笔记哦");
  ui.window().addSubview(prompt);
  auto shared = std::make_shared<QMPromptView>(CGRectMake(0, 260, 320, 200));
  shared->setPromptMessageWithIgnorePromptImage("亲，还没有共享笔记哦\n快去看看我的好友", "我的好友");
  ui.window().addSubview(shared);
  ui.advance(0.1);
  expectShot(ui, "empty-state-prompt.png");
}

}  // namespace
