#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/WebImageOperation.h"
#include "platform/kits/WebImageTypes.h"

class UIView;

// The picture load of one slot of a view (an image view's image, a button's
// image or background for one state), kept as a value attached to the view. A
// new load of the slot replaces the old one, which is cancelled: a result only
// reaches the view while its load is the slot's current one. The load goes with
// the view. Main thread only.
class WebImageViewLoad {
 public:
  // Puts a picture into the slot.
  using Show = std::function<void(const UIImagePtr&)>;

  // Shows the picture cached in memory for the address, else the placeholder, at
  // once; then loads the address through the shared manager (with `login`, when
  // given) and shows what arrives. `completion` sees every delivery (also errors).
  static void start(UIView& view, const std::string& slot, const std::string& url, const UIImagePtr& placeholder,
                    unsigned options, WebImageCompletion completion, Show show,
                    std::optional<WebImageLogin> login = std::nullopt);
  static void cancel(UIView& view, const std::string& slot);
  // The address the slot was last given ("" when none).
  static std::string url(const UIView& view, const std::string& slot);

  explicit WebImageViewLoad(std::string url) : url_(std::move(url)) {}
  ~WebImageViewLoad();
  WebImageViewLoad(const WebImageViewLoad&) = delete;
  WebImageViewLoad& operator=(const WebImageViewLoad&) = delete;

 private:
  std::string url_;
  std::shared_ptr<WebImageOperation> operation_;
};
