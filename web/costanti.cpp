// Writes on standard output costanti.js, the page's module of the facts it
// shares with the programs, from their own constants: the terminal programs
// the page runs and perft's module (named by the build, which makes their
// targets from the same list), the screen's size, a cell's glyph and
// intensity bits, perft's deepest count, and the names of what the programs
// tell of their game.  Built and run at build time.
#include <cctype>
#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "console/web.h"
#include "perft/programma.h"

namespace {

// The build's lists, blank-separated.
constexpr std::string_view PROGRAMMI = SCACCHI_PROGRAMMI_PAGINA;
constexpr std::string_view PERFT = SCACCHI_PERFT_PAGINA;

// The names of `elenco` as a JavaScript array of strings.
void Elenco(std::string_view elenco) {
  std::fputs("[", stdout);
  bool primo = true;
  while (!elenco.empty()) {
    const std::size_t fine = elenco.find(' ');
    const std::string_view nome = elenco.substr(0, fine);
    elenco = fine == std::string_view::npos ? std::string_view() : elenco.substr(fine + 1);
    if (nome.empty()) continue;
    std::printf("%s'%.*s'", primo ? "" : ", ", static_cast<int>(nome.size()), nome.data());
    primo = false;
  }
  std::fputs("]", stdout);
}

}  // namespace

int main() {
  std::puts("// Written at build time by web/costanti.cpp from the programs' own constants.");
  std::fputs("export const PROGRAMMI = ", stdout);
  Elenco(PROGRAMMI);
  std::puts(";");
  std::printf("export const PERFT = '%.*s';\n", static_cast<int>(PERFT.size()), PERFT.data());
  std::printf("export const COLONNE = %d;\n", console::COLONNE);
  std::printf("export const RIGHE = %d;\n", console::RIGHE);
  std::printf("export const GLIFO = 0x%x;\n", static_cast<unsigned>(console::WEB_GLIFO));
  std::printf("export const ALTA = 0x%x;\n", static_cast<unsigned>(console::WEB_ALTA));
  std::printf("export const PROFONDITA_MASSIMA = %d;\n", perft::PROFONDITA_MASSIMA);
  // Each phase under its name in capitals: INSERIMENTO = 'inserimento'.
  for (const char* fase : console::WEB_FASI) {
    std::fputs("export const ", stdout);
    for (const char* c = fase; *c != '\0'; ++c) std::putchar(std::toupper(static_cast<unsigned char>(*c)));
    std::printf(" = '%s';\n", fase);
  }
  std::printf("export const BIANCO = '%s';\n", console::WEB_BIANCO);
  std::printf("export const NERO = '%s';\n", console::WEB_NERO);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
