// The command line: output format, options, and every error with its status
// 2, its message on standard error and nothing on standard output.
#include <gtest/gtest.h>

#include <sched.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "perft/conteggio/posizioni_note.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"
#include "versione/versione.h"

namespace perft::prova {
namespace {

std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string r; std::getline(in, r);) righe.push_back(r);
  return righe;
}

TEST(Uscita, UnaRigaPerMossaPoiUnaRigaVuotaEIlTotale) {
  const Esito e = Esegui({"-j", "1", "1"});
  EXPECT_EQ(e.stato, stati::OK);
  EXPECT_EQ(e.errori, "");
  EXPECT_EQ(e.uscita,
            "h2h3 1\nh2h4 1\ng2g3 1\ng2g4 1\nf2f3 1\nf2f4 1\ne2e3 1\ne2e4 1\nd2d3 1\nd2d4 1\n"
            "c2c3 1\nc2c4 1\nb2b3 1\nb2b4 1\na2a3 1\na2a4 1\ng1h3 1\ng1f3 1\nb1c3 1\nb1a3 1\n"
            "\n20\n");
}

TEST(Uscita, FenEMosseDateComeArgomenti) {
  const Esito e = Esegui({"-j", "2", "2", INIZIALE, "e2e4 e7e5"});
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  const std::vector<std::string> righe = Righe(e.uscita);
  ASSERT_GE(righe.size(), 3u);
  EXPECT_EQ(righe[righe.size() - 2], "");
  EXPECT_EQ(righe.back(), "835");  // as Stockfish counts it after 1. e4 e5
  EXPECT_EQ(righe.size(), 29u + 2);
}

