/*
 * Copies the global position tables into a value, writes such a value back, and compares two of
 * them. Fotografa and Ripristina walk the same tables and scalars, so a copy taken before a change
 * undoes it when written back. The en passant squares are reached only through their setters, so
 * even taking a copy writes to the model for a moment. Equality is a plain yes or no over the
 * whole copy, while Uguali looks at chosen parts and gathers the differences as text for the
 * test's failure message.
 */
#include "tests/gendebug/istantanea.h"

#include <cstddef>
#include <sstream>
#include <string>

#include "gendebug/scmove.h"

namespace gendebug::prova {

namespace {

// The en passant squares have only their setters, which return the value
// they replace.
std::int16_t EnPassantIn() {
  // Reading means overwriting: the first call yields the old square but leaves NESSUNA_CASA
  // behind, so the second must put the old value back or taking a copy would erase a pending en
  // passant.
  const std::int16_t v = SetEnPassantIn(NESSUNA_CASA);
  SetEnPassantIn(v);
  return v;
}
std::int16_t EnPassantOut() {
  const std::int16_t v = SetEnPassantOut(NESSUNA_CASA);
  SetEnPassantOut(v);
  return v;
}

// Appends one entry per differing index and does not stop at the first: a piece 12 that moved once
// against an expected zero gives "mosse[12] 1, expected 0; ". The found value comes first, and
// equal arrays append nothing.
template <typename T, std::size_t N>
void Confronta(std::ostringstream& differenze, const char* nome, const std::array<T, N>& attesa,
               const std::array<T, N>& vista, std::size_t quante = N) {
  for (std::size_t i = 0; i < quante; ++i)
    if (attesa[i] != vista[i]) differenze << nome << '[' << i << "] " << vista[i] << ", expected " << attesa[i] << "; ";
}

template <typename T, std::size_t N>
bool Stesse(const std::array<T, N>& a, const std::array<T, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Taking int lets signed and unsigned 16-bit scalars share this overload with their values
// unchanged.
void Confronta(std::ostringstream& differenze, const char* nome, int attesa, int vista) {
  if (attesa != vista) differenze << nome << ' ' << vista << ", expected " << attesa << "; ";
}

}  // namespace

Istantanea Fotografa() {
  Istantanea f{};
  for (int i = 0; i < 1 + CASE_SCACCHIERA; ++i) f.tavola[i] = tavola[i];
  for (int i = 0; i < NUMERO_PEZZI; ++i) {
    f.tipo[i] = tipo[i];
    f.valore[i] = valore[i];
    f.valoreprecedente[i] = valoreprecedente[i];
    f.posizione[i] = posizione[i];
    f.mosse[i] = mosse[i];
  }
  f.materiale_bianco = valore_materiale[BIANCO];
  f.materiale_nero = valore_materiale[NERO];
  f.enpassant_in = EnPassantIn();
  f.enpassant_out = EnPassantOut();
  f.pezzobase = pezzobase;
  return f;
}

void Ripristina(const Istantanea& f) {
  for (int i = 0; i < 1 + CASE_SCACCHIERA; ++i) tavola[i] = f.tavola[i];
  for (int i = 0; i < NUMERO_PEZZI; ++i) {
    tipo[i] = f.tipo[i];
    valore[i] = f.valore[i];
    valoreprecedente[i] = f.valoreprecedente[i];
    posizione[i] = f.posizione[i];
    mosse[i] = f.mosse[i];
  }
  valore_materiale[BIANCO] = f.materiale_bianco;
  valore_materiale[NERO] = f.materiale_nero;
  // The setters return the square they replace, which is of no use here and is dropped.
  SetEnPassantIn(f.enpassant_in);
  SetEnPassantOut(f.enpassant_out);
  pezzobase = f.pezzobase;
}

bool operator==(const Istantanea& a, const Istantanea& b) {
  // Stricter than Uguali: posizione is compared over its full length, scratch entry included, so
  // copies that Uguali accepts with every part named can still be unequal here.
  return Stesse(a.tavola, b.tavola) && Stesse(a.tipo, b.tipo) && Stesse(a.valore, b.valore) &&
         Stesse(a.valoreprecedente, b.valoreprecedente) && Stesse(a.posizione, b.posizione) &&
         Stesse(a.mosse, b.mosse) && a.materiale_bianco == b.materiale_bianco &&
         a.materiale_nero == b.materiale_nero && a.enpassant_in == b.enpassant_in &&
         a.enpassant_out == b.enpassant_out && a.pezzobase == b.pezzobase;
}

testing::AssertionResult Uguali(const Istantanea& attesa, const Istantanea& vista, unsigned parti) {
  std::ostringstream differenze;
  if ((parti & TAVOLA) != 0) Confronta(differenze, "tavola", attesa.tavola, vista.tavola);
  if ((parti & TIPO) != 0) Confronta(differenze, "tipo", attesa.tipo, vista.tipo);
  if ((parti & VALORE) != 0) Confronta(differenze, "valore", attesa.valore, vista.valore);
  if ((parti & VALORE_PRECEDENTE) != 0)
    Confronta(differenze, "valoreprecedente", attesa.valoreprecedente, vista.valoreprecedente);
  // The limit of 32 stops before the scratch entry, whose leftovers would otherwise count as a
  // difference.
  if ((parti & POSIZIONE) != 0) Confronta(differenze, "posizione", attesa.posizione, vista.posizione, 32);
  if ((parti & MOSSE) != 0) Confronta(differenze, "mosse", attesa.mosse, vista.mosse);
  if ((parti & MATERIALE) != 0) {
    Confronta(differenze, "valore_materiale[BIANCO]", attesa.materiale_bianco, vista.materiale_bianco);
    Confronta(differenze, "valore_materiale[NERO]", attesa.materiale_nero, vista.materiale_nero);
  }
  if ((parti & EN_PASSANT) != 0) {
    Confronta(differenze, "enpassant_in", attesa.enpassant_in, vista.enpassant_in);
    Confronta(differenze, "enpassant_out", attesa.enpassant_out, vista.enpassant_out);
  }
  if ((parti & PEZZOBASE) != 0) Confronta(differenze, "pezzobase", attesa.pezzobase, vista.pezzobase);
  const std::string testo = differenze.str();
  // Empty text is the only sign of success, so a mask of 0 compares nothing and succeeds.
  if (testo.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the model differs: " << testo;
}

}  // namespace gendebug::prova
