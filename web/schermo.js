// The 80 x 25 screen in the page: one span per cell, redrawn where the cells
// changed; its font sized so that the screen fits the window's width, or on a
// window too narrow for a readable font, its regions (regioni.js) stacked and
// each sized to the width; and the page's own marks over it (a lit square),
// which leave the cells as they are.
import {ALTA, COLONNE, GLIFO, RIGHE} from './costanti.js';
import {NomeCasa} from './lettura.js';
import {Larghezza, Posti} from './regioni.js';

const CORPO_MASSIMO_PX = 15;
const CORPO_PROVA_PX = 20;
// Under this the 80 columns are not read comfortably: the regions instead.
const CORPO_MINIMO_PX = 11;
// The regions' font at most (a tablet's width would make the board huge).
const CORPO_MASSIMO_REGIONI_PX = 24;
// A row's height in its font's size, as the style gives it (.riga).
const ALTEZZA_RIGA = 1.17;
// The room kept above and below the board when it is fitted to the height.
const MARGINE_ALTEZZA_PX = 8;
// Between two regions of different rows, in the lower one's rows.
const SPAZIO_TRA_REGIONI = 0.35;

export class Schermo {
  constructor(elemento) {
    this.elemento = elemento;
    this.celle = [];
    this.ultime = new Uint32Array(COLONNE * RIGHE).fill(0xffffffff);
    this.cursore = -1;
    this.luci = new Map();
    this.indici = new Map();
    this.regioni = null;
    this.posti = null;
    this.misura = '';
    this.avanzo = 0;
    // Whether the cells are laid out as regions.
    this.inRegioni = false;
    for (let riga = 0; riga < RIGHE; ++riga) {
      const linea = document.createElement('div');
      linea.className = 'riga';
      for (let colonna = 0; colonna < COLONNE; ++colonna) {
        const cella = document.createElement('span');
        cella.textContent = ' ';
        linea.appendChild(cella);
        this.indici.set(cella, this.celle.length);
        this.celle.push(cella);
      }
      elemento.appendChild(linea);
    }
  }

  // Only the cells that changed since the last drawing are touched.
  Disegna(nuove, colonna, riga) {
    for (let i = 0; i < nuove.length; ++i) {
      if (nuove[i] === this.ultime[i]) continue;
      this.ultime[i] = nuove[i];
      this.celle[i].textContent = String.fromCharCode(nuove[i] & GLIFO);
      this.celle[i].classList.toggle('intenso', (nuove[i] & ALTA) !== 0);
    }
    const nuovo = (riga - 1) * COLONNE + (colonna - 1);
    if (nuovo !== this.cursore) {
      if (this.cursore >= 0) this.celle[this.cursore].classList.remove('cursore');
      if (nuovo >= 0 && nuovo < this.celle.length) this.celle[nuovo].classList.add('cursore');
      this.cursore = nuovo;
    }
  }

  // The regions the screen is laid out in on a narrow window (regioni.js),
  // for the program shown.
  Regioni(regioni) {
    if (regioni === this.regioni) return;
    this.regioni = regioni;
    this.posti = Posti(regioni);
    this.misura = '';
    this.Adatta();
  }

  // The width inside the screen's border and padding, as its style is now.
  Disponibile() {
    const stile = getComputedStyle(this.elemento);
    const contorno = parseFloat(stile.paddingLeft) + parseFloat(stile.paddingRight) +
      parseFloat(stile.borderLeftWidth) + parseFloat(stile.borderRightWidth);
    return this.elemento.closest('.vista').clientWidth - contorno - 1;
  }

  // The font size at which the 80 columns fill the width the screen has,
  // up to CORPO_MASSIMO_PX: measured on a row, whatever font the
  // browser found.  Under CORPO_MINIMO_PX the regions instead.
  Adatta() {
    const misura = this.elemento.closest('.vista').clientWidth + ' ' + innerHeight;
    if (misura === this.misura) return;
    this.InRighe();
    const disponibile = this.Disponibile();
    if (this.avanzo === 0) {
      this.elemento.style.fontSize = CORPO_PROVA_PX + 'px';
      const larghezza = this.celle[COLONNE - 1].getBoundingClientRect().right - this.celle[0].getBoundingClientRect().left;
      if (!(larghezza > 0)) return;
      this.avanzo = larghezza / COLONNE / CORPO_PROVA_PX;
    }
    if (!(disponibile > 0)) return;
    this.misura = misura;
    const corpo = Math.min(CORPO_MASSIMO_PX, disponibile / (COLONNE * this.avanzo));
    if (corpo < CORPO_MINIMO_PX && this.regioni !== null) {
      this.InRegioni();
    } else {
      // Whole pixels: at fractions of one the rows' bottom pixel, where
      // the underscores are, may be cut.
      this.elemento.style.fontSize = Math.max(1, Math.floor(corpo)) + 'px';
    }
    for (const [nome, luce] of this.luci) this.Accendi(nome, luce.casa, luce.riga, luce.colonna, luce.larghezza);
  }

  // The 25 rows one under another, as a terminal shows them.
  InRighe() {
    if (!this.inRegioni) return;
    this.inRegioni = false;
    this.elemento.classList.remove('regioni');
    this.elemento.style.height = '';
    this.elemento.style.width = '';
    for (const cella of this.celle) {
      cella.removeAttribute('style');
      cella.classList.remove('fuori');
    }
  }