// A position with no move at all: no lines of moves, then the empty line and 0.
TEST(Uscita, SenzaMosseSoloIlTotaleZero) {
  const Esito e = Esegui({"-j", "2", "3", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"});
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_EQ(e.uscita, "\n0\n");
}

// Depth 0 counts the one empty sequence: no move lines, the empty line, 1;
// the FEN and the moves are still read and checked.
TEST(Uscita, ProfonditaZeroUnaSequenza) {
  EXPECT_EQ(Esegui({"0"}).uscita, "\n1\n");
  const Esito dopo_mosse = Esegui({"0", INIZIALE, "e2e4 e7e5"});
  EXPECT_EQ(dopo_mosse.stato, stati::OK) << dopo_mosse.errori;
  EXPECT_EQ(dopo_mosse.uscita, "\n1\n");
  EXPECT_EQ(Esegui({"0", INIZIALE, "e2e5"}).stato, stati::ARGOMENTI_ERRATI);
}

// Space, tab, CR and LF all separate: a FEN and moves read from a file with
// CRLF line ends count as the same text with spaces.
TEST(Uscita, OgniSpazioSepara) {
  const Esito con_spazi = Esegui({"-j", "1", "2", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1 e8c8"});
  ASSERT_EQ(con_spazi.stato, stati::OK) << con_spazi.errori;
  for (const char* spazio : {"\t", "\r", "\n", "\r\n", " \t\r\n "}) {
    SCOPED_TRACE(testing::PrintToString(std::string(spazio)));
    // Every word followed by the blank, and the FEN's first preceded by it.
    std::string fen = spazio;
    for (const char* parola : {"r3k2r/8/8/8/8/8/8/R3K2R", "w", "KQkq", "-", "0", "1"})
      fen.append(parola).append(spazio);
    std::string mosse;
    for (const char* parola : {"e1g1", "e8c8"}) mosse.append(parola).append(spazio);
    const Esito e = Esegui({"-j", "1", "2", fen, mosse});
    EXPECT_EQ(e.stato, stati::OK) << e.errori;
    EXPECT_EQ(e.uscita, con_spazi.uscita);
  }
  EXPECT_EQ(Esegui({"-j", "1", "1", "8/8/8/8/8/8/8/K6k w - - 0 1\r"}).uscita, "a1a2 1\na1b1 1\na1b2 1\n\n3\n");
}

TEST(Opzioni, StatsAggiungeUnaRigaSuStandardError) {
  const Esito e = Esegui({"--stats", "-j", "2", "--hash", "16", "3"});
  EXPECT_EQ(e.stato, stati::OK);
  EXPECT_EQ(Righe(e.uscita).back(), "8902");
  EXPECT_TRUE(std::regex_match(e.errori, std::regex("nodi 8902, secondi [0-9]+\\.[0-9]{3}, nodi al secondo [0-9]+, "
                                                    "mosse fatte 9322, processi 2, tabella 16 MB, conteggi presi "
                                                    "dalla tabella 0, voci sostituite 0, mosse fatte al secondo per "
                                                    "processo [0-9]+, tabella profonda 8 MB: 0 trovate su 0 ricerche "
                                                    "\\(0\\.0 %\\), tabella dell'ultimo ply 8 MB: 0 trovate su 0 "
                                                    "ricerche \\(0\\.0 %\\)\n")))
      << e.errori;
}

TEST(Opzioni, PseudoContaAncheLeMosseIllegali) {
  // White's king on e1 with a Black rook on e2: e1xe2, e1d1 and e1f1 are
  // legal, and the generator also produces e1d2 and e1f2.
  const char* fen = "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1";
  EXPECT_EQ(Righe(Esegui({"-j", "1", "1", fen}).uscita).back(), "3");
  EXPECT_EQ(Righe(Esegui({"-j", "1", "1", fen, "--pseudo"}).uscita).back(), "5");
  // An illegal move may be played, and a side not to move may stand in check.
  EXPECT_EQ(Esegui({"-j", "1", "--pseudo", "1", fen, "e1d2"}).stato, stati::OK);
  EXPECT_EQ(Esegui({"-j", "1", "--pseudo", "1", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1"}).stato, stati::OK);
}

// Every way of writing -j and --hash; the --stats line names what was used.
TEST(Opzioni, ProcessiETabellaInOgniForma) {
  struct Forma {
    std::vector<std::string> opzioni;
    const char* atteso;
  };
  for (const Forma& f : {Forma{{"-j3"}, "processi 3, tabella 1 MB"}, Forma{{"-j", "3"}, "processi 3, tabella 1 MB"},
                         Forma{{"--jobs", "2", "--hash", "8"}, "processi 2, tabella 8 MB"},
                         Forma{{"--jobs=2", "--hash=0"}, "processi 2, tabella 0 MB"},
                         Forma{{"--hash", "1", "-j", "1"}, "processi 1, tabella 1 MB"}}) {
    std::vector<std::string> argomenti = f.opzioni;
    argomenti.insert(argomenti.end(), {"--stats", "3"});
    const Esito e = Esegui(argomenti);
    EXPECT_EQ(e.stato, stati::OK) << e.errori;
    EXPECT_EQ(Righe(e.uscita).back(), "8902");
    EXPECT_NE(e.errori.find(f.atteso), std::string::npos) << f.atteso << ": " << e.errori;
  }
}

// Without -j, one process per processor this process may run on.
TEST(Opzioni, ProcessiPerDifettoQuantiIProcessoriConcessi) {
  cpu_set_t prima;
  ASSERT_EQ(sched_getaffinity(0, sizeof prima, &prima), 0);
  std::vector<int> concessi;
  for (int c = 0; c < CPU_SETSIZE && concessi.size() < 2; ++c)
    if (CPU_ISSET(c, &prima)) concessi.push_back(c);
  for (std::size_t quanti = 1; quanti <= concessi.size(); ++quanti) {
    cpu_set_t ridotto;
    CPU_ZERO(&ridotto);
    for (std::size_t i = 0; i < quanti; ++i) CPU_SET(concessi[i], &ridotto);
    ASSERT_EQ(sched_setaffinity(0, sizeof ridotto, &ridotto), 0);
    const Esito e = Lancia({"--stats", "4"});
    EXPECT_NE(e.errori.find(", processi " + std::to_string(quanti) + ","), std::string::npos) << e.errori;
    EXPECT_EQ(Righe(e.uscita).back(), "197281");
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof prima, &prima), 0);
}

TEST(Opzioni, AiutoEVersione) {
  const Esito aiuto = Esegui({"--help"});
  EXPECT_EQ(aiuto.stato, stati::OK);
  EXPECT_EQ(aiuto.uscita.rfind("uso: perft [--pseudo] [--stats] [-j N] [--hash MB] PROFONDITÀ [FEN [MOSSE]]\n", 0), 0u)
      << aiuto.uscita;
  EXPECT_EQ(aiuto.errori, "");
  const Esito versione = Esegui({"--version"});
  EXPECT_EQ(versione.stato, stati::OK);
  EXPECT_EQ(versione.uscita, "perft " + std::string(versione::TESTO) + "\n");
  EXPECT_EQ(versione.errori, "");
}

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------

struct Sbaglio {
  const char* nome;
  std::vector<std::string> argomenti;
  std::string messaggio;  // a part of the message that names what is wrong
};

void PrintTo(const Sbaglio& s, std::ostream* os) { *os << s.nome; }

class Errori : public ::testing::TestWithParam<Sbaglio> {};

TEST_P(Errori, StatoDueUnMessaggioENienteSuStandardOutput) {
  const Sbaglio& s = GetParam();
  const Esito e = Esegui(s.argomenti);
  EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI);
  EXPECT_EQ(e.uscita, "");
  EXPECT_EQ(e.errori.rfind("perft: ", 0), 0u) << e.errori;
  EXPECT_NE(e.errori.find(s.messaggio), std::string::npos) << e.errori;
  EXPECT_EQ(e.errori.find('\n'), e.errori.size() - 1) << "one line: " << e.errori;
  // Nothing of an argument reaches the terminal as a control byte.
  for (std::size_t i = 0; i + 1 < e.errori.size(); ++i)
    EXPECT_FALSE(static_cast<unsigned char>(e.errori[i]) < 0x20 || e.errori[i] == 0x7f)
        << "control byte at " << i << ": " << e.errori;
}

std::string Fen(const char* disposizione, const char* resto = "w - - 0 1") {
  return std::string(disposizione) + " " + resto;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Errori,
    ::testing::Values(
        // Arguments and depth.
        Sbaglio{"SenzaArgomenti", {}, "manca la profondità"},
        Sbaglio{"ProfonditaNegativa", {"-1"}, "profondità '-1'"},
        Sbaglio{"ProfonditaNonNumerica", {"x"}, "profondità 'x'"},
        Sbaglio{"ProfonditaDecimale", {"2.5"}, "profondità '2.5'"},
        Sbaglio{"ProfonditaTroppoGrande", {"31"}, "profondità '31' non valida: atteso un intero da 0 a 30"},
        Sbaglio{"OpzioneSconosciuta", {"--bogus", "3"}, "opzione sconosciuta '--bogus'"},
        Sbaglio{"OpzioneCorta", {"3", "-p"}, "opzione sconosciuta '-p'"},
        Sbaglio{"TroppiArgomenti", {"3", INIZIALE, "e2e4", "e7e5"}, "troppi argomenti"},
        // A FEN the shell split because it was not quoted.
        Sbaglio{"FenSenzaVirgolette", {"1", "4k3/8/8/8/8/8/8/4K3", "w", "-", "-", "0", "1"},
                "la FEN '4k3/8/8/8/8/8/8/4K3' è divisa in più argomenti: va tra virgolette"},
        Sbaglio{"FenSenzaVirgoletteQuattroCampi", {"1", "4k3/8/8/8/8/8/8/4K3", "w", "-", "-"},
                "è divisa in più argomenti"},
        // Processes and table.
        Sbaglio{"ProcessiZero", {"-j", "0", "3"}, "numero di processi '0' non valido: atteso un intero da 1 a 256"},
        Sbaglio{"ProcessiNonNumerici", {"--jobs", "x", "3"}, "numero di processi 'x'"},
        Sbaglio{"ProcessiTroppi", {"-j257", "3"}, "numero di processi '257'"},
        Sbaglio{"ProcessiVuoti", {"--jobs=", "3"}, "numero di processi ''"},
        Sbaglio{"ProcessiSenzaValore", {"3", "-j"}, "manca il valore di -j"},
        Sbaglio{"ProcessiAttaccati", {"--jobsx", "3"}, "opzione sconosciuta '--jobsx'"},
        Sbaglio{"TabellaNegativa", {"--hash", "-1", "3"}, "numero di megabyte '-1'"},
        Sbaglio{"TabellaTroppoGrande", {"--hash=65537", "3"},
                "numero di megabyte '65537' non valido: atteso un intero da 0 a 65536"},
        Sbaglio{"TabellaSenzaValore", {"3", "--hash"}, "manca il valore di --hash"},
        // Two options that each say where the positions come from: neither
        // is obeyed with the other left unread, whatever their order.
        Sbaglio{"UciConEpd", {"--uci", "--epd", "a.epd"}, "--uci e --epd non vanno insieme"},
        Sbaglio{"UciConSuite", {"-j", "2", "--suite", "--uci"}, "--uci e --suite non vanno insieme"},
        Sbaglio{"UciConCasuali", {"--hash", "1", "--uci", "--casuali", "3"}, "--uci e --casuali non vanno insieme"},
        Sbaglio{"CasualiConEpd", {"--confronta", "/non/esiste", "--epd", "a.epd", "--casuali", "3", "2"},
                "--casuali e --epd non vanno insieme"},
        Sbaglio{"CasualiConSuite", {"--confronta-uci", "/non/esiste", "--casuali", "2", "--suite", "2"},
                "--casuali e --suite non vanno insieme"},
        // A FEN the reader refuses (every refusal is tested beside the reader,
        // in tests/fen): its message reaches perft's one line.
        Sbaglio{"FenDiCinqueCampi", {"1", "4k3/8/8/8/8/8/8/4K3 w - - 0"}, "FEN non valida: ha 5 campi"},
        // A position the reader takes but a legal count cannot start from.
        Sbaglio{"ReFermoSottoScacco", {"1", Fen("4k3/8/8/8/8/8/8/4R2K")}, "il re nero è sotto scacco"},
        // Moves.
        Sbaglio{"MossaTroppoCorta", {"1", INIZIALE, "e2e"}, "mossa 'e2e' non valida"},
        Sbaglio{"MossaFuoriScacchiera", {"1", INIZIALE, "i2i4"}, "mossa 'i2i4' non valida"},
        Sbaglio{"PromozioneSconosciuta", {"1", INIZIALE, "e2e4x"}, "mossa 'e2e4x' non valida"},
        Sbaglio{"MossaImpossibile", {"1", INIZIALE, "e2e5"}, "mossa 'e2e5' impossibile"},
        Sbaglio{"MossaDelLatoSbagliato", {"1", INIZIALE, "e2e4 e2e4"}, "mossa 'e2e4' impossibile"},
        Sbaglio{"PromozioneSenzaLettera", {"1", Fen("4k3/P7/8/8/8/8/8/4K3"), "a7a8"},
                "mossa 'a7a8' incompleta: manca il pezzo della promozione"},
        Sbaglio{"PromozioneConPresaSenzaLettera", {"1", Fen("1n2k3/P7/8/8/8/8/8/4K3"), "a7b8"},
                "mossa 'a7b8' incompleta: manca il pezzo della promozione"},
        Sbaglio{"NonPromozioneConLettera", {"1", INIZIALE, "e2e4q"}, "mossa 'e2e4q' impossibile"},
        Sbaglio{"ArroccoComeReTorre", {"1", Fen("4k3/8/8/8/8/8/8/4K2R", "w K - 0 1"), "e1h1"},
                "mossa 'e1h1' non valida: l'arrocco si scrive come mossa del re"},
        Sbaglio{"ReSottoScacco", {"1", Fen("4k3/8/8/8/8/8/4r3/4K3"), "e1d2"}, "mossa 'e1d2' illegale"},
        Sbaglio{"ArroccoAttraversoLoScacco", {"1", Fen("4kr2/8/8/8/8/8/8/4K2R", "w K - 0 1"), "e1g1"},
                "mossa 'e1g1' illegale"},
        Sbaglio{"InchiodatoCheSiMuove", {"1", Fen("4k3/4r3/8/8/8/8/4N3/4K3"), "e2c3"}, "mossa 'e2c3' illegale"},
        // Quoted arguments: a byte outside printable ASCII as \xNN, the
        // message on one line (a FEN's quoted fields: tests/fen).
        Sbaglio{"TitoloDelTerminaleNellaFen", {"1", "\x1b]2;HACKED\x07/8/8/8/8/8/8/8 w - - 0 1"},
                "la traversa 8 ('\\x1b]2;HACKED\\x07') contiene il carattere '\\x1b'"},
        Sbaglio{"ControlloNellaMossa", {"1", INIZIALE, "e2\x01" "e4"}, "mossa 'e2\\x01e4' non valida"},
        Sbaglio{"OpzioneConColore", {"--\x1b[31m", "1"}, "opzione sconosciuta '--\\x1b[31m'"},
        Sbaglio{"ProfonditaCheCancella", {"\x1b[2J"}, "profondità '\\x1b[2J'"}),
    [](const ::testing::TestParamInfo<Sbaglio>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// The real executable
// ---------------------------------------------------------------------------

TEST(Eseguibile, StatiDUscitaEFlussi) {
  const Esito conteggio = Lancia({"-j", "2", "2"});
  EXPECT_EQ(conteggio.stato, stati::OK);
  EXPECT_EQ(Righe(conteggio.uscita).size(), 20u + 2);
  EXPECT_EQ(Righe(conteggio.uscita).back(), "400");
  EXPECT_EQ(conteggio.errori, "");

  const Esito sbaglio = Lancia({"2", "8/8/8 w - - 0 1"});
  EXPECT_EQ(sbaglio.stato, stati::ARGOMENTI_ERRATI);
  EXPECT_EQ(sbaglio.uscita, "");
  EXPECT_NE(sbaglio.errori.find("FEN non valida"), std::string::npos) << sbaglio.errori;

  const Esito aiuto = Lancia({"--help"});
  EXPECT_EQ(aiuto.stato, stati::OK);
  EXPECT_NE(aiuto.uscita.find("uso: perft"), std::string::npos);
}

}  // namespace
}  // namespace perft::prova
