#pragma once

#include <functional>
#include <map>

enum class TorchMode { Off, On, Auto };

// The torch of a camera: present or not, off, on or automatic. Observers hear
// every change of mode, at once, on the thread that made it (the main thread).
class CameraTorch {
 public:
  using Observer = std::function<void(TorchMode)>;

  explicit CameraTorch(bool present) : present_(present) {}

  bool hasTorch() const { return present_; }
  TorchMode torchMode() const { return mode_; }
  // False, and nothing changes, without a torch.
  bool setTorchMode(TorchMode mode);

  // The id to remove the observer with.
  int addObserver(Observer observer);
  void removeObserver(int id);

 private:
  bool present_;
  TorchMode mode_ = TorchMode::Off;
  int nextObserverId_ = 1;
  std::map<int, Observer> observers_;
};
