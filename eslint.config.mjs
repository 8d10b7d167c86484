// ESLint for the web page's JavaScript (make lint): its modules, the
// classic script for a page opened as a file, perft's module worker, the
// node tests of the pure modules, and the emscripten library and start of
// the console's driver.
import js from '@eslint/js';
import globals from 'globals';

const regole = {
  ...js.configs.recommended.rules,
  'no-unused-vars': ['error', {args: 'after-used', argsIgnorePattern: '^_'}],
  'prefer-const': 'error',
  'no-var': 'error',
  eqeqeq: 'error',
  strict: ['error', 'never'],
};

export default [
  {ignores: ['build/**', 'node_modules/**']},
  {
    files: ['web/**/*.js'],
    languageOptions: {ecmaVersion: 2022, sourceType: 'module', globals: globals.browser},
    rules: regole,
  },
  {
    files: ['web/da_file.js'],
    languageOptions: {sourceType: 'script'},
  },
  {
    files: ['web/perft_lavoro.js'],
    languageOptions: {globals: globals.worker},
  },
  {
    files: ['tests/web/moduli/**/*.js'],
    languageOptions: {ecmaVersion: 2022, sourceType: 'module', globals: globals.node},
    rules: regole,
  },
  {
    // Emscripten's JavaScript library and post-js, joined into each
    // program's module: its names are emscripten's.
    files: ['console/web.js', 'console/web_avvio.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {
        mergeInto: 'readonly', LibraryManager: 'readonly', Module: 'readonly', HEAPU8: 'readonly',
        HEAPU32: 'readonly', HEAP32: 'readonly', Asyncify: 'readonly', bloccoWeb: 'writable',
        _malloc: 'readonly', allocateUTF8: 'readonly', ccall: 'readonly', UTF8ToString: 'readonly',
      },
    },
    rules: {...js.configs.recommended.rules, 'no-var': 'off', 'prefer-const': 'off'},
  },
  {
    files: ['eslint.config.mjs'],
    languageOptions: {ecmaVersion: 2022, sourceType: 'module'},
  },
];
