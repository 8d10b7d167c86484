// The facts the page shares with the programs: the terminal programs it
// runs, perft's view, the screen's size, the cell's bits and perft's
// deepest count.
export const PROGRAMMI = ['gendebug', 'gendebug-b', 'stepper'];
export const PERFT = 'perft';
export const COLONNE = 80;
export const RIGHE = 25;
export const GLIFO = 0xffff;
export const ALTA = 0x10000;
export const PROFONDITA_MASSIMA = 30;
