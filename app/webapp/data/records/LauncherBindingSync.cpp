#include "app/webapp/data/records/LauncherBindingSync.h"

#include <utility>

namespace {

LauncherBindingSync::Maker& launcherBindingMaker() {
  static LauncherBindingSync::Maker maker;
  return maker;
}

}  // namespace

void LauncherBindingSync::setMaker(Maker maker) { launcherBindingMaker() = std::move(maker); }

std::shared_ptr<LauncherBindingSync> LauncherBindingSync::make() {
  const Maker& maker = launcherBindingMaker();
  return maker ? maker() : nullptr;
}
