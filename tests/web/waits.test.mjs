// Every way the program waits, in the page: the page pauses the program's call stack at
// each wait and takes it up again at the next key or tick, and a function that cannot be
// paused stops the page with an error. So each of these lesson scripts must run through
// without one and end on the runner's picture for the same keys at the same key gap.
// At a key gap of 0 the keys after the first of a moment reach the program in the middle
// of the pass that the first one started, as in the runner: their handlers, and the waits
// in them, run inside the drawing loops.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { canvasPicture, headlessPicture, launchBrowser, pagePath } from './browser.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const waits = [
  { name: 'F12\'s pause and its tune in the middle of the pass of an Up', script: '3 wait:1 Up F12 wait:0.5 a', gap: 0 },
  { name: 'F1\'s information page in the middle of the pass of a Down', script: '3 wait:1 Down F1 wait:0.5 Esc', gap: 0 },
  { name: 'F12\'s pause in the middle of the basics screen\'s pass', script: 'g wait:1 Right F12 wait:0.5 x', gap: 0 },
  { name: 'Alt+H in the middle of a pass, heard at the next wait', script: '1 wait:1 Up Alt+H Down', gap: 0 },
  { name: 'the exit question with its tones, answered no', script: 'Return wait:0.5 n wait:0.5 1', gap: 0.3 },
  { name: 'the exit question answered yes: the tones to the end of the program', script: 'Return wait:0.5 j', gap: 0 },
  { name: 'the prompts of the own synthesis, typed without a pause',
    script: '5 text:1 Return text:0 Return text:80 Return text:2.5 Return text:40 Return text:90 Return text:0 Return', gap: 0 },
  { name: 'the wave puzzle\'s keys and tones', script: '9 1 wait:1 Up Right Return wait:1', gap: 0.2, seed: 42 },
];

describe('the page waits as the program does', { concurrency: 4 }, () => {
  for (const { name, script, gap, seed } of waits) {
    test(`${name} (${script} at gap ${gap})`, async () => {
      const seeded = seed === undefined ? [] : ['--seed', String(seed)];
      const expected = headlessPicture(script, 'de', ['--key-gap', String(gap), ...seeded]).rgb;
      const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, locale: 'de-DE' });
      try {
        const page = await context.newPage();
        const errors = [];
        // A program stopped by an error never comes to the script's end: the error ends the test.
        const stopped = new Promise((_, reject) => page.on('pageerror', error => {
          errors.push(error.message);
          reject(new Error(`the page stopped: ${error.message}`));
        }));
        stopped.catch(() => {});
        page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
        await page.goto(`${pathToFileURL(pagePath).href}#keys=${encodeURIComponent(script)}&gap=${gap}${seeded.length ? `&seed=${seed}` : ''}`);
        await Promise.race([stopped, page.waitForFunction(() => window.fourierlab && window.fourierlab.scriptEndPicture !== null,
          null, { timeout: 60000, polling: 50 })]);
        const shown = await canvasPicture(page, { atScriptEnd: true });
        let differing = 0;
        for (let i = 0; i < shown.length; i += 3)
          if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) ++differing;
        assert.equal(differing, 0, `${differing} pixels differ from the runner's picture`);
        // The program goes on waiting afterwards, as it should, or has ended with the exit.
        await page.waitForTimeout(300);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
