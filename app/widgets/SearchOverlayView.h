#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class QMDiscoverySearchBar;
class UIScrollView;
struct NSNotification;

// What the search overlays laid over a list or a picker have in common: the search
// field in the overlay's bar, the grey panel of recent words under it (which each
// overlay fills; a tap on its free space with words in the field shows the
// results), the result table, the refusal of blank words, the watch on the keyboard
// while the overlay is in a window (the panel ends above a keyboard that would cover
// its words), the cross-fade between the panel and the results, and the field
// sliding into the bar. Each overlay keeps its own bar, rows, searching and delegate.
class SearchOverlayView : public UIView,
                          public UITextFieldDelegate,
                          public UIMyTableViewDataSource,
                          public UIMyTableViewDelegate {
 public:
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kInvalidWordsText = "无效的检索词";
  static constexpr const char* kInvalidWordsButton = "确定";
  static constexpr double kCrossFadeSeconds = 0.3;
  static constexpr double kFieldSlideSeconds = 0.25;

  // Which blanks the field's words lose at both ends: spaces and tabs only, or any
  // white space (the ideographic space among it).
  enum class FieldBlanks { spacesAndTabs, whitespace };
  // What the overlay does each time it is put in a window: reads its recent words
  // (`overlayWillShowWords`), then gives the field the keyboard; or nothing, for an
  // overlay that does both once, as it is made and shown (not when its view comes back
  // into the window).
  enum class WindowEntry { wordsAndKeyboard, nothing };

  ~SearchOverlayView() override;

  // The field's words without the blanks of the overlay's kind at both ends.
  virtual std::string fieldWords() const;
  // Watches the keyboard while in a window, then does what its window entry says.
  void didMoveToWindow() override;

 protected:
  explicit SearchOverlayView(CGRect frame, FieldBlanks blanks = FieldBlanks::spacesAndTabs,
                             WindowEntry entry = WindowEntry::wordsAndKeyboard);

  // The field at `frame`, whose return key searches and whose delegate is the overlay.
  std::shared_ptr<QMDiscoverySearchBar> makeSearchField(CGRect frame, const std::string& placeholder);
  // The grey panel at `frame`; with `freeTapShowsResults` a button under its content
  // hides the keyboard and shows the results when the field holds words.
  std::shared_ptr<UIScrollView> makeWordsPanel(CGRect frame, bool freeTapShowsResults);
  // The hidden white result table at `frame`, the overlay its source and delegate.
  std::shared_ptr<UIMyTableView> makeResultTable(CGRect frame, int32_t refreshViewType);
  // An alert for a field that holds no words; true when it was shown.
  bool refusedBlankWords(const std::string& words) const;

  // The field slides from `from` into its place in the bar and takes the keyboard.
  void slideFieldIn(const CGRect& from);
  // Fades the results in over the words, or the words back in.
  void fadeToResults();
  void fadeToWords();
  // The results in front at once, without a fade.
  void showResultsAtOnce();
  bool showingResults() const { return showingResults_; }

  // The panel's height for a keyboard `keyboardHeight` high (0: none) when its words
  // end `wordsBottom` below its top, set at once or over `duration`.
  void fitWordsPanel(double wordsBottom, double keyboardHeight, double duration);
  // The keyboard's animation time in a keyboard notification, else the usual one.
  static double keyboardDuration(const NSNotification& note);

  // What the overlay does when the keyboard comes or goes (`height` 0).
  virtual void keyboardWillChange(const NSNotification& note, double height) = 0;
  // Reads the recent words each time the overlay is put in a window (with the window
  // entry `wordsAndKeyboard`); nothing by default.
  virtual void overlayWillShowWords() {}

  std::shared_ptr<QMDiscoverySearchBar> field_;
  std::shared_ptr<UIScrollView> wordsPanel_;
  std::shared_ptr<UIMyTableView> resultTable_;

 private:
  std::weak_ptr<SearchOverlayView> weakOverlay();

  const FieldBlanks blanks_;
  const WindowEntry entry_;
  bool observing_ = false;
  bool showingResults_ = false;  // which of the panel and the table a fade ends with
};
