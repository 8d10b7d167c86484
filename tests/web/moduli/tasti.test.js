// Keys as a terminal sends them: one keyboard event's bytes, and the
// address's bytes cut into keys as the console's decoder reads a pipe.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {ByteDelTasto, FiniDeiTasti} from './tasti.js';

const Ascii = (testo) => Array.from(testo, (c) => c.charCodeAt(0));

test('each key event gives the bytes an xterm sends', () => {
  const casi = [
    [{key: 'ArrowUp'}, '\x1b[A'], [{key: 'ArrowUp', shiftKey: true}, '\x1b[1;2A'],
    [{key: 'ArrowRight', ctrlKey: true}, '\x1b[1;5C'], [{key: 'Home'}, '\x1b[H'], [{key: 'End'}, '\x1b[F'],
    [{key: 'F1'}, '\x1bOP'], [{key: 'F4'}, '\x1bOS'], [{key: 'F1', ctrlKey: true}, '\x1b[1;5P'],
    [{key: 'F5'}, '\x1b[15~'], [{key: 'F12'}, '\x1b[24~'], [{key: 'Delete', altKey: true}, '\x1b[3;3~'],
    [{key: 'F6', altKey: true}, '\x1b[17;3~'], [{key: 'PageDown'}, '\x1b[6~'],
    [{key: 'Enter'}, '\r'], [{key: 'Escape'}, '\x1b'], [{key: 'Backspace'}, '\x7f'], [{key: ' '}, ' '],
    [{key: 'Q', shiftKey: true}, 'Q'], [{key: 'c', ctrlKey: true}, '\x03'], [{key: 'Z', ctrlKey: true}, '\x1a'],
    [{key: '\\', ctrlKey: true}, '\x1c'], [{key: '|', code: 'Backslash', ctrlKey: true}, '\x1c'],
    [{key: '[', ctrlKey: true}, '\x1b'], [{key: 'x', altKey: true}, '\x1bx'],
  ];
  for (const [evento, byte] of casi) assert.deepEqual(ByteDelTasto(evento), Ascii(byte), JSON.stringify(evento));
  assert.deepEqual(ByteDelTasto({key: 'è'}), [0xc3, 0xa8]);
  // AltGr, as Ctrl and Alt together: the character as it is.
  const altgr = {key: '@', ctrlKey: true, altKey: true, getModifierState: (m) => m === 'AltGraph'};
  assert.deepEqual(ByteDelTasto(altgr), [0x40]);
});

test('keys that send nothing are left to the browser', () => {
  for (const evento of [{key: 'Tab'}, {key: 'Tab', shiftKey: true}, {key: 'Shift'}, {key: 'Dead'},
    {key: 'Unidentified'}, {key: '1', ctrlKey: true}]) {
    assert.equal(ByteDelTasto(evento), null, JSON.stringify(evento));
  }
});

test('the address\'s bytes are cut where a pipe\'s keys end', () => {
  const casi = [
    ['e2e4', [1, 2, 3, 4]],
    ['\x1b[A\x1bOPx', [3, 6, 7]],
    // Only ESC [ and ESC O begin a sequence.
    ['\x1bx\x1b\x1b', [1, 2, 3, 4]],
    ['\x1b[1;5C', [6]], ['\x1b[15~', [5]], ['\x1b[[A ', [4, 5]],
    // rxvt's Shift forms end with '$', which elsewhere is an intermediate.
    ['\x1b[2$x', [4, 5]], ['\x1b[$x', [4]],
    // A sequence takes the byte that cuts it short.
    ['\x1b[1x ', [4, 5]],
    // Cut off by the end of the address.
    ['\x1b[', [2]], ['\x1b', [1]],
  ];
  for (const [testo, fini] of casi) assert.deepEqual(FiniDeiTasti(Uint8Array.from(Ascii(testo))), fini, JSON.stringify(testo));
});
