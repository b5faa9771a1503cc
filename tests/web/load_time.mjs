// Measures the browser page for docs/performance.md: its size, the time from the start
// of loading to the first picture over several fresh loads, and the time from an Up key
// on the screen of the sawtooth with the slow rising edge to its finished picture.
// Usage (after make web and npm ci here): node load_time.mjs [loads] [keys] [other pages]
// Other pages (another build of the page, say) are loaded in turn with it, so that the
// first pictures compare under the same load of the machine.
import { statSync, readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openProgram, pagePath } from './browser.mjs';

const loads = Number(process.argv[2] || 10);
const keyPresses = Number(process.argv[3] || 40);
const otherPages = process.argv.slice(4);
const bytes = statSync(pagePath).size;
const gzipped = gzipSync(readFileSync(pagePath), { level: 9 }).length;
const browser = await launchBrowser();
const pictureTimes = [];
const menuTimes = [];
const otherTimes = otherPages.map(() => []);
for (let i = 0; i < loads; ++i) {
  const { context, loadMs, menuMs } = await openProgram(browser);
  pictureTimes.push(loadMs);
  menuTimes.push(menuMs);
  await context.close();
  for (const [p, other] of otherPages.entries()) {
    const { context: otherContext, loadMs: otherMs } = await openProgram(browser, { address: pathToFileURL(other).href });
    otherTimes[p].push(otherMs);
    await otherContext.close();
  }
}

// The key's time: from the page's keydown to the program's next wait, which comes once
// the pass has drawn the whole picture.
const keyTimes = [];
if (keyPresses > 0) {
  const { context, page } = await openProgram(browser);
  const settled = () => page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
  await page.keyboard.press('2');
  await settled();
  for (let i = 0; i < keyPresses; ++i) {
    // Up and Down in turn, so the curve keeps changing within its range.
    await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
    // The first wait after the key ends its pass; the words for a screen reader follow once
    // the keys pause, and the next key comes after them.
    const waited = await page.waitForFunction(() => window.fourierlab.lastWaitMs > window.fourierlab.lastKeyMs &&
      window.fourierlab.lastWaitMs - window.fourierlab.lastKeyMs, null, { timeout: 20000 });
    keyTimes.push(await waited.jsonValue());
    await settled();
  }
  await context.close();
}
await browser.close();

const summary = (times, count) => {
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  return `${median.toFixed(1)} ms (median of ${count}; fastest ${times[0].toFixed(1)}, slowest ${times[times.length - 1].toFixed(1)})`;
};
console.log(`page ${pagePath}`);
console.log(`size ${(bytes / 1024).toFixed(0)} KiB (${bytes} bytes), gzip -9 ${(gzipped / 1024).toFixed(0)} KiB`);
console.log(`first picture after ${summary(pictureTimes, loads)}`);
console.log(`menu drawn after ${summary(menuTimes, loads)}`);
for (const [p, other] of otherPages.entries()) {
  console.log(`${other} (${statSync(other).size} bytes): first picture after ${summary(otherTimes[p], loads)}`);
}
if (keyTimes.length) console.log(`Up or Down key to the finished picture ${summary(keyTimes, keyPresses)}`);
