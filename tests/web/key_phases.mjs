// Where an Up or Down key on the sawtooth screen spends its time on the page, in four parts:
// from the page's keydown to the program's first look at the keys (the page's handler,
// the wake and Asyncify's rewinding of the program), from there to the page's `present`
// (the program's pass), `present` itself (the canvas and the fit view) and from there to
// the program's next wait. The pages are served over a local address with cross-origin
// isolation, so the browser's clock gives 5 µs instead of 100 µs. A measurement for
// docs/performance.md, not a test: it asserts nothing.
// Usage (after make web and npm ci here):
//   node key_phases.mjs [keys] [rate] [fit|whole] [other pages]
// Other pages (another build of the page, say) are loaded and keyed in turn with the page
// under test, 20 keys each time, the first 4 of each load left out.
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { launchBrowser, openProgram, pagePath } from './browser.mjs';

const keyPresses = Number(process.argv[2] || 100);
const rate = Number(process.argv[3] || 1);
const mode = process.argv[4] || 'fit';
const pages = [pagePath, ...process.argv.slice(5)];
const keysPerLoad = 20;
const warmUp = 4;

const server = http.createServer((request, response) => {
  const index = Number(new URL(request.url, 'http://localhost').pathname.slice(1));
  if (!(index >= 0 && index < pages.length)) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, {
    'Content-Type': 'text/html; charset=utf-8',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
  });
  response.end(readFileSync(pages[index]));
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const address = index => `http://127.0.0.1:${server.address().port}/${index}`;

// The parts of `count` keys on one load of the page.
async function keyParts(browser, index, count) {
  const { context, page } = await openProgram(browser, { address: address(index), cpuSlowdown: rate });
  try {
    if (!await page.evaluate(() => crossOriginIsolated)) throw new Error('the page is not isolated: its clock is coarse');
    if (mode === 'whole') await page.click('#fit');
    await page.keyboard.press('2');
    await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
    await page.evaluate(() => {
      const page = window.fourierlab;
      window.keyParts = [];
      let key = null;
      let seen = page.lastKeyMs;
      const around = (name, before, after) => {
        const call = page[name];
        page[name] = function (...args) {
          before();
          const result = call.apply(this, args);
          after();
          return result;
        };
      };
      const none = () => {};
      // The program's first look after a key asks for a sound first.
      around('nextSound', () => {
        if (key === null && page.lastKeyMs > seen) {
          seen = page.lastKeyMs;
          key = { down: page.lastKeyMs, program: performance.now() };
        }
      }, none);
      around('present', () => { if (key && key.present === undefined) key.present = performance.now(); },
        () => { if (key && key.presented === undefined) key.presented = performance.now(); });
      around('wait', () => {
        if (key === null) return;
        key.wait = performance.now();
        if (key.present !== undefined) window.keyParts.push(key);
        key = null;
      }, none);
    });
    for (let i = 0; i < count + warmUp; ++i) {
      await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
      await page.waitForFunction(() => window.fourierlab.waitingForKey && window.fourierlab.lastWaitMs > window.fourierlab.lastKeyMs,
        null, { timeout: 20000 });
    }
    return (await page.evaluate(() => window.keyParts)).slice(warmUp);
  } finally {
    await context.close();
  }
}

const browser = await launchBrowser();
const parts = pages.map(() => []);
// In turn, so that a busy spell of the machine falls on all of them.
for (let done = 0; done < keyPresses; done += keysPerLoad) {
  for (const index of pages.keys()) parts[index].push(...await keyParts(browser, index, Math.min(keysPerLoad, keyPresses - done)));
}
await browser.close();
server.close();

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mean = values => values.reduce((sum, value) => sum + value, 0) / values.length;
const shown = (keys, part) => {
  const values = keys.map(part);
  return `${median(values).toFixed(3)} (${mean(values).toFixed(3)})`;
};
console.log(`${mode === 'whole' ? 'whole pixels' : 'fit mode'}${rate > 1 ? `, slowed ${rate} times` : ', full speed'}; ` +
  'ms per key, median (mean)');
for (const [index, keys] of parts.entries()) {
  console.log(`${index === 0 ? 'page' : pages[index]} (${keys.length} keys): ` +
    `keydown to the program ${shown(keys, key => key.program - key.down)}, ` +
    `the pass to present ${shown(keys, key => key.present - key.program)}, ` +
    `present ${shown(keys, key => key.presented - key.present)}, ` +
    `to the wait ${shown(keys, key => key.wait - key.presented)}, ` +
    `whole key ${shown(keys, key => key.wait - key.down)}`);
}
