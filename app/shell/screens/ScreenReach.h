#pragma once

#include <optional>
#include <string>
#include <vector>

// How a person reaches a screen of the client: by a chain of taps from a tab, from a
// page of a web app, from a push, or not at all (and why). The ways of every screen
// the client registers are one table, in ScreenReach.cpp; `client --list-screens`
// prints it and the docs' screen tables are made from that list.
struct ScreenReach {
  enum class Way { Taps, Page, Push, None };
  struct Step {
    std::string label;   // what the person taps, as it reads
    std::string screen;  // the registered screen the tap opens; "" when it opens none (a menu)
  };

  std::string screen;
  Way way = Way::None;
  std::vector<Step> steps;  // Taps: from a tab, whose root is the first step's screen
  std::string note;         // Page, Push, None: in words; Taps: what the chain needs, if anything

  // As `client --list-screens` prints it: "首页 → 我的小组 → + → 新建文件夹",
  // "page: …", "push: …" or "no entry: …".
  std::string text() const;

  // A way written as the table writes it: steps joined by " → ", a step's screen in
  // brackets after its label ("我的小组 [MyGroupViewController]"; the last step opens
  // `screen`), a note after " ; "; or "page: ", "push: ", "no entry: " and words.
  // Nothing for a chain that does not start at a tab, a step without a label, or
  // empty words.
  static std::optional<ScreenReach> parse(const std::string& screen, const std::string& written);

  // The tabs' labels and their roots' screens.
  static const std::vector<Step>& tabs();
  // Every screen's way, and one screen's (null when the table has none).
  static const std::vector<ScreenReach>& all();
  static const ScreenReach* of(const std::string& screen);
};
