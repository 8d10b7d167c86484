// The real terminal: raw mode on standard input, the screen model shown on
// standard output as a diff against the last frame sent, and one restore that
// every way out of the process passes through.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "console/console.h"
#include "console/interno.h"
#include "descrittori/descrittori.h"
#include "errori/errori.h"
#include "stati/stati.h"

namespace console {

namespace {

// ===================================================================
// The driver's state
// ===================================================================

constexpr std::size_t MASSIMO_RIPRISTINO = 64;  // the restore bytes' room

// Everything the terminal driver knows, in one place.
struct Terminale {
  bool aperto = false;
  std::string nomeprogramma;  // for the lines on standard error
  bool raw = false;     // standard input is a terminal, raw while the program holds it
  bool flusso = false;  // standard input is a pipe or a file
  termios salvato{};
  termios modiraw{};  // ours, put back after a stop
  bool utf8 = false;
  std::terminate_handler terminazioneprecedente = nullptr;  // called after our restore

  // SIGWINCH and SIGCONT write a byte here, so that a wait for a key wakes
  // up and looks at the window, or takes the terminal back (the self-pipe
  // trick: no race with poll).
  int segnali[2] = {-1, -1};

  // The restore bytes, kept ready for a signal handler, which may only
  // write().
  char ripristino[MASSIMO_RIPRISTINO] = {};
  volatile std::size_t lunghezzaripristino = 0;
  volatile sig_atomic_t ripristinato = 0;
  // The terminal is not ours: it was restored for a stop, or the program
  // runs in the background.  Nothing is written to it and its modes stay as
  // they are until the program's group holds the terminal again.
  volatile sig_atomic_t sospeso = 0;
  // Continued or started in the background: the wait for a key looks every
  // ATTESA_PRIMO_PIANO_MS whether the group holds the terminal again.
  bool insecondopiano = false;

  // Bytes read but not yet handed to the decoder.
  unsigned char letti[256] = {};
  std::size_t primoletto = 0;
  std::size_t ultimoletto = 0;
  bool ingressofinito = false;
  // Why standard input could not be read (an errno), 0 for an end of file.
  int erroreingresso = 0;

  // Why the screen can no longer be written (an errno), 0 while it can: from
  // then on nothing more is sent, and the exit says why on standard error.
  int erroreschermo = 0;

  // What the terminal holds: the last frame sent (`valido` false: unknown,
  // and `inviato` blank, so the next frame repaints everything), the window
  // size it was drawn for, and the state of the terminal's cursor and
  // attributes between frames.
  Schermata inviato;
  bool valido = false;
  bool avviso = false;  // the window is too small and the notice is up
  int ultimecolonne = 0;
  int ultimerighe = 0;
  int intensita = -1;       // 0 normal, 1 bold, -1 not known
  int cursorecolonna = 0;   // where the last frame left the cursor
  int cursoreriga = 0;
  // A frame was cut short, maybe inside the DEC line-drawing set.
  bool insiemeignoto = false;

