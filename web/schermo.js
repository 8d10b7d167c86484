// The 80 x 25 screen in the page: one span per cell, redrawn where the cells
// changed; its font sized so that the screen fits the window's width; and the
// page's own marks over it (a lit square), which leave the cells as they are.
import {ALTA, COLONNE, GLIFO, RIGHE} from './costanti.js';
import {NomeCasa} from './lettura.js';

const CORPO_MASSIMO_PX = 15;
const CORPO_PROVA_PX = 20;

export class Schermo {
  constructor(elemento) {
    this.elemento = elemento;
    this.celle = [];
    this.ultime = new Uint32Array(COLONNE * RIGHE).fill(0xffffffff);
    this.cursore = -1;
    this.luci = new Map();
    for (let riga = 0; riga < RIGHE; ++riga) {
      const linea = document.createElement('div');
      linea.className = 'riga';
      for (let colonna = 0; colonna < COLONNE; ++colonna) {
        const cella = document.createElement('span');
        cella.textContent = ' ';
        linea.appendChild(cella);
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

  // The font size at which the 80 columns fill the width the screen has,
  // up to CORPO_MASSIMO_PX: measured on a row, whatever font the
  // browser found.
  Adatta() {
    const stile = getComputedStyle(this.elemento);
    const contorno = parseFloat(stile.paddingLeft) + parseFloat(stile.paddingRight) +
      parseFloat(stile.borderLeftWidth) + parseFloat(stile.borderRightWidth);
    const disponibile = this.elemento.closest('.vista').clientWidth - contorno - 1;
    if (disponibile === this.disponibile) return;
    this.elemento.style.fontSize = CORPO_PROVA_PX + 'px';
    const larghezza = this.celle[COLONNE - 1].getBoundingClientRect().right - this.celle[0].getBoundingClientRect().left;
    if (!(larghezza > 0) || !(disponibile > 0)) return;
    this.disponibile = disponibile;
    const corpo = Math.min(CORPO_MASSIMO_PX, CORPO_PROVA_PX * disponibile / larghezza);
    // Whole pixels: at fractions of one the rows' bottom pixel, where
    // the underscores are, may be cut.
    this.elemento.style.fontSize = Math.max(1, Math.floor(corpo)) + 'px';
    for (const [nome, luce] of this.luci) this.Accendi(nome, luce.casa, luce.riga, luce.colonna, luce.larghezza);
  }

  // The cell under a point of the page, in cells with fractions
  // (the middle of cell 0 is 0.5), or null off the screen.
  CellaNelPunto(x, y) {
    const primo = this.celle[0].getBoundingClientRect();
    const ultimo = this.celle[this.celle.length - 1].getBoundingClientRect();
    const larghezza = (ultimo.right - primo.left) / COLONNE;
    const altezza = (ultimo.bottom - primo.top) / RIGHE;
    const colonna = (x - primo.left) / larghezza;
    const riga = (y - primo.top) / altezza;
    if (colonna < 0 || riga < 0 || colonna >= COLONNE || riga >= RIGHE) return null;
    return {riga: riga, colonna: colonna};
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
