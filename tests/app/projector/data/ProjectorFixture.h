#pragma once
// What the projector tests share: a receiver on 127.0.0.1 (a free port), a sample
// presentation, and recorders of the link's and the protocol's callbacks.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/projector/data/ControlPPTDisplay.h"
#include "app/projector/data/SocketConnector.h"
#include "platform/core/ZipWriter.h"
#include "service/projector/ProjectorReceiver.h"

namespace projector_test {

inline ProjectorReceiver::Options receiverOptions() {
  ProjectorReceiver::Options options;
  options.port = 0;
  return options;
}

// A .pptx with `slides` slide parts (what the receiver counts).
inline void writePresentation(const std::string& path, int slides) {
  ZipWriter zip(path);
  zip.addFile("[Content_Types].xml", std::string_view("<Types/>"));
  zip.addFile("ppt/presentation.xml", std::string_view("<p:presentation/>"));
  for (int i = 1; i <= slides; ++i)
    zip.addFile("ppt/slides/slide" + std::to_string(i) + ".xml", std::string_view("<p:sld/>"));
  zip.close();
}

struct LinkEvents : SocketConnectorDelegate {
  int handshakes = 0;
  int disconnects = 0;
  void didHandShake(SocketConnector&, bool success) override { handshakes += success ? 1 : 0; }
  void socketConnectorDidDisconnect(SocketConnector&) override { ++disconnects; }
};

// Callbacks of the protocol arrive on workers.
struct SlideEvents : ControlPPTDelegate {
  mutable std::mutex mutex;
  std::vector<int> pages;
  std::vector<std::pair<std::string, bool>> errors;
  void didReceivePage(ControlPPTDisplay&, int slide) override {
    std::lock_guard lock(mutex);
    pages.push_back(slide);
  }
  void ControlPPTDisplayWithSocketError(ControlPPTDisplay&, const std::string& message, bool retry) override {
    std::lock_guard lock(mutex);
    errors.emplace_back(message, retry);
  }
  size_t pageCount() const {
    std::lock_guard lock(mutex);
    return pages.size();
  }
  size_t errorCount() const {
    std::lock_guard lock(mutex);
    return errors.size();
  }
};

}  // namespace projector_test
