// Reading a move in coordinate notation.
#include "fen/mosse.h"

#include <string>

#include "casa/casa.h"
#include "fen/citato.h"

namespace fen {

MossaScritta LeggiMossa(std::string_view testo) {
  const std::int16_t da = casa::CasaDaNome(testo.substr(0, 2));
  // substr throws when it starts past the end of the text, so the second square is read only from
  // four characters up; -1 sends a shorter text to the common refusal below.
  const std::int16_t a = testo.size() >= 4 ? casa::CasaDaNome(testo.substr(2, 2)) : -1;
  char promozione = 0;
  if (testo.size() == 5) {
    const char c = testo[4];
    promozione = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  const bool lettera = promozione == 0 || std::string_view("qrbn").find(promozione) != std::string_view::npos;
  // A longer text leaves promozione at 0 and so passes as lettera; the length test is what refuses
  // it.
  if (da < 0 || a < 0 || testo.size() > 5 || !lettera)
    throw MossaIllegibile("mossa " + Citato(testo) +
                          " non valida: attesa la notazione a coordinate, come e2e4, e1g1 o a7a8q");
  return {da, a, promozione};
}

}  // namespace fen
