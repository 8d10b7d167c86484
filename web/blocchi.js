// The keys of a session: blocks of key bytes, one per key, in one growing
// buffer, each with the time it was typed (NaN for the address's keys, and
// for a key once measured).
export class Blocchi {
  constructor() {
    this.byte = new Uint8Array(1024);
    this.fini = new Uint32Array(256);
    this.quando = new Float64Array(256);
    this.quanti = 0;
  }

  Fine(i) {
    return i > 0 ? this.fini[i - 1] : 0;
  }

  // Room for `byte` more bytes in `blocchi` more blocks.
  Spazio(byte, blocchi) {
    const usati = this.Fine(this.quanti);
    if (usati + byte > this.byte.length) {
      const piu = new Uint8Array(Math.max(2 * this.byte.length, usati + byte));
      piu.set(this.byte.subarray(0, usati));
      this.byte = piu;
    }
    if (this.quanti + blocchi > this.fini.length) {
      const quanti = Math.max(2 * this.fini.length, this.quanti + blocchi);
      const fini = new Uint32Array(quanti);
      fini.set(this.fini);
      this.fini = fini;
      const tempi = new Float64Array(quanti);
      tempi.set(this.quando);
      this.quando = tempi;
    }
    return usati;
  }

  Aggiungi(byte, quando) {
    const inizio = this.Spazio(byte.length, 1);
    this.byte.set(byte, inizio);
    this.fini[this.quanti] = inizio + byte.length;
    this.quando[this.quanti] = quando;
    ++this.quanti;
  }

  // Many blocks at once, none typed: `byte` cut at the ends `fini`.
  AggiungiTutti(byte, fini) {
    const inizio = this.Spazio(byte.length, fini.length);
    this.byte.set(byte, inizio);
    for (let i = 0; i < fini.length; ++i) {
      this.fini[this.quanti + i] = inizio + fini[i];
      this.quando[this.quanti + i] = NaN;
    }
    this.quanti += fini.length;
  }

  Blocco(i) {
    return this.byte.subarray(this.Fine(i), this.fini[i]);
  }

  // The bytes of blocks da..a (excluded).
  Byte(da, a) {
    return this.byte.subarray(this.Fine(da), this.Fine(a));
  }

  Tronca(quanti) {
    this.quanti = Math.min(this.quanti, quanti);
  }
}
