// The page's own texts, in Italian and in English.  The programs' screens
// are theirs and stay Italian; so do the lines a program writes for a bad
// FEN or move.  {nome} in a text is filled in where it is used, or with the
// screen's size for {colonne} and {righe}; `testo` in the legend marks code.
import {COLONNE, RIGHE} from './costanti.js';

const TESTI = {
  it: {
    titolo: '{programma} — il generatore di mosse, casa per casa',
    programma: 'Programma',
    fen: 'FEN',
    fenVuota: 'posizione iniziale',
    mosse: 'Mosse',
    mosseVuote: 'per esempio e2e4 e7e5',
    avvia: 'Avvia',
    lingua: 'Lingua',
    schermo: 'Schermo del programma, {colonne} colonne per {righe} righe',
    caricamento: 'Caricamento del programma…',
    riproduzione: 'Riproduzione dei tasti dell’indirizzo: {letti} di {totale}…',
    fine: 'Il programma è terminato con stato di uscita {stato}.',
    ricomincia: 'Ricomincia',
    copia: 'Copia il collegamento',
    troppoLungo: 'Collegamento troppo lungo',
    copiato: 'Collegamento copiato.',
    copiaTu: 'Il collegamento è selezionato nel campo: copialo con Ctrl-C (⌘-C sul Mac) o con il menu.',
    collegamento: 'Collegamento a questo stato',
    indirizzoLungo: 'L’indirizzo supererebbe i 2 MB: la barra degli indirizzi non segue più i tasti, e il collegamento non si può copiare. ◀ e ▶ vanno ancora.',
    tasti: 'Tasti',
    tastierino: 'Tastierino',
    indietro: 'Indietro di una mossa, o di un tasto dopo l’ultima mossa',
    avanti: 'Avanti di una mossa, o di un tasto dopo l’ultima mossa',
    passi: 'Le mosse della sessione, poi i tasti dopo l’ultima',
    perTasto: 'Un tasto alla volta',
    posizioneOra: 'Posizione',
    mosseGiocate: 'Mosse',
    copiaFen: 'Copia la FEN',
    copiaMosse: 'Copia le mosse',
    copiatoTesto: 'Copiato.',
    selezionato: 'Il testo è selezionato: copialo con Ctrl-C (⌘-C sul Mac) o con il menu.',
    passo: '{posizione} di {totale}',
    nota: 'I tasti arrivano al programma quando lo schermo ha il focus: un clic o un tocco sullo schermo glielo dà. ' +
      'Tab e Maiusc-Tab spostano il focus, come nel resto della pagina, e non arrivano al programma; ' +
      'il browser tiene per sé anche Ctrl-W, Ctrl-T e Ctrl-N. ' +
      'All’inserimento di una mossa si possono toccare le case della scacchiera: ogni tocco scrive colonna e traversa. ' +
      'L’indirizzo della pagina segue i tasti: ricaricarla, o aprire il collegamento copiato, ridà lo stesso stato.',
    programmaIgnoto: 'Programma sconosciuto «{programma}»: i programmi sono {programmi}.',
    e: 'e',
    nonCaricato: 'Impossibile caricare {file}.',
    tipoWasm: 'Il server manda {file} come {tipo} invece che come application/wasm: la pagina lo carica lo stesso, un po’ più lentamente.',
    errore: 'Errore: {errore}',
    legenda: 'Legenda',
    mostraScelta: 'Cambia programma o posizione',
    notaPausa: 'Alla pausa «ESCAPE PER FINIRE» un tocco sullo schermo prosegue, come un tasto; ESC termina.',
  },
  en: {
    titolo: '{programma} — the move generator, square by square',
    programma: 'Program',
    fen: 'FEN',
    fenVuota: 'starting position',
    mosse: 'Moves',
    mosseVuote: 'for example e2e4 e7e5',
    avvia: 'Start',
    lingua: 'Language',
    schermo: 'The program’s screen, {colonne} columns by {righe} rows',
    caricamento: 'Loading the program…',
    riproduzione: 'Replaying the address’s keys: {letti} of {totale}…',
    fine: 'The program ended with exit status {stato}.',
    ricomincia: 'Start again',
    copia: 'Copy the link',
    troppoLungo: 'Link too long',
    copiato: 'Link copied.',
    copiaTu: 'The link is selected in the field: copy it with Ctrl-C (⌘-C on a Mac) or with the menu.',
    collegamento: 'Link to this state',
    indirizzoLungo: 'The address would pass 2 MB: the address bar no longer follows the keys, and the link cannot be copied. ◀ and ▶ still work.',
    tasti: 'Keys',
    tastierino: 'Key pad',
    indietro: 'Back one move, or one key after the last move',
    avanti: 'Forward one move, or one key after the last move',
    passi: 'The session’s moves, then the keys after the last one',
    perTasto: 'One key at a time',
    posizioneOra: 'Position',
    mosseGiocate: 'Moves',
    copiaFen: 'Copy the FEN',
    copiaMosse: 'Copy the moves',
    copiatoTesto: 'Copied.',
    selezionato: 'The text is selected: copy it with Ctrl-C (⌘-C on a Mac) or with the menu.',
    passo: '{posizione} of {totale}',
    nota: 'Keys reach the program while the screen has the focus: a click or a tap on the screen gives it. ' +
      'Tab and Shift-Tab move the focus, as in the rest of the page, and never reach the program; ' +
      'the browser also keeps Ctrl-W, Ctrl-T and Ctrl-N. ' +
      'At a move’s entry the board’s squares can be tapped: each tap types the file and the rank. ' +
      'The page’s address follows the keys: reloading it, or opening the copied link, gives the same state.',
    programmaIgnoto: 'Unknown program «{programma}»: the programs are {programmi}.',
    e: 'and',
    nonCaricato: 'Cannot load {file}.',
    tipoWasm: 'The server sends {file} as {tipo} instead of application/wasm: the page loads it all the same, a little more slowly.',
    errore: 'Error: {errore}',
    legenda: 'Legend',
    mostraScelta: 'Change the program or the position',
    notaPausa: 'At the “ESCAPE PER FINIRE” pause a tap on the screen goes on, as a key does; ESC ends.',
  },
};

