#include "platform/system/calendar.h"

#include <algorithm>
#include <chrono>

#include "platform/system/text.h"

namespace quor {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days day_zero = chrono::year{1800} / 12 / 28;

std::optional<Moment> stopped_clock;

std::int32_t seconds_of(std::int32_t time) { return (std::max(time, 1) - 1) / 100; }

}  // namespace

std::int32_t standard_day(int year, unsigned month, unsigned day) {
  const chrono::sys_days date = chrono::year{year} / chrono::month{month} / chrono::day{day};
  return static_cast<std::int32_t>((date - day_zero).count());
}

std::int32_t standard_time(int hours, int minutes, int seconds, int hundredths) {
  return (((((hours * 60) + minutes) * 60) + seconds) * 100) + hundredths + 1;
}

Moment local_moment(const std::timespec& instant) {
  std::tm local{};
  localtime_r(&instant.tv_sec, &local);
  return {standard_day(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          standard_time(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(instant.tv_nsec / 10'000'000))};
}

Moment now() {
  if (stopped_clock) return *stopped_clock;
  std::timespec instant{};
  std::timespec_get(&instant, TIME_UTC);
  return local_moment(instant);
}

std::string time_since(Moment start) {
  constexpr std::int32_t hundredths_a_day = 24 * 60 * 60 * 100;
  const Moment moment = now();
  const std::int32_t passed = ((moment.day - start.day) * hundredths_a_day) + moment.time - start.time;
  return replace_all(format_time(passed + 1), ".", ":");
}

void set_clock(std::optional<Moment> moment) { stopped_clock = moment; }

std::string format_date(std::int32_t day) {
  const chrono::year_month_day date = day_zero + chrono::days{day};
  return concat(zero_padded(unsigned{date.day()}, 2), '.', zero_padded(unsigned{date.month()}, 2), '.',
                int{date.year()});
}

std::string format_time(std::int32_t time) {
  return concat(format_minute(time), '.', zero_padded(seconds_of(time) % 60, 2));
}

std::string format_minute(std::int32_t time) {
  const std::int32_t minutes = seconds_of(time) / 60;
  return concat(zero_padded(minutes / 60, 2), '.', zero_padded(minutes % 60, 2));
}

}  // namespace quor
