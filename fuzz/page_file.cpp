// Reads any bytes as a page file through the page engines, as the page parser does:
// engine choice, header, rows (line by line and whole), the embedded pictures' own
// page files, and a JPEG page in both its modes. Nothing may crash, overflow or leak,
// and the row lengths the engines announce must hold their rows.
#include <cstdlib>
#include <vector>

#include "app/pagebook/data/englib/CpdgFile.h"
#include "app/pagebook/data/englib/EngBase.h"
#include "app/pagebook/data/englib/EngManagerRead.h"
#include "app/pagebook/data/englib/PdgHeaders.h"
#include "app/pagebook/data/englib/jpegEng.h"

namespace {

constexpr int kMaxRows = 600;              // enough to cross several coded-data blocks
constexpr int32_t kMaxAllBuffer = 1 << 22;  // whole-page reads of small pages only

void decode(const uint8_t* data, size_t size, int depth, bool wholeStream) {
  CpdgFile file;
  const int64_t h = file.LoadPdgFile(data, static_cast<int64_t>(size), 0, 0, 0);
  if (h == 0) std::abort();
  EngManagerRead manager;
  EngBase* engine = manager.constructEng(&file, h);
  if (!engine) return;
  auto* jpeg = dynamic_cast<jpegEng*>(engine);
  if (jpeg) jpeg->setWholeStream(wholeStream);
  engine->parseHeader();

  const int32_t width = engine->getWidth(), lineLength = engine->getLineBufLen();
  if (lineLength < 0 || width < 0) std::abort();
  if (!jpeg && lineLength < (width + 7) / 8) std::abort();
  if (jpeg && !jpeg->wholeStream() && lineLength < 3 * width) std::abort();
  std::vector<uint8_t> line(static_cast<size_t>(lineLength));
  const int rows = jpeg && jpeg->wholeStream() ? 1 : std::min(engine->getHeight(), kMaxRows);
  for (int y = 0; y < rows; ++y) {
    if (!engine->readLine(line.data())) break;
  }
  const int32_t all = engine->getAllBufLen();
  if (all < 0) std::abort();
  if (!jpeg && all <= kMaxAllBuffer && engine->getHeight() <= kMaxRows) {
    std::vector<uint8_t> page(static_cast<size_t>(all) + 1);
    engine->readAll(page.data());
  }

  const int32_t images = engine->getImageNum();
  if (images < 0 || images > 255 || depth > 0) return;
  std::vector<tagPDGImageHeaderShort> records(static_cast<size_t>(images));
  if (images == 0 || !engine->getImageInfo(records.data())) return;
  for (const tagPDGImageHeaderShort& record : records) {
    if (record.offset > size || record.length > size - record.offset) continue;
    decode(data + record.offset, record.length, depth + 1, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode(data, size, 0, false);
  // A JPEG page again in whole-stream mode.
  if (size >= 4 && ((data[0] == 0xFF && data[1] == 0xD8) || (data[0] == 'H' && data[3] == 'J'))) {
    decode(data, size, 0, true);
  }
  return 0;
}