// The legend: sections of terms and what they mean; `per` limits a
// section or a term to the debuggers ('gendebug') or the stepper; `campo`
// names a panel field that names a square, lit on the board on hover.
const LEGENDA = {
  it: [
    {titolo: 'Il pannello', voci: [
      {termine: 'pezzo', per: 'gendebug', testo: 'il numero del pezzo che il generatore muove, in esadecimale: `0`–`f` il Bianco, `10`–`1f` il Nero; `0` e `10` sono i re.'},
      {termine: 'pezzoattuale', per: 'stepper', testo: 'il numero del pezzo che il generatore muove, in esadecimale: `0`–`f` il Bianco, `10`–`1f` il Nero.'},
      {termine: 'tipoattuale', per: 'stepper', testo: 'il tipo di quel pezzo, il codice che sceglie la sua funzione di mossa.'},
      {termine: 'mossa', per: 'gendebug', testo: 'l’indice, che scende, nella tabella delle direzioni o dei tipi di mossa del pezzo; `0` quando è esaurita.'},
      {termine: 'mossaattuale', per: 'stepper', testo: 'l’indice, che scende, nella tabella delle direzioni del pezzo; `0` quando è esaurita.'},
      {termine: 'posizioneiniziale', campo: 'posizioneiniziale', testo: 'la casa da cui il pezzo è partito quando è cominciata la sua generazione.'},
      {termine: 'posizioneattuale', campo: 'posizioneattuale', per: 'gendebug', testo: 'la casa dove la mossa fatta ha portato il pezzo; per un arrocco, l’angolo della torre (ora vuoto).'},
      {termine: 'posizioneattuale', campo: 'posizioneattuale', per: 'stepper', testo: 'la casa dove la mossa fatta ha portato il pezzo.'},
      {termine: 'deltaattuale', testo: 'lo spostamento della direzione in uso, in codici di casa: `10` una traversa avanti, `1` una colonna a destra; i negativi si leggono come `ff…`.'},
      {termine: 'nuovaposizione', campo: 'nuovaposizione', testo: 'l’ultima casa esaminata, che può essere fuori dalla scacchiera.'},
      {termine: 'catturato', per: 'gendebug', testo: 'il pezzo preso dalla mossa fatta, `20` se nessuno; per un arrocco, la torre.'},
      {termine: 'catturato', per: 'stepper', testo: 'il pezzo preso dalla mossa fatta, `20` se nessuno.'},
      {termine: 'pezzopreso', testo: 'che cosa c’era nell’ultima casa esaminata: un numero di pezzo, `20` se vuota.'},
      {termine: 'mosso', testo: '`ffff` (−1, vero) quando il pezzo ha già fatto almeno una mossa in questa generazione, `0` altrimenti.'},
      {termine: 'enpassant in', campo: 'enpassant_in', per: 'gendebug', testo: 'la casa su cui il lato che muove può prendere en passant; `88` nessuna.'},
      {termine: 'enpassant out', campo: 'enpassant_out', per: 'gendebug', testo: 'la casa en passant creata dalla mossa fatta (il passo doppio di un pedone); `88` nessuna.'},
      {termine: 'val_materiale b: n:', per: 'gendebug', testo: 'il materiale preso finora dal Bianco e dal Nero, in esadecimale; un re vale `8000`.'},
      {termine: 'Le case', testo: 'sono codici esadecimali di due cifre: la traversa da `0` (la prima) e la colonna da `0` (la a). `14` è e2, `34` è e4, `77` è h8; `88` e `ff` non sono case. Passando sopra un campo che nomina una casa, o toccandolo, la casa si illumina sulla scacchiera.'},
    ]},
    {titolo: 'I pezzi', voci: [
      {termine: 'r t a c d o', testo: 'i pezzi del Bianco, in minuscolo: re, torre, alfiere, cavallo, donna, pedone.'},
      {termine: 'R T A C D O', testo: 'i pezzi del Nero, in maiuscolo; il pedone nero è `O`.'},
      {termine: '·', testo: 'una casa vuota.'},
    ]},
    {titolo: 'La tabella dei pezzi', per: 'gendebug', voci: [
      {termine: 'O_1c__64', testo: 'la lettera del pezzo (`O`), il suo numero in esadecimale (`1c`) e la sua casa in esadecimale (`64`, e7); `ff` al posto della casa vuol dire preso.'},
      {termine: '7 … 0', testo: 'accanto alla scacchiera: la traversa contata da `0`, come nei codici di casa; `{ 0 … 7 }` in alto sono le colonne contate da `0`.'},
    ]},
    {titolo: 'La tabella dei pezzi', per: 'stepper', voci: [
      {termine: '1c / O = 64', testo: 'sopra il numero del pezzo in esadecimale, sotto la sua lettera e la sua casa in esadecimale (`64`, e7); `ff` vuol dire preso.'},
    ]},
    {titolo: 'Le coordinate', voci: [
      {termine: 'gendebug', per: 'gendebug', testo: 'traverse da `1` a `8` a sinistra, colonne da `a` a `h` sotto.'},
      {termine: 'stepper', per: 'stepper', testo: 'traverse da `0` a `7` a sinistra e colonne da `0` a `7` sotto: la casa è traversa e colonna in esadecimale, così traversa 1 e colonna 4 è `14`, e2.'},
    ]},
    {titolo: 'I tasti', voci: [
      {termine: 'a–h 1–8', per: 'gendebug', testo: 'all’inserimento: colonna e traversa di partenza e di arrivo (E2 E4; l’arrocco con la casa del re e poi quella della torre, E1 H1). Toccare una casa scrive le sue due.'},
      {termine: 'ENTER', per: 'gendebug', testo: 'alla conferma: gioca la mossa mostrata.'},
      {termine: 'SPAZIO', per: 'gendebug', testo: 'alla conferma: mostra la mossa seguente del generatore; un altro tasto ricomincia l’inserimento.'},
      {termine: 'SPAZIO', per: 'stepper', testo: 'mostra la mossa seguente.'},
      {termine: 'm', per: 'stepper', testo: 'gioca la mossa mostrata.'},
      {termine: 'ESC', testo: 'alla pausa «ESCAPE PER FINIRE»: termina; gli altri tasti proseguono.'},
      {termine: 'Ctrl-\\', testo: 'termina subito (stato 131).'},
      {termine: '◀ ▶', testo: 'tornano indietro e avanti di una mossa giocata, o di un tasto dove dopo l’ultima mossa non se n’è giocata un’altra; «Un tasto alla volta» li fa andare per tasti. La pagina rifà da capo la sessione, anche quella di un collegamento aperto; ogni mossa dell’elenco sotto lo schermo riporta a subito dopo di essa.'},
    ]},
  ],
  en: [
    {titolo: 'The panel', voci: [
      {termine: 'pezzo', per: 'gendebug', testo: 'the number of the piece the generator moves, in hexadecimal: `0`–`f` White, `10`–`1f` Black; `0` and `10` are the kings.'},
      {termine: 'pezzoattuale', per: 'stepper', testo: 'the number of the piece the generator moves, in hexadecimal: `0`–`f` White, `10`–`1f` Black.'},
      {termine: 'tipoattuale', per: 'stepper', testo: 'that piece’s type, the code that picks its move function.'},
      {termine: 'mossa', per: 'gendebug', testo: 'the index, counting down, into the piece’s table of directions or kinds of move; `0` once it is exhausted.'},
      {termine: 'mossaattuale', per: 'stepper', testo: 'the index, counting down, into the piece’s table of directions; `0` once it is exhausted.'},
      {termine: 'posizioneiniziale', campo: 'posizioneiniziale', testo: 'the square the piece stood on when its generation began.'},
      {termine: 'posizioneattuale', campo: 'posizioneattuale', per: 'gendebug', testo: 'the square the move now made has put the piece on; for a castling, the rook’s corner (now empty).'},
      {termine: 'posizioneattuale', campo: 'posizioneattuale', per: 'stepper', testo: 'the square the move now made has put the piece on.'},
      {termine: 'deltaattuale', testo: 'the offset of the direction in use, in square codes: `10` one rank up, `1` one file right; negative ones read as `ff…`.'},
      {termine: 'nuovaposizione', campo: 'nuovaposizione', testo: 'the last square examined, which may be off the board.'},
      {termine: 'catturato', per: 'gendebug', testo: 'the piece the move now made took, `20` for none; for a castling, the rook.'},
      {termine: 'catturato', per: 'stepper', testo: 'the piece the move now made took, `20` for none.'},
      {termine: 'pezzopreso', testo: 'what the last square examined held: a piece number, `20` when empty.'},
      {termine: 'mosso', testo: '`ffff` (−1, true) once the piece has made a move in this generation, else `0`.'},
      {termine: 'enpassant in', campo: 'enpassant_in', per: 'gendebug', testo: 'the square the side to move may capture onto en passant; `88` for none.'},
      {termine: 'enpassant out', campo: 'enpassant_out', per: 'gendebug', testo: 'the en passant square the move now made created (a pawn’s double step); `88` for none.'},
      {termine: 'val_materiale b: n:', per: 'gendebug', testo: 'the material White and Black have taken so far, in hexadecimal; a king is worth `8000`.'},
      {termine: 'Squares', testo: 'are two-digit hexadecimal codes: the rank from `0` (the first) and the file from `0` (the a-file). `14` is e2, `34` is e4, `77` is h8; `88` and `ff` are not squares. Hovering over a field that names a square, or tapping it, lights the square on the board.'},
    ]},
    {titolo: 'The pieces', voci: [
      {termine: 'r t a c d o', testo: 'White’s pieces, in lower case (Italian initials): king (re), rook (torre), bishop (alfiere), knight (cavallo), queen (donna), pawn.'},
      {termine: 'R T A C D O', testo: 'Black’s pieces, in upper case; Black’s pawn is `O`.'},
      {termine: '·', testo: 'an empty square.'},
    ]},
    {titolo: 'The piece table', per: 'gendebug', voci: [
      {termine: 'O_1c__64', testo: 'the piece’s letter (`O`), its number in hexadecimal (`1c`) and its square in hexadecimal (`64`, e7); `ff` for the square means taken.'},
      {termine: '7 … 0', testo: 'beside the board: the rank counted from `0`, as in the square codes; `{ 0 … 7 }` at the top are the files counted from `0`.'},
    ]},
    {titolo: 'The piece table', per: 'stepper', voci: [
      {termine: '1c / O = 64', testo: 'above, the piece’s number in hexadecimal; below, its letter and its square in hexadecimal (`64`, e7); `ff` means taken.'},
    ]},
    {titolo: 'Coordinates', voci: [
      {termine: 'gendebug', per: 'gendebug', testo: 'ranks `1` to `8` on the left, files `a` to `h` below.'},
      {termine: 'stepper', per: 'stepper', testo: 'ranks `0` to `7` on the left and files `0` to `7` below: the square is rank and file in hexadecimal, so rank 1 file 4 is `14`, e2.'},
    ]},
    {titolo: 'Keys', voci: [
      {termine: 'a–h 1–8', per: 'gendebug', testo: 'at the entry: from-file, from-rank, to-file, to-rank (E2 E4; castling as the king’s square then the rook’s, E1 H1). Tapping a square types its two.'},
      {termine: 'ENTER', per: 'gendebug', testo: 'at the confirmation: plays the move shown.'},
      {termine: 'SPAZIO', per: 'gendebug', testo: 'at the confirmation: shows the generator’s next move; any other key starts the entry again.'},
      {termine: 'SPAZIO', per: 'stepper', testo: 'shows the next move.'},
      {termine: 'm', per: 'stepper', testo: 'plays the move shown.'},
      {termine: 'ESC', testo: 'at the “ESCAPE PER FINIRE” pause: ends; any other key goes on.'},
      {termine: 'Ctrl-\\', testo: 'ends at once (status 131).'},
      {termine: '◀ ▶', testo: 'step back and forward one played move, or one key where no move was played since the last; “One key at a time” makes them step by keys. The page replays the session from its start, a link’s opened too; each move of the list under the screen goes back to just after it.'},
    ]},
  ],
};

