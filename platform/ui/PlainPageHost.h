#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIWebView.h"

class UIView;

// The desktop's stand-in for a web engine, for documents of plain structure. The
// blocks of the document's body (headings, paragraphs, list items, cells and the
// like) are drawn as text, one below the other, in the web view's scroll view; a
// block inside a link is drawn in the link colour and a tap on it follows the link
// as a link click. Scripts do not run: the only script answered is
// "document.title;". What a tapped block does can be changed by a subclass.
class PlainPageHost : public UIWebPageHost {
 public:
  struct Block {
    std::string text;   // white space collapsed; a <br> gives a line break
    int heading = 0;    // 1 to 6 for <h1> to <h6>, else 0
    std::string href;   // the address of the innermost enclosing link, resolved; "" when none
    // The data-* attributes of the block and the elements around it, without the
    // "data-" (the innermost element's value wins).
    std::map<std::string, std::string> data;
  };

  // The blocks of an HTML document, in document order; empty blocks are left out.
  // Relative link addresses are resolved against `baseURL` when it is http or https;
  // elsewhere only absolute ones are kept.
  static std::vector<Block> blocksOf(const std::string& html, const std::string& baseURL);
  static std::string titleOf(const std::string& html);

  // Whether loaded documents are drawn (on by default).
  bool draws() const { return draws_; }
  void setDraws(bool on) { draws_ = on; }

  void documentDidLoad(UIWebView& webView, const UIWebDocument& document) override;
  void documentWillUnload(UIWebView& webView) override;
  std::string evaluateScript(UIWebView& webView, const std::string& script) override;

 protected:
  // A tap on a block that is tappable (see isTappable): follows its link.
  virtual void blockTapped(UIWebView& webView, const Block& block);
  virtual bool isTappable(const Block& block) const { return !block.href.empty(); }

 private:
  void draw(UIWebView& webView);

  bool draws_ = true;
  std::string title_;
  std::vector<Block> blocks_;
  std::shared_ptr<UIView> content_;
};
