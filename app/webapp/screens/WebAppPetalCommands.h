#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Json.h"

class NewPetalModel;
class WebAppViewController;

// The web apps' petal command "CLIENT_SHOW_PETAL": type 1 a person's petal pop-up
// over the host (its tag kept in `prViewTag`, so the host hides and shows it with
// itself), type 2 a resource's counts under the page's title. install() sets the
// entry in WebAppCommandTable (once). Main thread.
class WebAppPetalCommands {
 public:
  static constexpr long kTagBase = 100000;
  static constexpr long kTagSpan = 999999;

  static void install();
  static void reinstall();

  static void showPetalViewWithInfor(WebAppViewController& host, const Json& userInfo);
  // "CLIENT_SHOW_COURSE_PETAL": the score flowers of a class's students over the
  // window, the teacher's (with bonus points) when "isTeamTeacher" is present.
  static void showNewPetalClass(WebAppViewController& host, const Json& userInfo);
  // A bonus given on the panel: the page refreshes; a done one adds the points.
  static void bonusAnswered(WebAppViewController& host, std::vector<std::shared_ptr<NewPetalModel>>& scores,
                            const std::optional<Json>& answer, int64_t row, int64_t points);
  // A pop-up's tag from a random number: never below kTagBase.
  static long petalTag(long random);
};
