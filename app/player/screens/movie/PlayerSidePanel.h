#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/player/screens/movie/PlayerEpisodeList.h"
#include "platform/ui/UITableView.h"

class MoviePlayerDownloadList;
class UIButton;
class UITextView;
class videoInfo;

// The movie player's menu at the right edge and the side panel it slides in: the
// menu's buttons (introduction, episode list, download list when downloads are
// allowed; none in course mode) stay disabled until the list step ends; a tap opens
// the panel on its content, a tap on another button switches the content, a tap on
// the shown one slides the panel out. The player lends the episodes, the playing
// one, the start of an episode and the hiding of its controls through a `Host`.
class PlayerSidePanel : public std::enable_shared_from_this<PlayerSidePanel> {
 public:
  enum Content { kIntroduction, kEpisodes, kDownloads, kContentCount };
  static constexpr const char* kNoIntroduction = "暂无视频课程简介";
  static constexpr CGFloat kMenuWidth = 50;
  static constexpr CGFloat kPanelWidth = 260;
  static constexpr double kSlideDuration = 0.5;

  struct Host {
    PlayerEpisodeList::Host episodes;
    // The controls fade out (a tap on the picture slid the panel out).
    std::function<void()> hideControls;
  };

  explicit PlayerSidePanel(Host host);

  // The menu (no buttons in `courseMode`, a download button with `canDownload`)
  // and the panel with the introduction `introduce`, the episode list and the
  // download list (with `canDownload`), at the right edge of `view`.
  void buildMenu(UIView& view, bool courseMode, bool canDownload);
  void buildSidePanel(UIView& view, const std::string& introduce, bool canDownload);

  void setMenuButtonsEnabled(bool enabled);
  void setIntroduction(const std::string& text);
  // The list step's episodes in the lists, `row` the playing one in the middle.
  void showEpisodes(const std::vector<std::shared_ptr<videoInfo>>& videos, int64_t row);
  // The episode of `row` plays next: outlined, scrolled into sight.
  void markPlaying(int64_t row);

  void menuTapped(Content content);
  void showMenuAnimation(bool slideIn, bool hideControls);
  void showContent(Content content);
  bool shown() const { return panelShown_; }
  // The player leaves: the download list stops showing progress.
  void close();

  const std::shared_ptr<UIView>& menu() const { return menu_; }
  const std::shared_ptr<UIView>& sidePanel() const { return sidePanel_; }
  const std::shared_ptr<UITableView>& episodeTable() const { return episodeTable_; }
  PlayerEpisodeList& episodeList() const { return *episodeList_; }
  const std::shared_ptr<MoviePlayerDownloadList>& downloadList() const { return downloadList_; }
  const std::shared_ptr<UIButton>& introduceButton() const { return menuButtons_[kIntroduction]; }
  const std::shared_ptr<UIButton>& listButton() const { return menuButtons_[kEpisodes]; }
  const std::shared_ptr<UIButton>& downloadButton() const { return menuButtons_[kDownloads]; }

 private:
  void setMenuImages(int shown);
  void hideContents();

  Host host_;
  std::weak_ptr<UIView> view_;
  bool panelShown_ = false;
  Content panelContent_ = kEpisodes;
  std::shared_ptr<UIView> menu_;
  std::shared_ptr<UIButton> menuButtons_[kContentCount];
  std::shared_ptr<UIView> sidePanel_;
  std::shared_ptr<UITableView> episodeTable_;
  std::shared_ptr<PlayerEpisodeList> episodeList_;
  std::shared_ptr<UITextView> introduceView_;
  std::shared_ptr<MoviePlayerDownloadList> downloadList_;
};