let lingua = 'it';

// The elements whose text or attributes are the page's.
const SELETTORE = '[data-testo], [data-testo-aria-label], [data-testo-placeholder], [data-testo-title]';

// The page's language: `scelta` (it or en) when given, else the first of
// `lingue` (the browser's) that is one of the two, else English.
export function ScegliLingua(scelta, lingue = navigator.languages || [navigator.language || '']) {
  if (scelta === 'it' || scelta === 'en') return scelta;
  for (const voce of lingue) {
    const base = voce.toLowerCase().split('-')[0];
    if (base === 'it' || base === 'en') return base;
  }
  return 'en';
}

export function Lingua() {
  return lingua;
}

const DIMENSIONI = {colonne: COLONNE, righe: RIGHE};

export function T(chiave, valori) {
  const testo = TESTI[lingua][chiave];
  const tutti = Object.assign({}, DIMENSIONI, valori);
  return testo.replace(/\{(\w+)\}/g, (_, nome) => (nome in tutti ? String(tutti[nome]) : ''));
}

// Names as a list in a sentence: "a, b e c".
export function Elenco(nomi) {
  if (nomi.length < 2) return nomi.join('');
  return nomi.slice(0, -1).join(', ') + ' ' + T('e') + ' ' + nomi[nomi.length - 1];
}

