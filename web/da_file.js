// A page opened as a file: browsers load no module (nor WebAssembly) from
// file://, so none of the page's modules runs, and this one classic script
// says that the page needs a web server, in the language testi.js would
// choose.  It defines nothing outside its block.
{
  const TESTI = {
    it: 'La pagina va aperta da un server web (per esempio con make serve-web), non come file.',
    en: 'The page must be opened from a web server (for example with make serve-web), not as a file.',
  };
  if (location.protocol === 'file:') {
    const scelta = new URLSearchParams((location.hash || location.search).replace(/^[?#]/, '')).get('lingua');
    const browser = (navigator.languages || [navigator.language || '']).map((voce) => voce.toLowerCase().split('-')[0]);
    const lingua = [scelta, ...browser].find((voce) => voce in TESTI) || 'en';
    const messaggi = document.getElementById('messaggi');
    document.getElementById('caricamento').hidden = true;
    messaggi.textContent = TESTI[lingua] + '\n';
    messaggi.hidden = false;
  }
}
