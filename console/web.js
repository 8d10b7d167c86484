// The page's side of console/web.cpp, linked into each program as an
// emscripten JavaScript library.  The page gives the module three functions
// when it creates it: disegna(celle, colonna, riga) draws the screen,
// prossimoBlocco(consegna) calls consegna(byte) with the next block of key
// bytes as soon as there is one (at once if one is waiting), and
// fine(stato) shows that the program has ended.
mergeInto(LibraryManager.library, {
  $bloccoWeb: null,

  web_disegna: function(celle, quante, colonna, riga) {
    Module['disegna'](HEAPU32.subarray(celle >> 2, (celle >> 2) + quante), colonna, riga);
  },

  // The program sleeps here (ASYNCIFY) until the page hands over a block.
  web_attendi_blocco__deps: ['$bloccoWeb'],
  web_attendi_blocco: function() {
    return Asyncify.handleSleep(function(sveglia) {
      Module['prossimoBlocco'](function(byte) {
        bloccoWeb = byte;
        sveglia(byte.length);
      });
    });
  },

  web_copia_blocco__deps: ['$bloccoWeb'],
  web_copia_blocco: function(destinazione) {
    HEAPU8.set(bloccoWeb, destinazione);
    bloccoWeb = null;
  },

  web_lunghezza_iniziale: function() {
    return Module['tastiIniziali'].length;
  },

  web_copia_iniziale: function(destinazione) {
    HEAPU8.set(Module['tastiIniziali'], destinazione);
  },

  // The program stops here for good: 'unwind' is what emscripten throws to
  // leave compiled code without an error, and no C++ handler catches it.
  web_fine: function(stato) {
    Module['fine'](stato);
    throw 'unwind';
  },
});
