// The steps back and forward over a session.  Its points are numbered from
// 0: first the start with 0, 1, ... `iniziali` of the moves it was opened
// with (no key), then one point after each of its `tasti` keys.  By move,
// the points are those starts and the points right after each move played
// (`giocate`, in keys), then every key after the last move: ◀ and ▶ go one
// played move at a time, or one key where no move was played since.  By
// key, every point.
export class Passi {
  constructor(iniziali, tasti, giocate) {
    this.iniziali = iniziali;
    this.totale = iniziali + tasti;
    this.mosse = Array.from({length: iniziali + 1}, (_, i) => i);
    for (const dopo of giocate.slice().sort((a, b) => a - b)) {
      if (dopo > 0 && dopo <= tasti) this.mosse.push(iniziali + dopo);
    }
  }

  Punti(perTasto) {
    if (perTasto) return Array.from({length: this.totale + 1}, (_, i) => i);
    const punti = this.mosse.slice();
    for (let punto = punti[punti.length - 1] + 1; punto <= this.totale; ++punto) punti.push(punto);
    return punti;
  }

  Indietro(punto, perTasto) {
    if (punto <= 0) return 0;
    if (perTasto || !this.mosse.includes(punto)) return punto - 1;
    return Math.max(...this.mosse.filter((m) => m < punto));
  }

  Avanti(punto, perTasto) {
    if (punto >= this.totale) return this.totale;
    const dopo = perTasto ? [] : this.mosse.filter((m) => m > punto);
    return dopo.length > 0 ? Math.min(...dopo) : punto + 1;
  }

  // Where `punto` stands among Punti(perTasto): the last point at or
  // before it.
  Indice(punto, perTasto) {
    const punti = this.Punti(perTasto);
    let indice = 0;
    while (indice + 1 < punti.length && punti[indice + 1] <= punto) ++indice;
    return indice;
  }
}
