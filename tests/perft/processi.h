// perft as a real process whose counting processes the test can see: this
// process becomes the reaper of perft's orphans, so a process that perft
// leaves behind turns up among this one's children.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace perft::prova {

// This process's children, as the kernel lists them (zombies included).
std::vector<pid_t> Figli();
// The children of pid.
std::vector<pid_t> FigliDi(pid_t pid);

struct Avvio {
  int ingresso = -1;     // standard input (-1: /dev/null)
  int uscita = -1;       // standard output (-1: /dev/null)
  int errori = -1;       // standard error (-1: /dev/null)
  int risorsa = -1;      // a limit to set (RLIMIT_...), -1 for none
  rlim_t valore = 0;     // and its value
  int chiuso = -1;       // a standard descriptor (0-2) closed, -1 for none
  uid_t utente = 0;      // run as this user and its group (root only), 0: as this process
  gid_t gruppo = 0;
};

// Starts PERFT_BIN on argomenti as Avvio says; nothing else of this process
// goes on into it.
pid_t AvviaPerft(const std::vector<std::string>& argomenti, const Avvio& avvio);

// Waits for pid at most secondi seconds, then kills it: its status as a shell
// shows it (128 + n for signal n), -1 when it had to be killed.
int AttendiPerft(pid_t pid, int secondi);

// Waits until pid has at least quanti children (at most secondi seconds).
std::vector<pid_t> AttendiFigliDi(pid_t pid, std::size_t quanti, int secondi);

// Kills and reaps whatever children this process has left.
void PulisciFigli();

}  // namespace perft::prova
