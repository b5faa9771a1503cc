// The inflater the page falls back on where the browser has no DecompressionStream,
// against zlib: every kind of block, long matches, and the page's own program.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { pagePath } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = readFileSync(path.join(here, '..', '..', 'src', 'frontends', 'web', 'inflate.js'), 'utf8');
const inflate = new Function(`${source}\nreturn inflate;`)();

// The same bytes from a seed, so that a failure can be repeated.
function noise(length, seed) {
  const bytes = Buffer.alloc(length);
  for (let i = 0; i < length; ++i) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    bytes[i] = seed >>> 24;
  }
  return bytes;
}

// Text-like data with repeats near and far: short and long matches, distances up to 32 KiB.
function repetitive(length) {
  const words = ['Fourier', 'synthesis', 'square', 'wave', 'sawtooth', 'triangle', 'amplitude', ' ', ' ', '\n'];
  const parts = [];
  let size = 0;
  for (let i = 0; size < length; ++i) {
    const word = words[(i * 7 + (i >> 3)) % words.length].repeat(1 + (i % 5 === 0 ? 40 : 0));
    parts.push(word);
    size += word.length;
  }
  const text = Buffer.from(parts.join('')).subarray(0, length);
  // A stretch copied from nearly 32 KiB back.
  if (length > 70000) text.copy(text, length - 40000, length - 72000, length - 42000);
  return text;
}

describe('the page\'s inflater', () => {
  const cases = [
    ['nothing', Buffer.alloc(0), {}],
    ['one byte', Buffer.from('x'), {}],
    ['stored blocks (level 0), larger than one block', noise(200000, 1), { level: 0 }],
    ['fixed codes', Buffer.from('Fourier-Synthese, Fourier-Synthese!'), { strategy: zlib.constants.Z_FIXED }],
    ['fixed codes with matches', repetitive(50000), { strategy: zlib.constants.Z_FIXED }],
    ['dynamic codes, incompressible', noise(70000, 2), { level: 9 }],
    ['dynamic codes, long and far matches', repetitive(300000), { level: 9 }],
    ['runs of one byte (distance 1, length 258)', Buffer.alloc(100000, 7), { level: 9 }],
    ['fast level, many blocks', Buffer.concat([repetitive(100000), noise(50000, 3), repetitive(80000)]), { level: 1 }],
  ];
  for (const [name, data, options] of cases) {
    test(name, () => {
      const packed = zlib.deflateSync(data, options);
      assert.ok(Buffer.from(inflate(packed)).equals(data));
    });
  }

  test('the program in the page, as the browser inflates it', { skip: !existsSync(pagePath) && 'no page built' }, () => {
    const page = readFileSync(pagePath, 'utf8');
    const packed = Buffer.from(page.match(/const packedProgram = '([A-Za-z0-9+/=]+)'/)[1], 'base64');
    const expected = zlib.inflateSync(packed);
    assert.ok(expected.subarray(0, 4).equals(Buffer.from([0, 0x61, 0x73, 0x6d])), 'a WebAssembly module');
    assert.ok(Buffer.from(inflate(packed)).equals(expected));
  });

  test('refuses what is not a whole zlib stream', () => {
    const packed = zlib.deflateSync(repetitive(20000), { level: 9 });
    assert.throws(() => inflate(packed.subarray(0, packed.length - 20)), /ends early/);
    assert.throws(() => inflate(Buffer.from('not deflated at all')), /not a zlib stream/);
    assert.throws(() => inflate(zlib.gzipSync(Buffer.from('gzip, not zlib'))), /not a zlib stream/);
    // A block type that does not exist (3) right after the header.
    assert.throws(() => inflate(Buffer.from([0x78, 0x9c, 0x07, 0x00])), /unknown type/);
  });
});
