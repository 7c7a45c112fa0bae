/*
 * Carries a report from the choice of its destination to its delivery. call() asks for the output,
 * and prepare() then opens the report and, if wanted, the comma file. While the timer is set, each
 * tick prints a block of rows, which leaves the window free to answer in between. When the window
 * closes, closed() delivers the pages, and only a completed run goes on to the preview.
 */
#include "frame/report_procedure.h"

#include "frame/lifecycle.h"
#include "platform/ui/preview.h"

namespace quor {
namespace {

// Few enough for the window to answer its buttons at once.
constexpr std::size_t rows_per_step = 50;

}  // namespace

void ReportProcedure::call() {
  // WindowProcedure::call() sets this too, but only after the destination has been asked for.
  qyv.proceso = name();
  started_ = now();
  if (const auto chosen = o_getdev()) {
    output_ = *chosen;
    return WindowProcedure::call();
  }
  // Without a destination the base call() doesn't run, so the request is used up and the answer
  // given here.
  globalrequest = Request::none;
  globalresponse = Response::cancelled;
}

bool ReportProcedure::prepare() {
  rows_in_table_ = table_.count();
  if (goes_to("Archivo")) comma_file_.emplace(output_.tmpfile);
  // The page number is read through report_ only when it is asked for; the report itself is made
  // on the next line.
  const ReportStamp stamp{name(), started_, [this] { return report_->page_number(); }};
  report_.emplace(look_.title, page_frame(look_, stamp, output_), module_translator());
  return true;
}

Control ReportProcedure::progress_controls() {
  // 30 rows of 120 give 25. Rows added meanwhile can't push it past 100, and the 1 avoids dividing
  // by zero for an empty table.
  const auto percent = [this] { return rows_read_ * 100 / std::max({rows_in_table_, rows_read_, std::int64_t{1}}); };
  const Variable percent_text = Variable::computed([percent] { return concat(percent(), "% completado"); });
  return stack({label("").named("?Progress:UserString"),
                progress(Variable::computed(percent)).named("?Progress:Thermometer"),
                row({spacer(), display("", percent_text, "@s20").named("?Progress:PctText"), spacer()})});
}

// Swallows the key that would open the definition of rights; the others keep their meaning.
void ReportProcedure::take_key(std::string_view key) {
  if (key != "alt+f12") WindowProcedure::take_key(key);
}

// An empty handler stops the timer, and running() reads that same timer.
void ReportProcedure::set_running(bool running) {
  window().interruptible = running;
  set_timer(running ? Handler([this] { take_step(); }) : Handler());
}

void ReportProcedure::take_step() {
  // A step that throws never reaches the line that sets completed_, so the window closes without
  // that answer and closed() finds no report.
  if (!attempt([this] { print_some_rows(); })) report_.reset();
  if (completed_) return close(Response::completed);
  if (!report_ || interrupted()) close();
}

void ReportProcedure::print_some_rows() {
  const std::vector<View::Row> rows = View(table_, order_, range()).after(position_, rows_per_step);
  for (const View::Row& row : rows) {
    table_.fill_buffer(row.values);
    const std::vector<std::string> values = print_row();
    if (comma_file_) comma_file_->add(values);
    // Moves on only after the row is printed, since the next step reads from here.
    position_ = row.position;
    ++rows_read_;
  }
  // A short block is the last one. With exactly 100 rows the third step reads none and ends the
  // run.
  completed_ = rows.size() < rows_per_step;
}

void ReportProcedure::closed() {
  // A failed delivery turns even a completed run into a cancelled one.
  if (!report_ || !attempt([this] { deliver(); })) return close(Response::cancelled);
  if (!completed_) return;
  const PrinterSettings printer{output_.ncopias, output_.destino == "Disco" ? output_.tmpfile.str() : ""};
  preview(report_->printout(), printer, &active_ini_manager());
}

void ReportProcedure::deliver() {
  // The page still being filled must end first, so that it is among those counted and copied
  // below.
  report_->end_page();
  const Printout& printout = report_->printout();
  for (int number = 1; number <= printout.pages(); ++number)
    conteopaginas(printout.file_of(number), printout.pages(), number);

  if (!completed_) return;  // a stopped run leaves the files as they were, and makes none
  if (comma_file_) comma_file_->close();
  if (!goes_to("MetaFile") && !goes_to("Email")) return;
  const auto list = copy_pages(printout, output_.tmpfile, layout_line(look_));
  if (list && goes_to("Email")) o_enviarmail(qyv.compania, *list, name());
}

}  // namespace quor
