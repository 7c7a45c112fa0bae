// Pages and images, between the platform and Qt. Any thread may call these.
#pragma once

#include <QPagedPaintDevice>
#include <optional>

#include "platform/system/documents/printout.h"

namespace quor {

// Gives the device that paper, with no margins.
void load_paper(QPagedPaintDevice& device, Size paper);

// On a device that has the page's paper.
void paint(QPainter& painter, const Page& page);

// The pages from `first` to `last`. False when the device refuses them. Throws FileError.
bool paint(QPagedPaintDevice& device, const Printout& printout, int first, int last);

// The pages from `first` to `last`, or to the end. Throws FileError, and the file is then as it was.
void write_pdf(const Printout& printout, std::string_view file, int first = 1, int last = 0);

// Scaled to fit `size`, and centred on white. Nothing when the file is no image.
std::optional<Bitmap> load_bitmap(std::string_view file, Size size);

}  // namespace quor
