#pragma once

#include <memory>

class Clazz;

// Who takes a class chosen on the statistics pages back: the statistics pages hand
// the class to the screen that opened them when they go; the opener makes it its
// current class when its ID differs.
class sendClazzInfo {
 public:
  virtual ~sendClazzInfo() = default;
  virtual void sendBackClazzInfo(const std::shared_ptr<Clazz>& clazz) = 0;
};
