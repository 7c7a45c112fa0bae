/*
 * Prints the structure of the dictionary: a band for a file of VRF, then its keys from VRK and its
 * fields from VRH. The base report is given VRF and its key, and print_row prints one file, the
 * one in `vrf`. The bands take their values from the table buffers, so print_list must load a row
 * there before it prints it. The last rows left in those buffers then go into the line of text
 * that print_row returns.
 */
#include "frame/procedures.h"
#include "frame/report_procedure.h"
#include "platform/suite/tables/dictionary.h"

namespace quor {
namespace {

ReportLook look() {
  return {.title = "Estructura de Archivos",
          .header_items = {{31, 625, "Archivo"}, {1083, 625, "Nombre"}, {3073, 625, "Propiedad"}},
          .body = {354, 1188, 7813, 8917},
          .detail_band = "AT(,,,177)"};
}

// The captions of a header band, and then the row that was printed last under it.
void append_list(std::vector<std::string>& line, const Band& header, std::vector<std::string> row, bool has_rows) {
  for (const BandItem& item : header.items) line.push_back(item.caption);
  // With no rows, blanks take the place of the values, since the buffer may still hold the last
  // row of an earlier file. The number of cells stays the same for every file: 3 for the file, 4
  // captions and 3 values for keys, 4 captions and 4 values for fields, 18 in all.
  for (std::string& value : row) line.push_back(has_rows ? std::move(value) : "");
}

class StructureReport : public ReportProcedure {
 public:
  StructureReport() : ReportProcedure("Vask:Rptstruc", Vrf::table, Vrf::vrfllave, look(), sql_box::error_and_code) {}

 private:
  Window layout() override {
    return {"Generando Reportes...",
            {progress_controls(), row({spacer(), cancel_button("Cancel", "?Progress:Cancel"), spacer()})}};
  }

  void opened() override { set_running(true); }

  // The lists must be printed before the line is built, because printing is what leaves the last
  // key in `vrk` and the last field in `vrh`. A file with 5 keys gives only the fifth to the line,
  // though all 5 are printed.
  std::vector<std::string> print_row() override {
    print(file_);
    const bool has_keys = print_list(Vrk::table, Vrk::vrkllave, key_header_, key_);
    const bool has_fields = print_list(Vrh::table, Vrh::vrhllave, field_header_, field_);

    std::vector line = {vrf.archivo.str(), vrf.descripcion.str(), vrf.propiedad.str()};
    append_list(line, key_header_, {zero_padded(vrk.cns, 15), vrk.llave_k.str(), vrk.descripcion.str()}, has_keys);
    append_list(line, field_header_,
                {zero_padded(vrh.cns, 15), vrh.nombre_c.str(), vrh.descripcion.str(), vrh.tipo.str()}, has_fields);
    return line;
  }

  // The file's rows in that table. False when it has none.
  template <class Record>
  bool print_list(const Table<Record>& table, const Key& key, const Band& header, const Band& detail) {
    // The rows are read whole before anything is printed, so the header can be left out when there
    // are none.
    const auto rows = read_or_stop([&] { return table.rows(key, {vrf.archivo}); }, sql_box::error_and_code);
    if (!rows.empty()) print(header);
    for (const Record& record : rows) {
      // The detail band refers to fields of the buffer, not to `record`. Without this copy each
      // band would repeat whatever the buffer held.
      table.buffer() = record;
      print(detail);
    }
    return !rows.empty();
  }

  const Band file_{
      .gap = 10,
      .height = 188,
      .items = {
          {42, 21, &Vrf::archivo, "@s6"}, {583, 21, &Vrf::descripcion, "@s30"}, {3094, 21, &Vrf::propiedad, "@s100"}}};
  const Band key_header_{
      .gap = 10,
      .height = 198,
      .stays_with_next = true,
      .items = {{354, 31, "Llaves"}, {1021, 31, "Cns"}, {1438, 31, "llave"}, {2438, 31, "Descripcion"}}};
  const Band key_{
      .height = 177,
      .items = {
          {979, 10, &Vrk::cns, "@n03"}, {1354, 10, &Vrk::llave_k, "@s12"}, {2438, 10, &Vrk::descripcion, "@s100"}}};
  const Band field_header_{
      .height = 198,
      .stays_with_next = true,
      .items = {{604, 21, "Campos de Archivo"}, {2156, 21, "Cns"}, {2594, 21, "Campo"}, {3740, 21, "Descripcion"}}};
  const Band field_{.height = 177,
                    .items = {{2073, 10, &Vrh::cns, "@n05"},
                              {2594, 10, &Vrh::nombre_c, "@s16"},
                              {3740, 10, &Vrh::descripcion, "@s30"},
                              {5792, 10, &Vrh::tipo, "@s16"}}};
};

}  // namespace

void Vask::Rptstruc() { StructureReport().call(); }

}  // namespace quor
