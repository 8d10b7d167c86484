// The key reader: raw input bytes in, one code 0-255 per LeggiTasto out.  The
// same decoder serves every driver; only the byte source differs.
#include <array>
#include <string>

#include "console/console.h"
#include "console/interno.h"

namespace console {

namespace {

using interno::Codici;

// ===================================================================
// Extended keys and their PC scan codes
// ===================================================================

enum Tasto {
  SU, GIU, SINISTRA, DESTRA, INIZIO, FINE, PAGSU, PAGGIU, INS, CANC,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  NESSUN_TASTO
};

// Scan code of each key alone, with Shift, with Ctrl and with Alt.  Shift
// leaves the cursor and editing keys as they are, as on a PC.
struct Codifica {
  int solo, maiuscolo, ctrl, alt;
};

constexpr std::array<Codifica, NESSUN_TASTO> codifiche = {{
    {72, 72, 141, 152},   // SU
    {80, 80, 145, 160},   // GIU
    {75, 75, 115, 155},   // SINISTRA
    {77, 77, 116, 157},   // DESTRA
    {71, 71, 119, 151},   // INIZIO
    {79, 79, 117, 159},   // FINE
    {73, 73, 132, 153},   // PAGSU
    {81, 81, 118, 161},   // PAGGIU
    {82, 82, 146, 162},   // INS
    {83, 83, 147, 163},   // CANC
    {59, 84, 94, 104},    // F1
    {60, 85, 95, 105},    // F2
    {61, 86, 96, 106},    // F3
    {62, 87, 97, 107},    // F4
    {63, 88, 98, 108},    // F5
    {64, 89, 99, 109},    // F6
    {65, 90, 100, 110},   // F7
    {66, 91, 101, 111},   // F8
    {67, 92, 102, 112},   // F9
    {68, 93, 103, 113},   // F10
    {133, 135, 137, 139}, // F11
    {134, 136, 138, 140}, // F12
}};

// ===================================================================
// The sequences terminals send
// ===================================================================

// How a sequence begins: ESC [ (CSI), ESC O (SS3), or the Linux console's
// ESC [ [ for F1-F5.
enum Forma { CSI, SS3, LINUX };

// A sequence is known by its form, its final byte and, for the VT220 forms
// ending in '~' (and rxvt's '$', '^', '@'), its first parameter.  QUALSIASI
// stands for the cursor-key forms, whose first parameter is absent or 1 and
// whose second one carries the modifiers ("ESC [ 1 ; 5 A").
constexpr int QUALSIASI = -1;

struct Sequenza {
  Forma forma;
  char finale;
  int numero;
  Tasto tasto;
};

constexpr Sequenza sequenze[] = {
    // xterm, VT100 and the Linux console, normal and application cursor mode.
    {CSI, 'A', QUALSIASI, SU},     {CSI, 'B', QUALSIASI, GIU},
    {CSI, 'C', QUALSIASI, DESTRA}, {CSI, 'D', QUALSIASI, SINISTRA},
    {CSI, 'H', QUALSIASI, INIZIO}, {CSI, 'F', QUALSIASI, FINE},
    {CSI, 'P', QUALSIASI, F1},     {CSI, 'Q', QUALSIASI, F2},
    {CSI, 'R', QUALSIASI, F3},     {CSI, 'S', QUALSIASI, F4},
    {SS3, 'A', QUALSIASI, SU},     {SS3, 'B', QUALSIASI, GIU},
    {SS3, 'C', QUALSIASI, DESTRA}, {SS3, 'D', QUALSIASI, SINISTRA},
    {SS3, 'H', QUALSIASI, INIZIO}, {SS3, 'F', QUALSIASI, FINE},
    {SS3, 'P', QUALSIASI, F1},     {SS3, 'Q', QUALSIASI, F2},
    {SS3, 'R', QUALSIASI, F3},     {SS3, 'S', QUALSIASI, F4},
    // VT220: ESC [ n ~, with the modifiers as second parameter.
    {CSI, '~', 1, INIZIO}, {CSI, '~', 2, INS},  {CSI, '~', 3, CANC},  {CSI, '~', 4, FINE},
    {CSI, '~', 5, PAGSU},  {CSI, '~', 6, PAGGIU}, {CSI, '~', 7, INIZIO}, {CSI, '~', 8, FINE},
    {CSI, '~', 11, F1},    {CSI, '~', 12, F2},  {CSI, '~', 13, F3},   {CSI, '~', 14, F4},
    {CSI, '~', 15, F5},    {CSI, '~', 17, F6},  {CSI, '~', 18, F7},   {CSI, '~', 19, F8},
    {CSI, '~', 20, F9},    {CSI, '~', 21, F10}, {CSI, '~', 23, F11},  {CSI, '~', 24, F12},
    // The Linux console's F1-F5.
    {LINUX, 'A', QUALSIASI, F1}, {LINUX, 'B', QUALSIASI, F2}, {LINUX, 'C', QUALSIASI, F3},
    {LINUX, 'D', QUALSIASI, F4}, {LINUX, 'E', QUALSIASI, F5},
};

// Modifier bits of the xterm parameter, which is 1 + the sum of them.
constexpr int MOD_MAIUSCOLO = 1;
constexpr int MOD_ALT = 2;
constexpr int MOD_CTRL = 4;
constexpr int MOD_META = 8;

// rxvt marks the modifiers by the final byte of its VT220 forms.
struct FinaleRxvt {
  char finale;
  int modificatori;
};
constexpr FinaleRxvt finalirxvt[] = {
    {'~', 0}, {'$', MOD_MAIUSCOLO}, {'^', MOD_CTRL}, {'@', MOD_CTRL | MOD_MAIUSCOLO}};

// Alt with a letter or a digit: ESC and the character.
constexpr char letterealt[] = "qwertyuiopasdfghjklzxcvbnm1234567890";
constexpr int scansionealt[] = {16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  30,  31,
                                32,  33,  34,  35,  36,  37,  38,  44,  45,  46,  47,  48,
                                49,  50,  120, 121, 122, 123, 124, 125, 126, 127, 128, 129};
constexpr int ALT_O = 8;  // index of 'o' in letterealt
static_assert(letterealt[ALT_O] == 'o');

// The second code of a sequence we do not know, read to its end.
constexpr int SEQUENZA_IGNOTA = 255;
// What a PC gives for Ctrl-@ (byte 0), so that it never looks like the first
// half of an extended key.
constexpr int SCANSIONE_CTRL_CHIOCCIOLA = 3;

// Bytes of a control sequence (ECMA-48): parameters, intermediates, final.
bool Parametro(int byte) { return byte >= 0x30 && byte <= 0x3F; }
bool Intermedio(int byte) { return byte >= 0x20 && byte <= 0x2F; }
bool Finale(int byte) { return byte >= 0x40 && byte <= 0x7E; }

Codici Esteso(int scansione) {
  Codici codici;
  codici.codice = {TASTO_ESTESO, scansione};
  codici.quanti = 2;
  return codici;
}

Codici Semplice(int codice) {
  Codici codici;
  codici.codice = {codice, 0};
  codici.quanti = 1;
  return codici;
}

int Scansione(Tasto tasto, int modificatori) {
  const Codifica& codifica = codifiche[tasto];
  if (modificatori & (MOD_ALT | MOD_META)) return codifica.alt;
  if (modificatori & MOD_CTRL) return codifica.ctrl;
  if (modificatori & MOD_MAIUSCOLO) return codifica.maiuscolo;
  return codifica.solo;
}

// Splits "1;5" into numbers; false for anything else (private markers such as
// '?', sub-parameters, more than two numbers).  An empty number counts as 1.
bool Numeri(const std::string& parametri, std::array<int, 2>& numeri, int& quanti) {
  numeri = {1, 1};
  quanti = 0;
  if (parametri.empty()) return true;
  int valore = 0;
  bool cifre = false;
  for (std::size_t i = 0; i <= parametri.size(); ++i) {
    const char c = i < parametri.size() ? parametri[i] : ';';
    if (c >= '0' && c <= '9') {
      if (valore < 1000) valore = valore * 10 + (c - '0');
      cifre = true;
    } else if (c == ';') {
      if (quanti == 2) return false;
      numeri[quanti++] = cifre ? valore : 1;
      valore = 0;
      cifre = false;
    } else {
      return false;
    }
  }
  return true;
}

// The key of a complete sequence, or NESSUN_TASTO; `modificatori` receives the
// modifier bits it carries.
Tasto Riconosci(Forma forma, const std::string& parametri, const std::string& intermedi, char finale,
                int& modificatori) {
  std::array<int, 2> numeri{};
  int quanti = 0;
  if (!intermedi.empty() || !Numeri(parametri, numeri, quanti)) return NESSUN_TASTO;
  modificatori = 0;
  for (const FinaleRxvt& rxvt : finalirxvt) {
    if (forma != CSI || finale != rxvt.finale) continue;
    if (quanti == 0 || (quanti == 2 && rxvt.modificatori != 0)) return NESSUN_TASTO;
    modificatori = (quanti == 2 ? numeri[1] - 1 : 0) | rxvt.modificatori;
    if (modificatori < 0 || modificatori > 15) return NESSUN_TASTO;
    for (const Sequenza& s : sequenze)
      if (s.forma == CSI && s.finale == '~' && s.numero == numeri[0]) return s.tasto;
    return NESSUN_TASTO;
  }
  // Cursor-key forms: "A", "1;5A", and the older "5A" or SS3 "5P".
  if (quanti == 2) {
    if (numeri[0] != 1) return NESSUN_TASTO;
    modificatori = numeri[1] - 1;
  } else if (quanti == 1) {
    modificatori = numeri[0] - 1;
  }
  if (modificatori < 0 || modificatori > 15) return NESSUN_TASTO;
  for (const Sequenza& s : sequenze)
    if (s.forma == forma && s.finale == finale && s.numero == QUALSIASI) return s.tasto;
  return NESSUN_TASTO;
}

// The rest of a sequence after ESC [ or ESC O, from its first byte `byte` to
// its final byte.  A sequence cut short (no byte in time, or a byte that
// cannot belong to it) ends there and counts as unknown.
Tasto LeggiSequenza(Forma forma, int byte, interno::Sorgente prossimo, int& modificatori) {
  // Long parameter strings are read through but not kept.
  constexpr std::size_t MASSIMO_PARAMETRI = 16;
  std::string parametri;
  std::string intermedi;
  if (forma == CSI && byte == '[') {
    forma = LINUX;
    byte = prossimo(interno::ATTESA_SEQUENZA_MS);
    if (byte < 0 || !Finale(byte)) return NESSUN_TASTO;
  }
  for (; byte >= 0 && Parametro(byte); byte = prossimo(interno::ATTESA_SEQUENZA_MS))
    if (parametri.size() < MASSIMO_PARAMETRI) parametri += static_cast<char>(byte);
  // rxvt ends its Shift forms with '$', which ECMA-48 counts as intermediate.
  if (forma == CSI && byte == '$' && !parametri.empty())
    return Riconosci(forma, parametri, intermedi, '$', modificatori);
  for (; byte >= 0 && Intermedio(byte); byte = prossimo(interno::ATTESA_SEQUENZA_MS))
    if (intermedi.size() < MASSIMO_PARAMETRI) intermedi += static_cast<char>(byte);
  if (byte < 0 || !Finale(byte)) return NESSUN_TASTO;
  return Riconosci(forma, parametri, intermedi, static_cast<char>(byte), modificatori);
}

// What follows an ESC that is not alone.  `alt` is set for the second ESC of
// "ESC ESC [ A", the form some terminals use for Alt with a cursor key.
Codici DopoEsc(int byte, interno::Sorgente prossimo, bool alt) {
  if (byte == '[' || byte == 'O') {
    const int primo = prossimo(interno::ATTESA_SEQUENZA_MS);
    // ESC O and nothing more is Alt-O typed, not the start of a sequence.
    if (primo < 0 && byte == 'O' && !alt) return Esteso(scansionealt[ALT_O]);
    int modificatori = 0;
    const Tasto tasto = primo < 0 ? NESSUN_TASTO : LeggiSequenza(byte == '[' ? CSI : SS3, primo, prossimo, modificatori);
    if (tasto == NESSUN_TASTO) return Esteso(SEQUENZA_IGNOTA);
    return Esteso(Scansione(tasto, alt ? modificatori | MOD_ALT : modificatori));
  }
  if (alt) return Esteso(SEQUENZA_IGNOTA);
  if (byte == ESC) {
    const int seguente = prossimo(interno::ATTESA_SEQUENZA_MS);
    if (seguente < 0) return Esteso(SEQUENZA_IGNOTA);  // ESC ESC: Alt-Esc
    return DopoEsc(seguente, prossimo, true);
  }
  const int minuscolo = Minuscolo(byte);
  for (int i = 0; letterealt[i] != '\0'; ++i)
    if (letterealt[i] == minuscolo) return Esteso(scansionealt[i]);
  return Esteso(SEQUENZA_IGNOTA);
}

// ===================================================================
// Reading a key
// ===================================================================

// The second code of the last key, handed out by the next call.
int inattesa = -1;

// A byte read after an ESC that turned out to be a key of its own: the first
// byte of the next key.
int rimandato = -1;

}  // namespace

namespace interno {

Codici DecodificaTasto(Sorgente prossimo, RegolaEsc regola) {
  int byte = rimandato;
  rimandato = -1;
  if (byte < 0) byte = prossimo(ATTESA_INFINITA);
  if (byte < 0) return Codici{};
  if (byte == 0) return Esteso(SCANSIONE_CTRL_CHIOCCIOLA);
  if (byte != ESC) return Semplice(byte);
  const int seguente = prossimo(ATTESA_SEQUENZA_MS);
  if (seguente < 0) return Semplice(ESC);  // nothing followed in time: the ESC key
  if (regola == RegolaEsc::FLUSSO && seguente != '[' && seguente != 'O') {
    rimandato = seguente;
    return Semplice(ESC);
  }
  return DopoEsc(seguente, prossimo, false);
}

void SvuotaCoda() {
  inattesa = -1;
  rimandato = -1;
}

}  // namespace interno

int LeggiTasto() {
  const interno::Driver& driver = interno::DriverInstallato();
  driver.mostra();
  if (inattesa >= 0) {
    const int codice = inattesa;
    inattesa = -1;
    return codice;
  }
  const Codici codici = interno::DecodificaTasto(driver.byte, driver.regola());
  if (codici.quanti == 0) Termina(stati::FLUSSO_INTERROTTO);
  // The quit key works at every prompt, so that a side with no move at all
  // does not keep the user in its entry for good.
  if (codici.quanti == 1 && codici.codice[0] == TASTO_CTRL_BARRA) Termina(stati::CTRL_BARRA);
  if (codici.quanti == 2) inattesa = codici.codice[1];
  return codici.codice[0];
}

}  // namespace console
