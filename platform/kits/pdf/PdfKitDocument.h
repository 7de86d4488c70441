#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A page box in the PDF's own user space: the lower-left corner and the size, in
// points (1/72 inch), before the page's rotation.
struct PdfKitRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PdfKitRect&) const = default;
};

enum class PdfKitBox { Media, Crop, Bleed, Trim, Art };

// A page's boxes and its own rotation. A box the page does not state is the one PDF
// puts in its place (the media box for the crop box, the crop box for bleed, trim and
// art), and every box lies within the media box.
struct PdfKitPageGeometry {
  PdfKitRect media, crop, bleed, trim, art;
  int rotation = 0;  // clockwise as the page is viewed: 0, 90, 180 or 270 degrees

  const PdfKitRect& box(PdfKitBox which) const;
};

// One PDF file opened with the PDF kit (poppler), from a file or from bytes held in
// memory, with an owner and a user password (empty: none). A document that poppler
// cannot read, that stays locked (encrypted without the right password), that has
// no page or more pages than PdfKitLimits::kMaxPages is not valid: it has no pages.
// Broken files never throw; they open as not valid. A document may be shared between
// threads; its calls take turns.
//
// A long document (64 pages or more) with plain cross-reference tables is read a page
// at a time: a page costs the same whatever its number and the length of the file
// (poppler reads the whole file and every page before the one asked otherwise).
class PdfKitDocument {
 public:
  static std::shared_ptr<PdfKitDocument> openFile(const std::string& path, const std::string& ownerPassword = {},
                                                  const std::string& userPassword = {});
  // Over a copy of the bytes.
  static std::shared_ptr<PdfKitDocument> openCopy(std::span<const uint8_t> bytes, const std::string& ownerPassword = {},
                                                  const std::string& userPassword = {});
  // Over bytes the document keeps a share of (no copy).
  static std::shared_ptr<PdfKitDocument> openShared(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                    const std::string& ownerPassword = {},
                                                    const std::string& userPassword = {});
  ~PdfKitDocument();
  PdfKitDocument(const PdfKitDocument&) = delete;
  PdfKitDocument& operator=(const PdfKitDocument&) = delete;

  bool isValid() const;
  // 0 when not valid.
  int pageCount() const;
  // Pages count from 1; nothing for a page outside the document.
  std::optional<PdfKitPageGeometry> pageGeometry(int page) const;
  // For a document read a page at a time: a PDF that holds the page, for drawing it
  // with another PDF library; `pageInFile` says which of its pages it is (from 1). A
  // page reached directly comes alone; one turned to comes with the next few pages
  // the way the reading goes, so that the turns after it open no file. nullptr when
  // the page is read from the whole document (draw page `page` of the document's own
  // file or bytes).
  std::shared_ptr<const std::vector<uint8_t>> pageFile(int page, int* pageInFile = nullptr) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  explicit PdfKitDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
