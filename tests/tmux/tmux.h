// A real terminal for tests: one program run in a private tmux server, its
// window read back as text and attributes, keys sent to it as raw bytes.
//
// The program runs under a small /bin/sh wrapper that records the terminal's
// modes (stty -g) before and after it, its pid and its exit status.  After the
// program ends the wrapper stays alive a while, so the window keeps exactly
// what the program left on it (tmux's own "Pane is dead" line never appears).
//
// Send keys only once the program shows its first drawing (AttendiTesto):
// bytes that arrive before it has put the terminal in raw mode are echoed by
// the terminal's line discipline.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prova_tmux {

class Sessione {
 public:
  // `comando` is a shell command; it is run as `exec comando`, so for a
  // simple command (a program with arguments and redirections) Pid() is the
  // program's own pid.  `locale` goes into LANG and LC_ALL of the command.
  // TERM is tmux's own ("screen").
  explicit Sessione(const std::string& comando, int colonne = 80, int righe = 25,
                    const std::string& locale = "C.UTF-8");
  ~Sessione();  // kills the server and removes the wrapper's files
  Sessione(const Sessione&) = delete;
  Sessione& operator=(const Sessione&) = delete;

  // Raw bytes to the program, as one write on the terminal.
  void Tasti(std::string_view byte);

  // The window as text, one UTF-8 string per row, exactly as many rows as
  // the window has, trailing blanks removed.  Characters drawn through the
  // DEC line-drawing set appear here as the ASCII letters that were sent
  // (q, x, l, ...); Visibile() shows them as the glyphs the terminal draws.
  std::vector<std::string> Schermo();
  // The same with the SGR attributes, as tmux gives it (capture-pane -e).
  std::vector<std::string> SchermoAttributi();
  // The window as the terminal shows it: like Schermo(), but DEC
  // line-drawing characters replaced by their Unicode glyphs.
  std::vector<std::string> Visibile();
  // Bold per cell: one character per column, 'H' bold, '.' normal (the form
  // of console::Schermata::Intensita), every row as wide as the window.  A
  // blank cell is always '.': bold does not show on it, and tmux does not
  // report it at the end of a row.
  std::vector<std::string> Grassetto();

  // Polls Schermo() until `condizione` holds; false if it never did within
  // `ms` milliseconds.
  bool Attendi(const std::function<bool(const std::vector<std::string>&)>& condizione, int ms = 5000);
  // Some row of Schermo() contains `testo`.
  bool AttendiTesto(const std::string& testo, int ms = 5000);

  void Ridimensiona(int colonne, int righe);

  // A tmux format of the window, e.g. "#{cursor_x},#{cursor_y}" (counted
  // from 0) or "#{cursor_flag}" (1 while the cursor is shown).
  std::string Formato(const std::string& formato);

  // The exit status of the command once it has ended (128 + n after a
  // signal n, as the shell reports it); nothing if it is still running after
  // `ms` milliseconds.
  std::optional<int> Stato(int ms = 5000);
  // After the command has ended: the terminal's modes are the ones it found.
  bool TerminaleRipristinato();
  // The terminal's modes now (stty -g), read from outside while the command
  // runs or is stopped; and the ones it found at its start.
  std::string Modi();
  std::string ModiIniziali();
  // The command's pid, -1 if it never started.
  int Pid();

 private:
  std::string cartella; // the wrapper's files and the server's socket
  std::string server;   // the socket's path
  int colonne;
  int righe;

  std::vector<std::string> Cattura(bool attributi);
  std::optional<std::string> AttendiFile(const std::string& nome, int ms);
};

// `riga` without its trailing blanks.
std::string SenzaSpaziFinali(std::string riga);

// Runs `argomenti` (argv[0] searched in PATH) with standard input from
// /dev/null and returns its standard output; `stato` gets the exit status
// (128 + n after a signal n, -1 if it could not be run), `errori` what it
// wrote on standard error (nullptr: thrown away).
std::string Esegui(const std::vector<std::string>& argomenti, int* stato = nullptr,
                   std::string* errori = nullptr);

}  // namespace prova_tmux