// Every element with data-testo gets that text; data-testo-ATTRIBUTE
// the attribute's.
export function ApplicaLingua(nuova) {
  lingua = nuova;
  document.documentElement.lang = lingua;
  for (const elemento of document.querySelectorAll(SELETTORE)) {
    for (const [nome, chiave] of Object.entries(elemento.dataset)) {
      if (nome === 'testo') {
        elemento.textContent = T(chiave);
      } else if (nome.startsWith('testo')) {
        const attributo = nome.slice(5).replace(/[A-Z]/g, (c, i) => (i > 0 ? '-' : '') + c.toLowerCase());
        elemento.setAttribute(attributo, T(chiave));
      }
    }
  }
}

// The legend for `programma` into `elemento`.
export function Legenda(elemento, programma) {
  const tipo = programma === 'stepper' ? 'stepper' : 'gendebug';
  const vale = (cosa) => cosa.per === undefined || cosa.per === tipo;
  elemento.textContent = '';
  const titolo = document.createElement('h2');
  titolo.id = 'legenda-titolo';
  titolo.textContent = T('legenda');
  elemento.appendChild(titolo);
  for (const sezione of LEGENDA[lingua].filter(vale)) {
    const intestazione = document.createElement('h3');
    intestazione.textContent = sezione.titolo;
    const elenco = document.createElement('dl');
    for (const voce of sezione.voci.filter(vale)) {
      const termine = document.createElement('dt');
      termine.textContent = voce.termine;
      if (voce.campo) {
        termine.dataset.campo = voce.campo;
        termine.tabIndex = 0;
      }
      const definizione = document.createElement('dd');
      voce.testo.split('`').forEach((parte, i) => {
        if (i % 2 === 0) {
          definizione.appendChild(document.createTextNode(parte));
        } else {
          const codice = document.createElement('code');
          codice.textContent = parte;
          definizione.appendChild(codice);
        }
      });
      elenco.append(termine, definizione);
    }
    elemento.append(intestazione, elenco);
  }
}

