/*
 * Paints platform pages through Qt, on a preview, a printer or a PDF, and reads image files into
 * platform bitmaps. Positions on a page count in units_per_inch, and paint scales them to the
 * device's resolution. The paper must be loaded before a painter begins on the device. write_pdf
 * builds the document in memory and touches the file only after the painting has succeeded.
 */
#include "desktop/painting.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>

#include "desktop/look.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

QRect qrect(const Area& area) { return {area.left, area.top, area.width, area.height}; }

QFont qfont(const Font& font) {
  QFont made(qstring(font.typeface));
  // In page units, which paint's transform scales. Qt refuses a pixel size of 0, hence the
  // minimum.
  made.setPixelSize(std::max(1, font.height()));
  made.setBold(font.is_bold());
  made.setItalic((font.style & font_style::italic) != 0);
  made.setHintingPreference(QFont::PreferNoHinting);
  return made;
}

QImage qimage(const Bitmap& bitmap) {
  QImage image(bitmap.size.width, bitmap.size.height, QImage::Format_RGB32);
  for (int at = 0; const std::uint32_t pixel : bitmap.pixels) {
    // Pixels run row by row: in a width of 4, number 6 lands at x 2, y 1. The top byte makes the
    // pixel opaque.
    image.setPixel(at % image.width(), at / image.width(), 0xFF000000 | pixel);
    ++at;
  }
  return image;
}

}  // namespace

void load_paper(QPagedPaintDevice& device, Size paper) {
  // The sheet is described upright and the orientation turns it: a paper 1100 wide and 850 high
  // becomes 850 by 1100 in landscape.
  const QSizeF inches =
      QSizeF(std::min(paper.width, paper.height), std::max(paper.width, paper.height)) / units_per_inch;
  const auto turned = paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait;
  device.setPageLayout({QPageSize(inches, QPageSize::Inch), turned, {}});
}

void paint(QPainter& painter, const Page& page) {
  const qreal scale = qreal(painter.device()->logicalDpiX()) / units_per_inch;
  // Replaces the transform, so the scale doesn't build up when one painter paints several pages.
  painter.setTransform(QTransform::fromScale(scale, scale));
  painter.setRenderHint(QPainter::LosslessImageRendering);
  for (const PlacedImage& image : page.images) painter.drawImage(qrect(image.area), qimage(image.bitmap));

  painter.setFont(qfont(page.font));
  // Red is in the lowest byte: 0x0000FF is pure red.
  painter.setPen(QColor(page.font.color & 0xFF, (page.font.color >> 8) & 0xFF, (page.font.color >> 16) & 0xFF));
  const QFontMetrics metrics = painter.fontMetrics();
  for (const auto& [area, text] : page.texts) {
    // drawText wants the baseline, which lies one ascent below the top of the area.
    painter.drawText(area.left, area.top + metrics.ascent(),
                     metrics.elidedText(qstring(text), Qt::ElideRight, area.width));
  }
}

bool paint(QPagedPaintDevice& device, const Printout& printout, int first, int last) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int number = first; number <= last; ++number) {
    // The device starts out on its first page, so a new one is needed only between pages.
    if (number > first && !device.newPage()) return false;
    paint(painter, printout.page(number));
  }
  return painter.end();
}

void write_pdf(const Printout& printout, std::string_view file, int first, int last) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&bytes);
  pdf.setTitle(qstring(printout.title()));
  pdf.setCreator("QUOR");
  load_paper(pdf, printout.page(1).paper);
  if (!paint(pdf, printout, first, last == 0 ? printout.pages() : last)) throw FileError(std::string(file), EIO);
  write_file(file, {bytes.data().data(), static_cast<std::size_t>(bytes.size())});
}

std::optional<Bitmap> load_bitmap(std::string_view file, Size size) {
  QImageReader reader(qstring(native_path(file)));
  // The file's content decides its format, whatever its extension says.
  reader.setDecideFormatFromContent(true);
  const QImage whole = reader.read();
  if (whole.isNull()) return std::nullopt;

  const QImage scaled = whole.scaled(size.width, size.height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage canvas(size.width, size.height, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  // A 400 by 200 image in a size of 100 by 100 shrinks to 100 by 50 and starts 25 down. The
  // painter is a temporary, so it has finished before the pixels are read.
  QPainter(&canvas).drawImage((size.width - scaled.width()) / 2, (size.height - scaled.height()) / 2, scaled);

  Bitmap bitmap{size};
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) bitmap.pixels.push_back(canvas.pixel(x, y) & 0xFFFFFF);
  }
  return bitmap;
}

}  // namespace quor
