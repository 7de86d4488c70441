#pragma once

#include <functional>
#include <memory>

#include "app/course/screens/homes/StudentOpenLuckView.h"

class Chapter;
class Clazz;
class UIView;

// The student course home's unlock panel: the panel view over the home, faded in
// for a row's knowledge point and out when it is dismissed or has unlocked the
// point; after an unlock the home loads its course again once the service has
// taken the new lock (`kReloadAfterUnlockSeconds` later).
class StudentUnlockPanel : public openLuckViewDelegate, public std::enable_shared_from_this<StudentUnlockPanel> {
 public:
  static constexpr double kFadeSeconds = 0.35;
  static constexpr double kReloadAfterUnlockSeconds = 3;

  // `reload`: loads the home's course again.
  static std::shared_ptr<StudentUnlockPanel> create(CGRect frame, std::function<void()> reload);

  // Puts the panel on `root` (transparent until shown).
  void attach(UIView& root);
  // Fades the panel in with a new code picture for `chapter`'s unlock.
  void show(const std::shared_ptr<Chapter>& chapter, const std::shared_ptr<Clazz>& clazz);

  // openLuckViewDelegate
  void openLuckViewOnlyHidden() override;
  void shouldUpdateData() override;

  StudentOpenLuckView& view() const { return *view_; }

 private:
  StudentUnlockPanel(CGRect frame, std::function<void()> reload);

  std::shared_ptr<StudentOpenLuckView> view_;
  std::function<void()> reload_;
};
