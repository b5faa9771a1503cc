// Where a key on the page spends its time, without a profiler's own cost: Up and Down keys
// on the screen of the sawtooth with the slow rising edge, each split at the page's calls
// from the program into four parts, the means over the keys in milliseconds: from the
// page's keydown to the program's first look at its keys (the handler, the promise, the
// program's stack put back), from there to the page's present (the program's pass and its
// conversion of the changed rectangles), the page's present (putImageData, the view), and
// from there to the program's next wait. The page's clock has a coarse step (0.1 ms here),
// so only a mean over many keys says anything.
// A measurement for docs/performance.md, not a test: it asserts nothing.
// Usage (after make web and npm ci here): node key_split.mjs [keys] [rounds] [other pages]
// Other pages (another build of the page, say) are keyed in turn with the page under test
// in each round, so that they compare under the same load of the machine.
import { pathToFileURL } from 'node:url';
import { launchBrowser, openProgram, pagePath } from './browser.mjs';

const keyPresses = Number(process.argv[2] || 150);
const rounds = Number(process.argv[3] || 3);
const pages = [pagePath, ...process.argv.slice(4)];

async function splitKeys(browser, address) {
  const { context, page } = await openProgram(browser, { address });
  await page.keyboard.press('2');
  await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
  // Each call of these from the program, with the page's clock before and after it.
  await page.evaluate(() => {
    const fourierlab = window.fourierlab;
    fourierlab.calls = [];
    for (const name of ['nextKey', 'present', 'wait']) {
      const call = fourierlab[name];
      fourierlab[name] = function (...args) {
        const start = performance.now();
        const result = call.apply(this, args);
        fourierlab.calls.push({ name, start, end: performance.now() });
        return result;
      };
    }
  });
  const sums = [0, 0, 0, 0];
  let keys = 0;
  for (let i = 0; i < keyPresses; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
    await page.waitForFunction(() => window.fourierlab.waitingForKey && window.fourierlab.lastWaitMs > window.fourierlab.lastKeyMs,
      null, { timeout: 20000 });
    const parts = await page.evaluate(() => {
      const { calls, lastKeyMs } = window.fourierlab;
      window.fourierlab.calls = [];
      const look = calls.find(c => c.name === 'nextKey' && c.start >= lastKeyMs);
      const present = look && calls.find(c => c.name === 'present' && c.start >= look.start);
      const wait = present && calls.find(c => c.name === 'wait' && c.start >= present.end);
      if (!wait) return null;
      return [look.start - lastKeyMs, present.start - look.start, present.end - present.start, wait.start - present.end];
    });
    if (!parts) continue;
    parts.forEach((ms, part) => { sums[part] += ms; });
    ++keys;
  }
  await context.close();
  return { keys, parts: sums.map(ms => ms / Math.max(keys, 1)) };
}

const browser = await launchBrowser();
for (let round = 1; round <= rounds; ++round) {
  for (const page of pages) {
    const { keys, parts } = await splitKeys(browser, pathToFileURL(page).href);
    const [toProgram, program, present, toWait] = parts.map(ms => ms.toFixed(3));
    console.log(`round ${round}, ${page === pagePath ? 'page' : page}: ${keys} keys; keydown to the program ${toProgram} ms, ` +
      `program to present ${program} ms, present ${present} ms, present to the wait ${toWait} ms`);
  }
}
await browser.close();
