// The page frame that the module's reports share.
#pragma once

#include "platform/suite/output.h"
#include "platform/system/calendar.h"
#include "platform/ui/report.h"

namespace quor {

// What is a report's own.
struct ReportLook {
  const char* title;
  std::vector<BandItem> header_items;  // below the shared ones
  Area body;                           // on upright paper
  std::string detail_band;             // as the list file words it
};

struct ReportStamp {
  std::string proceso;
  Moment started;
  std::function<int()> page_number;
};

PageFrame page_frame(const ReportLook& look, const ReportStamp& stamp, const OutputSettings& output);

// The first line of the report's list file.
std::string layout_line(const ReportLook& look);

}  // namespace quor
