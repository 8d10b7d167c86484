// The perft view's reading of its address, the number of its workers, and
// its comparison of our divide with another engine's, as perft's own walk
// compares them.
import {PROFONDITA_MASSIMA} from './costanti.js';

export const PROFONDITA_PER_DIFETTO = 4;

// A depth as written (null or empty: the default), or null for one out of
// range or not a whole number.
export function ProfonditaScritta(testo) {
  if (testo === null || testo.trim() === '') return PROFONDITA_PER_DIFETTO;
  const n = Number(testo);
  return Number.isInteger(n) && n >= 0 && n <= PROFONDITA_MASSIMA ? n : null;
}

// The depth the address asks for, or the default for none or a bad one.
export function Profondita(ricerca) {
  const n = ProfonditaScritta(new URLSearchParams(ricerca).get('profondita'));
  return n === null ? PROFONDITA_PER_DIFETTO : n;
}

// The view's workers: one a core, within a bound on their memory.  Each is
// a WebAssembly perft with a table of its own, in MEMORIA_LAVORATORE_MB
// (perft_pagina.cmake's INITIAL_MEMORY, which holds perft_pagina.cpp's
// table), so that they share nothing and the page needs no cross-origin
// isolation.  The bound is a sixteenth of the device's memory where the
// browser tells it (navigator.deviceMemory, in GB), at most
// MEMORIA_MASSIMA_MB.
export const MEMORIA_LAVORATORE_MB = 24;
export const MEMORIA_MASSIMA_MB = 256;
const FRAZIONE_DELLA_MEMORIA = 16;

export function Lavoratori(nuclei, gigabyte) {
  const limite = gigabyte ? Math.min(MEMORIA_MASSIMA_MB, gigabyte * 1024 / FRAZIONE_DELLA_MEMORIA) : MEMORIA_MASSIMA_MB;
  return Math.max(1, Math.min(nuclei || 1, Math.floor(limite / MEMORIA_LAVORATORE_MB)));
}

export function Mosse(testo) {
  return (testo || '').trim().split(/\s+/).filter((m) => m !== '');
}

// `nostri`: [{mossa, conteggio}] (BigInt counts) in our generator's order;
// `altro`: perft_incollato's answer, {voci: [[mossa, "conteggio"]],
// solo_qui: [[mossa, perché]], solo_altro: [[mossa, perché]]}.
function ListeDiverse(altro) {
  return altro.solo_qui.length > 0 || altro.solo_altro.length > 0;
}

// The move to go down: of those both list with different counts, the one
// whose smaller count is least, ties in our generator's order; null when
// the lists differ or every count agrees.
export function DaScendere(nostri, altro) {
  if (!altro || ListeDiverse(altro)) return null;
  const loro = new Map(altro.voci.map(([m, c]) => [m, BigInt(c)]));
  let mossa = null;
  let minimo = 0n;
  for (const n of nostri) {
    const l = loro.get(n.mossa);
    if (l === n.conteggio) continue;
    const piccolo = l < n.conteggio ? l : n.conteggio;
    if (mossa === null || piccolo < minimo) {
      mossa = n.mossa;
      minimo = piccolo;
    }
  }
  return mossa;
}

// The comparison's outcome: {esito: 'liste' | 'uguali' | 'scendi', mossa}.
export function Confronto(nostri, altro) {
  if (ListeDiverse(altro)) return {esito: 'liste', mossa: null};
  const mossa = DaScendere(nostri, altro);
  return mossa === null ? {esito: 'uguali', mossa: null} : {esito: 'scendi', mossa: mossa};
}
