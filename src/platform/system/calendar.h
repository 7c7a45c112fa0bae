// The suite's dates and times: days since 28 December 1800, and hundredths of a second since midnight plus 1.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace quor {

struct Moment {
  std::int32_t day = 0;
  std::int32_t time = 0;
};

std::int32_t standard_day(int year, unsigned month, unsigned day);
std::int32_t standard_time(int hours, int minutes, int seconds, int hundredths = 0);

Moment local_moment(const std::timespec& instant);
Moment now();
// 00:01:30 after a minute and a half.
std::string time_since(Moment start);
// Stops the clock at a moment, for tests. No moment lets it run again.
void set_clock(std::optional<Moment> moment);

std::string format_date(std::int32_t day);     // 26.12.2026
std::string format_time(std::int32_t time);    // 09.05.00
std::string format_minute(std::int32_t time);  // 09.05

}  // namespace quor
