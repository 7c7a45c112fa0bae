/*
 * Sends a page through its metafile and back, lays plain lines out on paper, and plays the
 * preview's buttons from a script. The first two tests need nothing but values in memory; the last
 * uses the workspace, whose transcript it compares.
 */
#include "platform/system/documents/metafile.h"
#include "platform/system/documents/plain_pages.h"
#include "platform/ui/preview.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

TEST(Metafile, GivesItsPageBackUnlessItIsCutShort) {
  const Page page{.paper = letter_landscape,
                  .font = {"Times New Roman", 7, 0x800000, font_style::bold | font_style::italic},
                  .texts = {{{10, 20, 300, 140}, "Añó €"}, {{400, -10, 9000, 140}, "pares!"}},
                  .images = {{{1, 2, 740, 573}, {{3, 2}, {1, 2, 3, 0xFF0000, 0xFF00, 0xFFFFFF}}}}};
  const std::string bytes = to_metafile(page);
  EXPECT_EQ(from_metafile(bytes), page);
  // Every shorter piece, from no bytes to one byte short, must be refused, so a truncated file
  // can't pass for a page with fewer texts or images.
  for (std::size_t size = 0; size < bytes.size(); ++size) EXPECT_FALSE(from_metafile(bytes.substr(0, size))) << size;
}

TEST(PlainPages, WideLinesTurnThePaperAndLoseNothing) {
  const std::pair<std::size_t, Size> cases[] = {{80, letter}, {120, letter_landscape}, {30'000, letter_landscape}};
  for (const auto& [width, paper] : cases) {
    Printout printout("Ancho");
    add_plain_pages(printout, {std::string(width, '#')}, {});
    std::size_t printed = 0;
    for (int number = 1; number <= printout.pages(); ++number) {
      const Page page = printout.page(number);
      EXPECT_EQ(page.paper, paper);
      for (const PlacedText& line : page.texts) printed += std::ranges::count(line.text, '#');
    }
    // Counting over all pages catches both a character dropped where a long line is cut and one
    // printed twice.
    EXPECT_EQ(printed, width);
  }
}

using Preview = Workspace;

TEST_F(Preview, TurnsThePagesOfPlainLinesAndPrintsThem) {
  std::vector<std::string> lines;
  // 63 lines are two more than the first page takes, so page 2 must repeat the heading and then
  // start at 62.
  for (int number = 1; number <= 63; ++number) lines.push_back(concat(number, "\tlínea"));
  EXPECT_THAT(play("press Siguiente\nshow\npress Imprimir", [&] { preview_lines("Lista", lines, {"N       Texto"}); }),
              EndsWith("Página 2\n      N       Texto\n      62      línea\n      63      línea\n"
                       "print pages 2 copies 1\n"));
  EXPECT_THAT(play("", [] { preview_lines("Lista", {}); }), HasSubstr("No hay nada que imprimir"));
}

}  // namespace
}  // namespace quor
