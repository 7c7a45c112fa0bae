#pragma once

#include "frame/report_files.h"
#include "frame/report_frame.h"
#include "frame/window_procedure.h"

namespace quor {

// The road of every report. It asks for the destination, and its window then reads a table a few rows at a time.
// The pages go to that destination, also those of a run that was stopped, and a completed run shows its preview.
class ReportProcedure : public WindowProcedure {
 public:
  // The whole procedure. Its answer is left in `globalresponse`.
  void call();

 protected:
  ReportProcedure(std::string name, const Schema& table, const Key& key, ReportLook look, SqlBox box = {})
      : WindowProcedure(std::move(name), box), table_(table), order_(key), look_(std::move(look)) {}

  // Prints the row that is in the table's record buffer. Gives the values of its comma-separated line.
  virtual std::vector<std::string> print_row() = 0;
  // The rows to print, asked again as the run goes on.
  virtual Condition range() const { return {}; }

  void print(const Band& band) { report_->print(band); }
  // Starts the run, or pauses it.
  void set_running(bool running);
  bool running() const { return window().timer; }

  // The thermometer and its texts.
  Control progress_controls();

 private:
  bool prepare() final;
  void take_key(std::string_view key) final;
  void closed() final;

  void take_step();
  void print_some_rows();
  void deliver();
  bool goes_to(std::string_view destination) const { return same_name(output_.destino, destination); }

  const Schema& table_;
  Key order_;
  ReportLook look_;
  Moment started_;
  OutputSettings output_;
  std::optional<Report> report_;  // none after a failure
  std::optional<CommaFile> comma_file_;

  View::Position position_;
  std::int64_t rows_read_ = 0;
  std::int64_t rows_in_table_ = 0;
  bool completed_ = false;
  TellingOnce telling_once_;  // what every row meets, such as a refused statement, is told at the first
};

}  // namespace quor