  // Nothing is known of what the terminal shows: after a resume (the shell
  // wrote on it), a change of size, the notice drawn over the screen, a
  // frame cut short.  The next frame clears it and draws every cell.
  void Dimentica() {
    inviato = Schermata{};
    valido = false;
    avviso = false;
    intensita = -1;
    cursorecolonna = 0;
    cursoreriga = 0;
  }
};

Terminale terminale;

constexpr char BYTE_FINESTRA = 'w';
constexpr char BYTE_RIPRESA = 'c';

// How often a program in the background looks whether its group holds the
// terminal again: the longest a shell's fg on the running job waits for the
// screen.
constexpr int ATTESA_PRIMO_PIANO_MS = 50;

constexpr int segnalifine[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Blocked while a frame is written and the restore bytes are rebuilt, and
// while any of our handlers runs: a stop or an end never cuts into them.
constexpr int segnaliprotetti[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP};

// ===================================================================
// Output
// ===================================================================

constexpr char AVVISO_RIGA_1[] = "Finestra troppo piccola:";
constexpr char AVVISO_RIGA_2[] = "servono almeno 80 colonne e 25 righe.";
constexpr int RIGHE_AVVISO = 2;

// DEC special graphics: the character that shows the same line or dot as a
// code page 437 byte.  Double lines are drawn single; bytes without an
// equivalent are written as '?'.
struct Dec {
  unsigned char byte;
  char carattere;
};
constexpr Dec decgrafici[] = {
    {0xB3, 'x'}, {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'},
    {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'},
    {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'},
    {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'},
    {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'},
    {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'}, {0xB0, 'a'}, {0xB1, 'a'},
    {0xB2, 'a'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xF8, 'f'}, {0xF9, '~'}, {0xFA, '~'},
    {0xE3, '{'}, {0x9C, '}'}, {0x04, '`'},
};
constexpr char NESSUN_GRAFICO = '?';
using descrittori::TAGLIATO;

// All of `byte` on standard output (descrittori::ScriviTutto): a terminal
// that takes nothing holds up a frame for ATTESA_SCRITTURA_MS at most.  Safe in
// a signal handler.
int ScriviTutto(const char* byte, std::size_t quanti) { return descrittori::ScriviTutto(STDOUT_FILENO, byte, quanti); }

// One line on standard error, "program: text", written when it can be.
void RigaDiErrore(const std::string& testo) {
  const std::string riga = terminale.nomeprogramma + ": " + testo + "\n";
  [[maybe_unused]] const ssize_t scritti = write(STDERR_FILENO, riga.data(), riga.size());
}

void AggiungiNumero(int numero, std::string& testo) { testo += std::to_string(numero); }

void Posiziona(int colonna, int riga, std::string& uscita) {
  uscita += "\x1b[";
  AggiungiNumero(riga, uscita);
  uscita += ';';
  AggiungiNumero(colonna, uscita);
  uscita += 'H';
}

// The size of the window, false when standard output is not a terminal.
bool Finestra(int& colonne, int& righe) {
  winsize dimensioni{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &dimensioni) != 0 || dimensioni.ws_col == 0) return false;
  colonne = dimensioni.ws_col;
  righe = dimensioni.ws_row;
  return true;
}

// One cell's glyph.  Printable ASCII is itself in both forms; in UTF-8 every
// other byte is its code page 437 glyph; without UTF-8 the lines and dots go
// through the DEC line-drawing set, 0 and 0xFF are blank (as on a PC) and the
// rest shows '?'.
void AggiungiGlifo(unsigned char byte, bool& grafico, std::string& uscita) {
  if (terminale.utf8) {
    interno::AggiungiUtf8(interno::unicode437[byte], uscita);
    return;
  }
  char carattere = byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : byte == 0 || byte == 0xFF ? ' ' : NESSUN_GRAFICO;
  bool dec = false;
  for (const Dec& d : decgrafici) {
    if (d.byte == byte) {
      carattere = d.carattere;
      dec = true;
    }
  }
  if (dec != grafico) {
    uscita += dec ? "\x1b(0" : "\x1b(B";
    grafico = dec;
  }
  uscita += carattere;
}

// The last row of what is on the terminal: the restore puts the cursor on the
// row below it, at column 1.
int UltimaRigaDisegnata() {
  if (terminale.avviso) return RIGHE_AVVISO;
  if (!terminale.valido) return 0;
  for (int riga = RIGHE; riga >= 1; --riga)
    for (int colonna = 1; colonna <= COLONNE; ++colonna)
      if (!(terminale.inviato.a(colonna, riga) == Cella{})) return riga;
  return 0;
}

// Rebuilds the restore bytes: attributes reset, the normal character set, the
// cursor shown and moved under the drawing.  Called with the terminating
// signals blocked.
void PreparaRipristino() {
  std::string testo = "\x1b[0m\x1b(B\x1b[?25h";
  const int riga = UltimaRigaDisegnata();
  if (riga > 0) {
    Posiziona(1, riga, testo);
    testo += "\r\n";
  }
  // A byte buffer written with its length, never read as a C string.
  std::memcpy(terminale.ripristino, testo.data(), testo.size());  // NOLINT(bugprone-not-null-terminated-result)
  terminale.lunghezzaripristino = testo.size();
}

void BloccaSegnali(bool blocca) {
  sigset_t insieme;
  sigemptyset(&insieme);
  for (int segnale : segnaliprotetti) sigaddset(&insieme, segnale);
  sigprocmask(blocca ? SIG_BLOCK : SIG_UNBLOCK, &insieme, nullptr);
}

// The diff of the model against the last frame, as escape sequences.
std::string Fotogramma() {
  const Schermata& modello = Schermo();
  std::string uscita;
  if (!terminale.valido) {
    // The terminal cleared, as `inviato` already is; after a frame cut
    // short, in the normal character set again.
    if (terminale.insiemeignoto) uscita += "\x1b(B";
    uscita += "\x1b[H\x1b[2J";
    terminale.valido = true;
    terminale.insiemeignoto = false;
  }
  bool grafico = false;
  int colonnaterminale = 0;  // where the terminal's cursor stands (0: not known)
  int rigaterminale = 0;
  for (int riga = 1; riga <= RIGHE; ++riga) {
    for (int colonna = 1; colonna <= COLONNE; ++colonna) {
      const Cella& cella = modello.a(colonna, riga);
      Cella& vecchia = terminale.inviato.a(colonna, riga);
      if (cella == vecchia) continue;
      if (colonna != colonnaterminale || riga != rigaterminale) Posiziona(colonna, riga, uscita);
      if (terminale.intensita != cella.alta) {
        uscita += cella.alta ? "\x1b[1m" : "\x1b[22m";
        terminale.intensita = cella.alta;
      }
      AggiungiGlifo(cella.carattere, grafico, uscita);
      vecchia = cella;
      // After column 80 the terminal's cursor waits to wrap: place it again.
      colonnaterminale = colonna < COLONNE ? colonna + 1 : 0;
      rigaterminale = riga;
    }
  }
  if (grafico) uscita += "\x1b(B";
  if (!uscita.empty() || modello.colonna != terminale.cursorecolonna || modello.riga != terminale.cursoreriga) {
    Posiziona(modello.colonna, modello.riga, uscita);
    terminale.cursorecolonna = modello.colonna;
    terminale.cursoreriga = modello.riga;
    uscita = "\x1b[?25l" + uscita + "\x1b[?25h";
  }
  return uscita;
}

// The notice over a cleared terminal, in normal intensity: what the terminal
// held is gone.
std::string Avviso() {
  std::string uscita = "\x1b[?25l\x1b(B\x1b[22m\x1b[H\x1b[2J";
  uscita += AVVISO_RIGA_1;
  uscita += "\r\n";
  uscita += AVVISO_RIGA_2;
  uscita += "\x1b[?25h";
  terminale.Dimentica();
  terminale.avviso = true;
  terminale.intensita = 0;
  return uscita;
}

// Shows the model, or the notice while the window is too small.  A window
// that changed size is drawn afresh, since the terminal may have moved or
// dropped what was on it.  False once the screen cannot be written.
bool MostraOra() {
  if (terminale.erroreschermo != 0) return false;
  if (terminale.sospeso) return true;
  int colonne = COLONNE;
  int righe = RIGHE;
  if (Finestra(colonne, righe) && (colonne != terminale.ultimecolonne || righe != terminale.ultimerighe)) {
    terminale.Dimentica();
    terminale.ultimecolonne = colonne;
    terminale.ultimerighe = righe;
  }
  std::string uscita;
  if (colonne < COLONNE || righe < RIGHE) {
    if (!terminale.avviso) uscita = Avviso();
  } else {
    terminale.avviso = false;  // the notice forgot the screen: the frame repaints it
    uscita = Fotogramma();
  }
  BloccaSegnali(true);
  const int esito = ScriviTutto(uscita.data(), uscita.size());
  if (esito == TAGLIATO) {
    // The terminal holds some unknown part of this frame: the next one draws
    // everything.
    terminale.Dimentica();
    terminale.insiemeignoto = true;
  } else {
    terminale.erroreschermo = esito;
  }
  PreparaRipristino();
  BloccaSegnali(false);
  return terminale.erroreschermo == 0;
}

// A screen that cannot be written ends the program as a terminal that went
// away does; the exit handler restores and says why.
void Mostra() {
  if (!MostraOra()) std::exit(stati::FLUSSO_INTERROTTO);
}

// ===================================================================
// Restore, on every way out
// ===================================================================

// The one restore: attributes, character set and cursor, then the modes the
// program found.  A terminal that is not ours is left alone.  Safe in a
// signal handler: only write() and tcsetattr().
void Rimetti() {
  if (terminale.sospeso) return;
  ScriviTutto(terminale.ripristino, terminale.lunghezzaripristino);
  if (terminale.raw) tcsetattr(STDIN_FILENO, TCSANOW, &terminale.salvato);
  terminale.sospeso = 1;
}

// The restore of a way out, run once.
void RipristinaOra() {
  if (terminale.ripristinato) return;
  terminale.ripristinato = 1;
  Rimetti();
}

void Ripristina() {
  BloccaSegnali(true);
  RipristinaOra();
  BloccaSegnali(false);
}

void AllaFine() {
  if (terminale.ripristinato) return;
  MostraOra();
  Ripristina();
  if (terminale.erroreingresso != 0)
    RigaDiErrore(std::string("l'ingresso standard non si pu\u00f2 leggere: ") + errori::Testo(terminale.erroreingresso));
  if (terminale.erroreschermo != 0)
    RigaDiErrore(std::string("lo schermo non si pu\u00f2 scrivere: ") + errori::Testo(terminale.erroreschermo));
}

// A terminating signal ends the process with 128 + its number, like a shell.
void SegnaleFine(int segnale) {
  RipristinaOra();
  _exit(stati::PerSegnale(segnale));
}

void Sveglia(char byte) {
  const int errore = errno;
  [[maybe_unused]] const ssize_t scritti = write(terminale.segnali[1], &byte, 1);
  errno = errore;
}

void SegnaleFinestra(int) { Sveglia(BYTE_FINESTRA); }

// SIGCONT, after a stop of ours or a SIGSTOP: the wait takes the terminal
// back, if it is ours again (RiconquistaTerminale).
void SegnaleRipresa(int) { Sveglia(BYTE_RIPRESA); }

void Gestisci(int segnale, void (*gestore)(int), bool rispetta_ignorato);

// SIGTSTP (Ctrl-Z is an ordinary key; this is the signal from outside): the
// terminal as the program found it, then the stop the signal asks for, by
// its default action.  The process goes on after raise() once continued.
void SegnaleSospensione(int) {
  const int errore = errno;
  Rimetti();
  struct sigaction predefinita {};
  predefinita.sa_handler = SIG_DFL;
  sigemptyset(&predefinita.sa_mask);
  sigaction(SIGTSTP, &predefinita, nullptr);
  sigset_t solo;
  sigemptyset(&solo);
  sigaddset(&solo, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &solo, nullptr);
  raise(SIGTSTP);
  Gestisci(SIGTSTP, SegnaleSospensione, false);
  // In a process group with no shell to continue it (an orphaned one) the
  // kernel drops the stop: the program takes its terminal back at once, as
  // after a SIGCONT.
  Sveglia(BYTE_RIPRESA);
  errno = errore;
}

void Terminazione() {
  Ripristina();
  if (terminale.terminazioneprecedente != nullptr) terminale.terminazioneprecedente();
  std::abort();
}

// ===================================================================
// Setup
// ===================================================================

// Descriptors 0-2 are taken before anything else opens a file: a closed 0
// would otherwise go to the signal pipe, and the program would wait on its
// own pipe for good.  A closed 0 or 2 is /dev/null (a closed input is then
// the end of input); without 1 there is no screen, and the program ends.
void RiservaDescrittori() {
  descrittori::NullaSeChiuso(STDIN_FILENO);
  descrittori::NullaSeChiuso(STDERR_FILENO);
  if (descrittori::Chiuso(STDOUT_FILENO)) {
    RigaDiErrore("l'uscita standard \u00e8 chiusa: lo schermo non si pu\u00f2 mostrare");
    std::exit(stati::FLUSSO_INTERROTTO);
  }
}

// The signal pipe, both ends non-blocking and closed across exec.  Without it
// a change of size or a resume could not wake the wait for a key: the program
// ends, before the terminal is touched.
void ApriPipeDeiSegnali() {
  if (pipe(terminale.segnali) != 0) {
    RigaDiErrore(std::string("impossibile creare una pipe: ") + errori::Testo(errno));
    std::exit(stati::FLUSSO_INTERROTTO);
  }
  for (int fd : terminale.segnali) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

// The name the program was started by, without its folder.
std::string NomeDi(const char* percorso) {
  if (percorso == nullptr) return "";
  const char* barra = std::strrchr(percorso, '/');
  return barra != nullptr ? barra + 1 : percorso;
}

bool LocaleUtf8() {
  const char* attuale = std::setlocale(LC_CTYPE, nullptr);
  const std::string precedente = attuale != nullptr ? attuale : "C";
  bool risposta = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) risposta = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, precedente.c_str());
  return risposta;
}

void ModoRaw() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &terminale.salvato) != 0) return;
  termios& modi = terminale.modiraw;
  modi = terminale.salvato;
  // No break signal, no CR/NL mapping in either direction, no parity check,
  // no stripping of the eighth bit, no XON/XOFF flow control.
  modi.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  // No output processing: "\n" stays a bare line feed.
  modi.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modi.c_cflag |= CS8;
  // No echo, no line editing, no signals from Ctrl-C, Ctrl-Z or Ctrl-\, no
  // Ctrl-V literal-next.
  modi.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // read() returns as soon as one byte is there; poll() does the waiting.
  modi.c_cc[VMIN] = 1;
  modi.c_cc[VTIME] = 0;
  // In the background the modes are changed once the group holds the
  // terminal (RiconquistaTerminale): from there the kernel would stop the
  // program with SIGTTOU.
  if (terminale.sospeso || tcsetattr(STDIN_FILENO, TCSANOW, &modi) == 0) terminale.raw = true;
}

void Gestisci(int segnale, void (*gestore)(int), bool rispetta_ignorato) {
  struct sigaction azione {};
  if (rispetta_ignorato && sigaction(segnale, nullptr, &azione) == 0 && azione.sa_handler == SIG_IGN) return;
  azione = {};
  azione.sa_handler = gestore;
  sigemptyset(&azione.sa_mask);
  for (int altro : segnaliprotetti) sigaddset(&azione.sa_mask, altro);
  azione.sa_flags = SA_RESTART;
  sigaction(segnale, &azione, nullptr);
}

long long Adesso() {
  timespec ora{};
  clock_gettime(CLOCK_MONOTONIC, &ora);
  return static_cast<long long>(ora.tv_sec) * 1000 + ora.tv_nsec / 1000000;
}

// Whether the program's process group holds the terminal (true when neither
// standard input nor output is one).
bool InPrimoPiano() {
  for (int descrittore : {STDIN_FILENO, STDOUT_FILENO})
    if (isatty(descrittore)) return tcgetpgrp(descrittore) == getpgrp();
  return true;
}

// The terminal is not the group's: nothing is written to it and its modes
// stay as they are, and the key wait looks at its owner until the group
// holds it again (ByteDelTerminale).
void InSecondoPiano() {
  terminale.sospeso = 1;
  terminale.insecondopiano = true;
}

// After SIGCONT, and while the program waits in the background: in the
// foreground, our modes again and the whole screen drawn afresh over
// whatever the shell wrote meanwhile.  Continued in the background (bg, or a
// SIGCONT from outside while the shell holds the terminal) the program runs
// on without the terminal, and does not stop itself: a shell's fg on a job
// it believes running only hands it the terminal, without a SIGCONT, and
// bash runs the fg of "bg; fg" before it has seen a stop that came after the
// bg's SIGCONT, so a stopped job would then wait for a second fg.  The key
// wait sees the terminal handed over instead, within ATTESA_PRIMO_PIANO_MS.
void RiconquistaTerminale() {
  BloccaSegnali(true);
  if (!InPrimoPiano()) {
    InSecondoPiano();
    BloccaSegnali(false);
    return;
  }
  terminale.insecondopiano = false;
  if (terminale.raw) tcsetattr(STDIN_FILENO, TCSANOW, &terminale.modiraw);
  terminale.sospeso = 0;
  terminale.Dimentica();
  BloccaSegnali(false);
  Mostra();
}

// ===================================================================
// The driver's functions
// ===================================================================

// Waits on standard input and on the signal pipe together; a change of
// window size is shown at once, even in the middle of a wait, and a resumed
// program, or one in the background that is handed the terminal, takes it
// back.  While the terminal is not ours standard input is not read (a read
// from the background would stop the program).
int ByteDelTerminale(int attesa_ms) {
  if (terminale.primoletto < terminale.ultimoletto) return terminale.letti[terminale.primoletto++];
  if (terminale.ingressofinito) return interno::FINE_BYTE;
  const long long scadenza = Adesso() + attesa_ms;
  for (;;) {
    const int resto = attesa_ms == interno::ATTESA_INFINITA ? -1 : static_cast<int>(scadenza - Adesso());
    if (attesa_ms != interno::ATTESA_INFINITA && resto < 0) return interno::NESSUN_BYTE;
    // In the background nothing says when the terminal is handed over: the
    // wait is cut into looks at its owner.
    const bool guarda = terminale.insecondopiano && (resto < 0 || resto > ATTESA_PRIMO_PIANO_MS);
    pollfd attese[2] = {{terminale.sospeso ? -1 : STDIN_FILENO, POLLIN, 0}, {terminale.segnali[0], POLLIN, 0}};
    const int pronti = poll(attese, 2, guarda ? ATTESA_PRIMO_PIANO_MS : resto);
    if (pronti < 0 && errno == EINTR) continue;
    if (pronti < 0) {
      terminale.erroreingresso = errno;
      break;
    }
    if (pronti == 0) {
      if (terminale.insecondopiano && InPrimoPiano()) RiconquistaTerminale();
      if (!guarda) return interno::NESSUN_BYTE;
      continue;
    }
    if (attese[1].revents & POLLIN) {
      char scarto[16];
      bool ripresa = false;
      for (ssize_t n; (n = read(terminale.segnali[0], scarto, sizeof scarto)) > 0;)
        for (ssize_t i = 0; i < n; ++i) ripresa = ripresa || scarto[i] == BYTE_RIPRESA;
      if (ripresa) {
        RiconquistaTerminale();
      } else {
        Mostra();
      }
      // The program may have stopped and been continued meanwhile, in the
      // foreground or not: what standard input had then is asked again.
      continue;
    }
    if (attese[0].revents == 0) continue;
    const ssize_t quanti = read(STDIN_FILENO, terminale.letti, sizeof terminale.letti);
    if (quanti < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // End of file, the terminal gone (EIO): the end of the input.  Any other
    // failure (a folder, a descriptor open for writing only) is said at the
    // exit.
    if (quanti < 0 && errno != EIO) terminale.erroreingresso = errno;
    if (quanti <= 0) break;
    terminale.primoletto = 0;
    terminale.ultimoletto = static_cast<std::size_t>(quanti);
    return terminale.letti[terminale.primoletto++];
  }
  terminale.ingressofinito = true;
  return interno::FINE_BYTE;
}

// FLUSSO when standard input is not a terminal.
interno::RegolaEsc RegolaDelTerminale() {
  return terminale.flusso ? interno::RegolaEsc::FLUSSO : interno::RegolaEsc::TEMPI;
}

// The exit handler (AllaFine) shows the screen and restores the terminal: one
// way out for every end.
void FineDelTerminale(int stato) { std::exit(stato); }

constexpr interno::Driver driverterminale = {Mostra, ByteDelTerminale, RegolaDelTerminale, FineDelTerminale,
                                             interno::NonAnnuncia};

}  // namespace

void ApriConsole(const char* programma) {
  if (terminale.aperto) return;
  terminale.aperto = true;
  terminale.nomeprogramma = NomeDi(programma);
  RiservaDescrittori();
  ApriPipeDeiSegnali();
  // A reader that goes away is a failed write (EPIPE) with the terminal
  // restored, not a death by SIGPIPE in raw mode.
  Gestisci(SIGPIPE, SIG_IGN, false);
  terminale.utf8 = LocaleUtf8();
  terminale.flusso = !isatty(STDIN_FILENO);
  // Started in the background ("&"): the terminal is left alone until it is
  // handed over, as after a bg.
  if (!InPrimoPiano()) InSecondoPiano();
  ModoRaw();
  PreparaRipristino();
  Gestisci(SIGWINCH, SegnaleFinestra, false);
  Gestisci(SIGCONT, SegnaleRipresa, false);
  Gestisci(SIGTSTP, SegnaleSospensione, true);
  for (int segnale : segnalifine) Gestisci(segnale, SegnaleFine, true);
  std::atexit(AllaFine);
  terminale.terminazioneprecedente = std::set_terminate(Terminazione);
  interno::InstallaDriver(driverterminale);
}

}  // namespace console
