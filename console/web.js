// The page's side of console/web.cpp, linked into each program as an
// emscripten JavaScript library.  The page gives the module four functions
// when it creates it: disegna(celle, colonna, riga) draws the screen,
// prossimoBlocco(consegna) calls consegna(byte) with the next block of key
// bytes as soon as there is one (at once if one is waiting), fine(stato)
// shows that the program has ended, and annuncia({fase, lato, mossa,
// battuti, fen}) takes what the program tells of its game.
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

  // What the program tells of its game, handed over as one object.
  web_annuncia: function(fase, lato, mossa, battuti, fen) {
    Module['annuncia']({
      fase: UTF8ToString(fase), lato: UTF8ToString(lato), mossa: UTF8ToString(mossa),
      battuti: UTF8ToString(battuti), fen: UTF8ToString(fen),
    });
  },

  // The program stops here for good: 'unwind' is what emscripten throws to
  // leave compiled code without an error, and no C++ handler catches it.
  web_fine: function(stato) {
    Module['fine'](stato);
    throw 'unwind';
  },
});
