// Appended to each program's module: avvia(argomenti) runs main with that
// argument vector and gives a promise of its return value, which a program
// that waits for keys delivers only when main returns.
Module['avvia'] = function(nome, argomenti) {
  var tutti = [nome].concat(argomenti);
  var argv = _malloc(4 * (tutti.length + 1));
  tutti.forEach(function(testo, i) {
    HEAP32[(argv >> 2) + i] = allocateUTF8(testo);
  });
  HEAP32[(argv >> 2) + tutti.length] = 0;
  return ccall('main', 'number', ['number', 'number'], [tutti.length, argv], {async: true});
};
