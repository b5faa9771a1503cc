// Starts Debian's Chromium through playwright-core and opens the page of the browser build.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');

export const pagePath = process.env.FOURIERLAB_PAGE || path.join(root, 'build-web', 'fourierlab.html');
export const headlessBinary = process.env.FOURIERLAB_BINARY || path.join(root, 'build', 'fourierlab');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH under this name
    }
  }
  throw new Error('no chromium on PATH');
}

export async function launchBrowser(extraArgs = []) {
  if (!existsSync(pagePath)) throw new Error(`no page at ${pagePath}: build it with make web`);
  const args = ['--mute-audio', '--autoplay-policy=no-user-gesture-required', ...extraArgs];
  // Chromium's sandbox refuses to start as root, which is how CI runs.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

// A fresh page with the program started; `loadMs` is the time from the start of loading
// to the first picture on the canvas, `menuMs` to the menu drawn in full. The browser
// speaks `locale` (German unless given) and the page's address ends in `query`; `address`
// opens another page instead of the one under test; `cpuSlowdown` above 1 has Chromium
// run the page that many times slower, as on a cheap tablet.
export async function openProgram(browser, { context: given, locale = 'de-DE', query = '', address = pathToFileURL(pagePath).href, cpuSlowdown = 1 } = {}) {
  const context = given || await browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true, locale });
  const page = await context.newPage();
  if (cpuSlowdown > 1) await slowDown(page, cpuSlowdown);
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(address + query);
  await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 20000 });
  const { loadMs, menuMs } = await page.evaluate(() => ({ loadMs: window.fourierlab.firstPictureMs, menuMs: window.fourierlab.firstWaitMs }));
  return { context, page, errors, loadMs, menuMs };
}

// Runs `body` on a page of the program in `browser` and closes it; the page must report no
// error, but those `expected` matches.
export async function withProgram(browser, body, options, expected = null) {
  const program = await openProgram(browser, options);
  try {
    await body(program);
    assert.deepEqual(program.errors.filter(error => !expected?.test(error)), []);
  } finally {
    await program.context.close();
  }
}

// Waits until the program waits for a key.
export const settled = page => page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });

// Has Chromium run `page` `rate` times slower than the machine can.
export async function slowDown(page, rate) {
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate });
}

// The canvas as RGB triples, as the headless runner writes its pictures; with
// `atScriptEnd`, the picture the page kept when its address's script came to its end.
export async function canvasPicture(page, { atScriptEnd = false } = {}) {
  const base64 = await page.evaluate(atScriptEnd => {
    const canvas = document.getElementById('screen');
    const rgba = atScriptEnd ? window.fourierlab.scriptEndPicture
                             : canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let p = 0, q = 0; p < rgba.length; p += 4) {
      rgb[q++] = rgba[p];
      rgb[q++] = rgba[p + 1];
      rgb[q++] = rgba[p + 2];
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return btoa(text);
  }, atScriptEnd);
  return Buffer.from(base64, 'base64');
}

// The picture the headless runner draws for `script` in `language`, decoded: the pixels
// the page has to show for the same keys.
export function headlessPicture(script, language = 'de', options = []) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'fourierlab-shot-'));
  try {
    const out = path.join(folder, 'shot.png');
    execFileSync(headlessBinary, ['--headless', '--lang', language, ...options, '--keys', script, '--out', out]);
    return decodePng(readFileSync(out));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
