// The page's entry: the views, each registered by its module, then the
// page opened at its address.
import {ApriLaPagina} from './pagina.js';
import './perft_vista.js';

ApriLaPagina();
