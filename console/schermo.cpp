// The 80 x 25 screen model and the formatted write that draws on it.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/interno.h"

namespace console {

// ===================================================================
// Code page 437 glyphs
// ===================================================================

namespace interno {

// clang-format off
const std::array<char16_t, 256> unicode437 = {
    u' ',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    u' ', u'!', u'"', u'#', u'$', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-', u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    u'@', u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
    u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', u'[', u'\\', u']', u'^', u'_',
    u'`', u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
    u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', u'{', u'|', u'}', u'~', u'\u2302',
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u' ',
};
// clang-format on

void AggiungiUtf8(char16_t glifo, std::string& testo) {
  const unsigned codice = glifo;
  if (codice < 0x80) {
    testo += static_cast<char>(codice);
  } else if (codice < 0x800) {
    testo += static_cast<char>(0xC0 | (codice >> 6));
    testo += static_cast<char>(0x80 | (codice & 0x3F));
  } else {
    testo += static_cast<char>(0xE0 | (codice >> 12));
    testo += static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
    testo += static_cast<char>(0x80 | (codice & 0x3F));
  }
}

}  // namespace interno

// ===================================================================
// The model
// ===================================================================

namespace {

Schermata schermo;


// The whole screen moves up one row; the new bottom row is blank.
void ScorriSu() {
  for (int i = 0; i < COLONNE * (RIGHE - 1); ++i) schermo.celle[i] = schermo.celle[i + COLONNE];
  for (int i = COLONNE * (RIGHE - 1); i < COLONNE * RIGHE; ++i) schermo.celle[i] = Cella{};
}

void RigaSotto() {
  if (schermo.riga == RIGHE) {
    ScorriSu();
  } else {
    ++schermo.riga;
  }
}

// One byte of written text: the two control bytes move the cursor, every other
// byte lands in the cell under it.  Writing column 80 wraps at once, so the
// cursor never stands beyond the screen.
inline void ScriviByte(unsigned char byte) {
  if (byte == '\n') {
    RigaSotto();
  } else if (byte == '\r') {
    schermo.colonna = 1;
  } else {
    schermo.a(schermo.colonna, schermo.riga) = Cella{byte, schermo.alta};
    if (schermo.colonna == COLONNE) {
      schermo.colonna = 1;
      RigaSotto();
    } else {
      ++schermo.colonna;
    }
  }
}

}  // namespace

namespace interno {

Schermata& Modello() { return schermo; }

void RiponiModello() { schermo = Schermata{}; }

}  // namespace interno

const Schermata& Schermo() { return schermo; }

std::string Schermata::Riga(int rig) const {
  std::string testo;
  for (int col = 1; col <= COLONNE; ++col) testo += static_cast<char>(a(col, rig).carattere);
  return testo;
}

std::string Schermata::Intensita(int rig) const {
  std::string testo;
  for (int col = 1; col <= COLONNE; ++col) testo += a(col, rig).alta ? 'H' : '.';
  return testo;
}

std::string Schermata::RigaUtf8(int rig) const {
  std::string testo;
  for (int col = 1; col <= COLONNE; ++col) interno::AggiungiUtf8(interno::unicode437[a(col, rig).carattere], testo);
  return testo;
}

void PulisciSchermo() {
  for (Cella& cella : schermo.celle) cella = Cella{};
  schermo.colonna = 1;
  schermo.riga = 1;
}

void Cursore(int colonna, int riga) {
  schermo.colonna = std::clamp(colonna, 1, COLONNE);
  schermo.riga = std::clamp(riga, 1, RIGHE);
}

void AltaIntensita() { schermo.alta = true; }
void BassaIntensita() { schermo.alta = false; }

int Minuscolo(int codice) { return codice >= 'A' && codice <= 'Z' ? codice - 'A' + 'a' : codice; }

// ===================================================================
// Formatted write
// ===================================================================

namespace {

// One conversion: "%" [flag "-" or "0"] [width] ["." precision] letter.
struct Conversione {
  bool sinistra = false;  // '-': blanks on the right
  bool zeri = false;      // '0': zeros on the left of a number
  int larghezza = 0;
  int precisione = -1;  // minimum digits of a number; -1 when not given
};

// The formatted text goes straight onto the screen: no conversion builds a
// string, since a drawing is a few hundred of them at every key.
void Metti(const char* testo, std::size_t quanti) {
  for (std::size_t i = 0; i < quanti; ++i) ScriviByte(static_cast<unsigned char>(testo[i]));
}

void Ripeti(char carattere, int volte) {
  for (int i = 0; i < volte; ++i) ScriviByte(static_cast<unsigned char>(carattere));
}

// A text in its field: the sign, the zeros that make up the precision, the
// text itself (written by `testo`, `quanti` bytes long), padded to the field
// width; a longer text stays whole.  No buffer on the stack: the sanitizers
// guard every stack array at every call, and a drawing is hundreds of calls.
template <typename Testo>
void Allinea(const Conversione& conv, bool negativo, int zeri, int quanti, Testo testo) {
  const int lunghezza = (negativo ? 1 : 0) + zeri + quanti;
  const int riempimento = conv.larghezza > lunghezza ? conv.larghezza - lunghezza : 0;
  if (!conv.sinistra && !(conv.zeri && conv.precisione < 0)) Ripeti(' ', riempimento);
  if (negativo) ScriviByte('-');
  Ripeti('0', conv.zeri && conv.precisione < 0 && !conv.sinistra ? riempimento + zeri : zeri);
  testo();
  if (conv.sinistra) Ripeti(' ', riempimento);
}

// `valore` in base `base`, at least `precisione` digits (printf's rule:
// precision 0 and value 0 give no digit at all), written from the most
// significant digit down.
template <unsigned base>
void Numero(const Conversione& conv, bool negativo, unsigned long valore) {
  int quante = 0;
  unsigned long peso = 1;  // base to the power of quante - 1
  for (unsigned long resto = valore; resto != 0; resto /= base) {
    if (quante > 0) peso *= base;
    ++quante;
  }
  if (quante == 0 && conv.precisione != 0) quante = 1;
  const int zeri = conv.precisione > quante ? conv.precisione - quante : 0;
  Allinea(conv, negativo, zeri, quante, [valore, peso, quante] {
    unsigned long p = peso;
    for (int i = 0; i < quante; ++i, p /= base) ScriviByte(static_cast<unsigned char>("0123456789abcdef"[valore / p % base]));
  });
}

void Formatta(const char* formato, va_list& argomenti) {
  for (const char* p = formato; *p != '\0'; ++p) {
    if (*p != '%') {
      ScriviByte(static_cast<unsigned char>(*p));
      continue;
    }
    const char* inizio = p++;
    Conversione conv;
    for (; *p == '-' || *p == '0'; ++p) (*p == '-' ? conv.sinistra : conv.zeri) = true;
    for (; *p >= '0' && *p <= '9'; ++p) conv.larghezza = conv.larghezza * 10 + (*p - '0');
    if (*p == '.') {
      conv.precisione = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) conv.precisione = conv.precisione * 10 + (*p - '0');
    }
    switch (*p) {
      case 'd':
      case 'i': {
        const long valore = va_arg(argomenti, int);
        const unsigned long modulo = valore < 0 ? static_cast<unsigned long>(-valore) : static_cast<unsigned long>(valore);
        Numero<10>(conv, valore < 0, modulo);
        break;
      }
      case 'u':
        Numero<10>(conv, false, va_arg(argomenti, unsigned));
        break;
      case 'x':
        // The programs' values are 16-bit: only the low 16 bits are shown.
        Numero<16>(conv, false, static_cast<std::uint16_t>(va_arg(argomenti, int)));
        break;
      case 'c': {
        const auto carattere = static_cast<unsigned char>(va_arg(argomenti, int));
        Allinea(conv, false, 0, 1, [carattere] { ScriviByte(carattere); });
        break;
      }
      case 's': {
        const char* testo = va_arg(argomenti, const char*);
        if (testo == nullptr) testo = "(null)";
        const std::size_t quanti = std::strlen(testo);
        Allinea(conv, false, 0, static_cast<int>(quanti), [testo, quanti] { Metti(testo, quanti); });
        break;
      }
      case '%':
        ScriviByte('%');
        break;
      default:
        // Not a conversion of ours: the text stays as written.
        Metti(inizio, static_cast<std::size_t>(p - inizio));
        if (*p == '\0') return;
        ScriviByte(static_cast<unsigned char>(*p));
        break;
    }
  }
}

}  // namespace

void Scrivi(const char* formato, ...) {
  va_list argomenti;
  va_start(argomenti, formato);
  Formatta(formato, argomenti);
  va_end(argomenti);
}

}  // namespace console