  // Each region as wide as the screen may be, in whole pixels of font, at
  // most as large as the board's, and the board no taller than the window.
  InRegioni() {
    this.inRegioni = true;
    this.elemento.classList.add('regioni');
    this.elemento.style.setProperty('--avanzo', String(this.avanzo));
    const disponibile = this.Disponibile();
    const stile = getComputedStyle(this.elemento);
    const sinistra = parseFloat(stile.paddingLeft);
    const tavola = this.regioni[0];
    const corpoTavola = Math.max(1, Math.floor(Math.min(CORPO_MASSIMO_REGIONI_PX,
      disponibile / (Larghezza(tavola) * this.avanzo),
      (innerHeight - 2 * MARGINE_ALTEZZA_PX) / (tavola.righe.length * ALTEZZA_RIGA))));
    let alto = parseFloat(stile.paddingTop);
    let larghezza = 0;
    // The regions of one name (the panel's rows and their pieces) in one
    // font, the widest one's.
    const corpi = new Map();
    for (const regione of this.regioni) {
      const chiave = regione.nome;
      const corpo = Math.max(1, Math.min(corpoTavola, Math.floor(disponibile / (Larghezza(regione) * this.avanzo))));
      corpi.set(chiave, Math.min(corpo, corpi.get(chiave) || corpo));
    }
    const posizioni = this.regioni.map((regione, i) => {
      const corpo = corpi.get(regione.nome);
      const prima = this.regioni[i - 1];
      if (prima !== undefined && regione.righe[0] !== prima.righe[prima.righe.length - 1] &&
          regione.righe[0] !== prima.righe[prima.righe.length - 1] + 1) {
        alto += SPAZIO_TRA_REGIONI * ALTEZZA_RIGA * corpo;
      }
      const posizione = {corpo: corpo, alto: alto};
      alto += regione.righe.length * ALTEZZA_RIGA * corpo;
      larghezza = Math.max(larghezza, Larghezza(regione) * this.avanzo * corpo);
      return posizione;
    });
    this.celle.forEach((cella, i) => {
      const posto = this.posti[i];
      cella.classList.toggle('fuori', posto === null);
      if (posto === null) return;
      const p = posizioni[posto.regione];
      cella.style.fontSize = p.corpo + 'px';
      cella.style.left = (sinistra + posto.colonna * this.avanzo * p.corpo) + 'px';
      cella.style.top = (p.alto + posto.riga * ALTEZZA_RIGA * p.corpo) + 'px';
    });
    this.elemento.style.width = Math.ceil(larghezza) + 'px';
    this.elemento.style.height = Math.ceil(alto) + 'px';
  }

  // The cell under a point of the page, in cells with fractions
  // (the middle of cell 0 is 0.5), or null off the screen.
  CellaNelPunto(x, y) {
    if (this.inRegioni) return this.CellaNelleRegioni(x, y);
    const primo = this.celle[0].getBoundingClientRect();
    const ultimo = this.celle[this.celle.length - 1].getBoundingClientRect();
    const larghezza = (ultimo.right - primo.left) / COLONNE;
    const altezza = (ultimo.bottom - primo.top) / RIGHE;
    const colonna = (x - primo.left) / larghezza;
    const riga = (y - primo.top) / altezza;
    if (colonna < 0 || riga < 0 || colonna >= COLONNE || riga >= RIGHE) return null;
    return {riga: riga, colonna: colonna};
  }

  // As CellaNelPunto, the regions laid out: the cell there, if any, and
  // where in it.
  CellaNelleRegioni(x, y) {
    const elemento = document.elementFromPoint(x, y);
    const indice = this.indici.get(elemento);
    if (indice === undefined) return null;
    const r = elemento.getBoundingClientRect();
    return {
      riga: Math.floor(indice / COLONNE) + Math.min(0.999, Math.max(0, (y - r.top) / r.height)),
      colonna: indice % COLONNE + Math.min(0.999, Math.max(0, (x - r.left) / r.width)),
    };
  }

  // A mark named `nome` over `larghezza` cells of row `riga` from
  // `colonna`, or none (casa < 0).
  Accendi(nome, casa, riga, colonna, larghezza) {
    let luce = this.luci.get(nome);
    if (casa < 0) {
      if (luce) {
        luce.elemento.remove();
        this.luci.delete(nome);
      }
      return;
    }
    if (!luce) {
      const elemento = document.createElement('div');
      elemento.className = 'luce luce-' + nome;
      elemento.setAttribute('aria-hidden', 'true');
      this.elemento.appendChild(elemento);
      luce = {elemento: elemento};
      this.luci.set(nome, luce);
    }
    Object.assign(luce, {casa: casa, riga: riga, colonna: colonna, larghezza: larghezza});
    const base = this.elemento.getBoundingClientRect();
    const da = this.celle[riga * COLONNE + colonna].getBoundingClientRect();
    const a = this.celle[riga * COLONNE + colonna + larghezza - 1].getBoundingClientRect();
    const bordo = this.elemento.clientLeft;
    luce.elemento.dataset.casa = NomeCasa(casa);
    luce.elemento.style.left = (da.left - base.left - bordo) + 'px';
    luce.elemento.style.top = (da.top - base.top - this.elemento.clientTop) + 'px';
    luce.elemento.style.width = (a.right - da.left) + 'px';
    luce.elemento.style.height = (da.bottom - da.top) + 'px';
  }
}
