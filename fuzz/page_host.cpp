// Loads any bytes as an HTML string into a web view whose page host is the plain
// page engine, lets the load finish, draws the view and asks for the title: the
// whole road from a page's bytes to its pixels. Nothing may crash, leak or overflow.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/PlainPageHost.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string html(reinterpret_cast<const char*>(data), size);
  auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 160, 240));
  web->setPageHost(std::make_shared<PlainPageHost>());
  web->loadHTMLString(html, "http://pages.test/dir/page.html");
  if (!RunLoop::main().runUntil([&] { return !web->isLoading(); }, 10)) std::abort();
  if (!UIViewSnapshot(*web, 1)) std::abort();
  web->stringByEvaluatingJavaScriptFromString("document.title;");
  web->stopLoading();
  return 0;
}
