// The browser page against the headless runner: the same keys must give the same
// picture, pixel for pixel.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { canvasPicture, headlessPicture as runnerPicture, launchBrowser, openProgram } from './browser.mjs';

const width = 640;
const height = 480;

// Key names of the headless runner's scripts and the browser's names for the same keys.
const browserKeys = {
  Return: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: ' ',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
  Shift: 'Shift', Alt: 'Alt',
};

function browserPresses(script) {
  const presses = [];
  for (const token of script.split(' ').filter(Boolean)) {
    if (token.startsWith('text:')) presses.push(...token.slice(5));
    else if (/^F\d+$/.test(token) || token.length === 1) presses.push(token);
    else if (browserKeys[token]) presses.push(browserKeys[token]);
    else throw new Error(`no browser key for ${token}`);
  }
  return presses;
}

function headlessPicture(script, language = 'de') {
  const { width: w, height: h, rgb } = runnerPicture(script, language);
  assert.equal(w, width);
  assert.equal(h, height);
  return rgb;
}

// Presses the keys in real time, each once the program has taken the one before: it then
// waits for a key again, or, on a screen that blinks while it waits, it has slept long
// enough since the press to have read it. Time the program slept counts, not time on the
// clock, so a busy machine only makes the test slower.
async function pressKeys(page, presses) {
  // The menu's prompt shows only after its first blink.
  await page.waitForTimeout(500);
  for (const key of presses) {
    await page.keyboard.press(key);
    await page.waitForFunction(
      () => window.fourierlab.waitingForKey || window.fourierlab.sleptSinceKeyMs > 1000,
      null, { timeout: 20000, polling: 20 });
  }
}

function differingPixels(a, b, ignore = () => false) {
  const found = [];
  for (let p = 0; p < width * height; ++p) {
    if (ignore(p)) continue;
    if (a[p * 3] !== b[p * 3] || a[p * 3 + 1] !== b[p * 3 + 1] || a[p * 3 + 2] !== b[p * 3 + 2])
      found.push({ x: p % width, y: Math.floor(p / width) });
  }
  return found;
}

function describeDifferences(found) {
  return `${found.length} pixels differ, first at ${found.slice(0, 5).map(({ x, y }) => `(${x},${y})`).join(' ')}`;
}

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Where a screen shows something that blinks, the picture depends on the moment; the
// headless runner then gives both phases, and where they differ either may show.
function unexplainedPixels(shown, phases) {
  const [first, ...others] = phases;
  const same = (a, p) => shown.compare(a, p * 3, p * 3 + 3, p * 3, p * 3 + 3) === 0;
  const found = [];
  for (let p = 0; p < width * height; ++p) {
    if (same(first, p) || others.some(other => same(other, p) && !same(first, p) && other.compare(first, p * 3, p * 3 + 3, p * 3, p * 3 + 3) !== 0)) continue;
    found.push({ x: p % width, y: Math.floor(p / width) });
  }
  return found;
}

