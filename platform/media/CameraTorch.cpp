#include "platform/media/CameraTorch.h"

#include <vector>

bool CameraTorch::setTorchMode(TorchMode mode) {
  if (!present_) return false;
  if (mode == mode_) return true;
  mode_ = mode;
  // A copy: an observer may add or remove observers, or change the mode again.
  std::vector<Observer> listeners;
  for (const auto& [id, observer] : observers_) listeners.push_back(observer);
  for (const auto& observer : listeners) observer(mode);
  return true;
}

int CameraTorch::addObserver(Observer observer) {
  const int id = nextObserverId_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void CameraTorch::removeObserver(int id) { observers_.erase(id); }
