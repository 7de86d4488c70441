#pragma once

// Private to platform/kits: the web links of a PDF page, for the previewer.

#include <string>
#include <vector>

#include "platform/kits/document/CGPDFDocument.h"

namespace cgpdf_internal {

struct PageLink {
  CGRect rect;  // in page space
  std::string url;
};

// The page's link annotations that open an address (URI actions), in file order.
std::vector<PageLink> linksOfPage(const CGPDFPageRef& page);

}  // namespace cgpdf_internal