describe('the page', () => {
  test('starts with the menu, its prompt blinking as in the headless runner', async () => {
    const { context, page, errors, loadMs } = await openProgram(browser);
    try {
      console.log(`first picture ${loadMs.toFixed(0)} ms after the start of loading`);
      const phases = [headlessPicture('wait:1'), headlessPicture('wait:1.2')];
      assert.ok(differingPixels(phases[0], phases[1]).length > 0, 'the prompt blinks');
      await page.waitForTimeout(500);
      const seen = new Set();
      for (let look = 0; look < 8; ++look) {
        const shown = await canvasPicture(page);
        const found = unexplainedPixels(shown, phases);
        assert.equal(found.length, 0, describeDifferences(found));
        seen.add(differingPixels(shown, phases[0]).length === 0 ? 'first' : 'second');
        await page.waitForTimeout(130);
      }
      assert.equal(seen.size, 2, 'the page shows both phases of the prompt');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // Each screen waits for the next key once it has drawn, so its picture is final, or it
  // blinks a prompt, whose two phases the headless runner gives. The information page is
  // drawn over the menu, whose prompt stays in the phase it had.
  const scenarios = [
    { name: 'square wave', script: '1' },
    { name: 'square wave edited with the cursor keys', script: '1 Down Down Right Right Up' },
    { name: 'Alt alone as a key press', script: '1 Alt' },
    { name: 'triangle wave', script: '4' },
    { name: 'basics screen', script: 'g Right Up' },
    { name: 'information page F1', script: 'F1', otherPhase: 'wait:0.2 F1' },
    { name: 'multiplication with typed values', script: '6 text:75 Return text:3 Backspace 4 Return text:60 Return text:7 Return' },
    { name: 'multiplication with the product beyond the plots', script: '6 text:2 Return text:0 Return text:100 Return text:3 Return text:0 Return text:100 Return Down' },
    { name: 'back to the menu and to another screen', script: '2 Return 3' },
    { name: 'square wave in the black colour scheme', script: 'f f 1' },
    { name: 'own synthesis with a fractional order', script: '5 text:1 Return text:0 Return text:80 Return text:2.5 Return text:40 Return text:90 Return text:0 Return' },
    { name: 'split of the square wave', script: '7 a Down Down' },
    { name: 'choice of the signal to split', script: '7', otherPhase: '7 wait:0.2' },
    { name: 'exit question', script: 'Return', otherPhase: 'Return wait:0.2' },
    // In English: chosen by the address, or by the browser's language.
    { name: 'square wave in English', script: '1', query: '?lang=en' },
    { name: 'basics screen in English', script: 'g Right', locale: 'en-GB' },
    { name: 'German by the address in an English browser', script: '4', locale: 'en-US', query: '?lang=de' },
  ];
  for (const { name, script, otherPhase, query = '', locale = 'de-DE' } of scenarios) {
    test(`${name} (${script})`, async () => {
      const language = query ? query.slice(-2) : locale.slice(0, 2) === 'en' ? 'en' : 'de';
      const phases = [headlessPicture(script, language)];
      if (otherPhase) phases.push(headlessPicture(otherPhase, language));
      const { context, page, errors } = await openProgram(browser, { query, locale });
      try {
        await pressKeys(page, browserPresses(script));
        const shown = await canvasPicture(page);
        const found = unexplainedPixels(shown, phases);
        if (found.length && process.env.FOURIERLAB_WEB_DUMP) {
          const stem = path.join(process.env.FOURIERLAB_WEB_DUMP, name.replace(/\W+/g, '_'));
          const ppm = rgb => Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rgb]);
          writeFileSync(`${stem}.web.ppm`, ppm(shown));
          writeFileSync(`${stem}.headless.ppm`, ppm(phases[0]));
        }
        assert.equal(found.length, 0, describeDifferences(found));
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

// The picture in fit mode is the enlarged view, drawn again at every key only where the
// picture changed: every pixel of the view, and of the canvas, against the runner's.
async function viewDifferences(page, expected) {
  return page.evaluate(expectedBase64 => {
    const expected = Uint8Array.from(atob(expectedBase64), c => c.charCodeAt(0));
    const view = document.getElementById('view');
    const scale = view.width / 640;
    const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    const found = [];
    for (let y = 0; y < view.height; ++y) {
      for (let x = 0; x < view.width; ++x) {
        const at = (y * view.width + x) * 4;
        const p = (Math.floor(y / scale) * 640 + Math.floor(x / scale)) * 3;
        if (data[at] !== expected[p] || data[at + 1] !== expected[p + 1] || data[at + 2] !== expected[p + 2]) found.push({ x, y });
      }
    }
    return { scale, shown: getComputedStyle(view).display !== 'none', count: found.length, first: found.slice(0, 5) };
  }, expected.toString('base64'));
}

describe('the fit view', () => {
  // Each case: steps of keys, each after something done first; after every step the
  // canvas and, in fit mode, the view show the runner's picture of the keys so far.
  const grow = page => page.evaluate(() => {
    // The program's memory grows into a new buffer, as a long recording makes it do.
    const bytes = window.Module.HEAPU8.length;
    window.Module._free(window.Module._malloc(bytes * 2));
    return window.Module.HEAPU8.length > bytes;
  });
  const switchFit = page => page.click('#fit');
  const cases = [
    // The sawtooth's curves, bars and figures change at places far apart.
    { name: 'keys whose changes lie far apart', steps: [{ keys: ['2'] }, { keys: ['Up', 'Up'] }, { keys: ['Down'] }] },
    { name: 'a key after the program\'s memory grew', steps: [{ keys: ['2'] }, { before: grow, keys: ['Up'] }, { keys: ['Down'] }] },
    { name: 'keys in whole pixels, then fit again', steps: [{ keys: ['2'] }, { before: switchFit, keys: ['Up', 'Up'] },
      { before: switchFit, keys: [] }, { keys: ['Down'] }] },
  ];
  for (const { name, steps } of cases) {
    test(name, async () => {
      const { context, page, errors } = await openProgram(browser);
      try {
        const script = [];
        for (const { before, keys } of steps) {
          if (before) assert.notEqual(await before(page), false);
          script.push(...keys);
          await pressKeys(page, browserPresses(keys.join(' ')));
          const expected = headlessPicture(script.join(' '));
          const found = differingPixels(await canvasPicture(page), expected);
          assert.equal(found.length, 0, `the canvas after ${script.join(' ')}: ${describeDifferences(found)}`);
          const view = await viewDifferences(page, expected);
          if (!view.shown) continue;
          assert.equal(view.scale, 2);
          assert.equal(view.count, 0, `the view after ${script.join(' ')}: ${view.count} pixels differ, ` +
            `first at ${view.first.map(({ x, y }) => `(${x},${y})`).join(' ')}`);
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
