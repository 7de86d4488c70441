#pragma once

#include <any>
#include <memory>

#include "platform/ui/UIAlertView.h"

// The platform's alert with one addition: `eventInfo`, where a screen keeps what
// the answer will need (the group screens: a dictionary with the kind of event and
// its data), so that one alert callback can serve several questions. Keep the
// object itself in it (a shared_ptr): the callback gets the very same one back.
class QMEventAlertView : public UIAlertView {
 public:
  using UIAlertView::UIAlertView;
  static std::shared_ptr<QMEventAlertView> create(std::string title, std::string message,
                                                  std::weak_ptr<UIAlertViewDelegate> delegate,
                                                  std::optional<std::string> cancelButtonTitle,
                                                  std::vector<std::string> otherButtonTitles = {});

  const std::any& eventInfo() const { return eventInfo_; }
  void setEventInfo(std::any info) { eventInfo_ = std::move(info); }

 private:
  std::any eventInfo_;
};
