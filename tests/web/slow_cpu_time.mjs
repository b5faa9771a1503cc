// Measures the browser page on a processor several times slower than this one, as a
// school's cheap tablet or laptop has: Chromium's own slowdown of the page (its DevTools
// CPU throttling) at full speed and at `rate` times slower, for the first picture against
// the least a page can do (one canvas of 640 x 480 filled with one ImageData), each timed at
// the start of the frame that shows it, with the program's first wait for a key, and for an
// Up or Down key on the screen of the sawtooth with the slow rising edge against the same
// key in the headless runner.
// A measurement for docs/performance.md, not a test: it asserts nothing.
// Usage (after make web, the native build and npm ci here):
//   node slow_cpu_time.mjs [rate] [loads] [keys] [other pages]
// Other pages (another build of the page, say) are loaded and keyed in turn with the page
// under test, so that they compare under the same load of the machine.
import { spawnSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { headlessBinary, launchBrowser, openProgram, pagePath, slowDown } from './browser.mjs';

const rate = Number(process.argv[2] || 4);
const loads = Number(process.argv[3] || 10);
const keyPresses = Number(process.argv[4] || 40);
const pages = [pagePath, ...process.argv.slice(5)];

// The least page: from the start of loading to one ImageData put on a canvas.
const leastPage = `data:text/html,<!DOCTYPE html><canvas id="c" width="640" height="480"></canvas><script>
const g = document.getElementById('c').getContext('2d');
const image = g.createImageData(640, 480);
for (let i = 0; i < image.data.length; i += 4) { image.data[i] = 170; image.data[i + 3] = 255; }
g.putImageData(image, 0, 0);
requestAnimationFrame(() => { window.leastMs = performance.now(); });
</script>`;

async function leastPageMs(browser, slowdown) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
  const page = await context.newPage();
  if (slowdown > 1) await slowDown(page, slowdown);
  await page.goto(leastPage);
  await page.waitForFunction(() => window.leastMs !== undefined, null, { timeout: 20000 });
  const ms = await page.evaluate(() => window.leastMs);
  await context.close();
  return ms;
}

// Each key's time from the page's keydown to the program's next wait, once the pass has
// drawn the whole picture.
async function keyTimes(browser, address, slowdown, count) {
  const times = [];
  const { context, page } = await openProgram(browser, { address, cpuSlowdown: slowdown });
  await page.keyboard.press('2');
  await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
  for (let i = 0; i < count; ++i) {
    // Up and Down in turn, so the curve keeps changing within its range.
    await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
    // The first wait after the key ends its pass; the words for a screen reader follow once
    // the keys pause, and the next key comes after them.
    const waited = await page.waitForFunction(() => window.fourierlab.lastWaitMs > window.fourierlab.lastKeyMs &&
      window.fourierlab.lastWaitMs - window.fourierlab.lastKeyMs, null, { timeout: 20000 });
    times.push(await waited.jsonValue());
    await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
  }
  await context.close();
  return times;
}

// The processor time of one headless run of `tokens` on the same screen, in ms.
function headlessMs(tokens) {
  const run = spawnSync('bash', ['-c', 'TIMEFORMAT="%3U %3S"; { time "$@" >/dev/null; } 2>&1', 'time', headlessBinary,
    '--headless', '--key-gap', '0.01', '--keys', `2 wait:1 ${tokens}`, '--out', '/dev/null'], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`the headless runner failed: ${run.stdout}${run.stderr}`);
  const [user, system] = run.stdout.trim().split(/\s+/).slice(-2).map(Number);
  return (user + system) * 1000;
}

// The same key in the headless runner: the processor time of a run with many Up and Down
// keys less that of the run without them, per key (the runner's clock is its own, so the
// gaps between the keys cost nothing).
function headlessKeyMs(runs, count = 1000) {
  const keys = Array.from({ length: count }, (_, i) => (i % 2 ? 'Down' : 'Up')).join(' ');
  const perKey = [];
  for (let i = 0; i < runs; ++i) perKey.push((headlessMs(keys) - headlessMs('')) / count);
  return median(perKey);
}

const median = times => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
const name = index => (index === 0 ? 'page' : pages[index]);
const headlessKey = keyPresses > 0 ? headlessKeyMs(7) : 0;
if (keyPresses > 0) console.log(`headless runner: Up or Down key ${headlessKey.toFixed(3)} ms of processor time (median of 7 runs of 1000 keys)`);
const browser = await launchBrowser();
for (const slowdown of [1, rate]) {
  const label = slowdown > 1 ? `slowed ${slowdown} times` : 'full speed';
  const pictures = pages.map(() => []);
  const ready = pages.map(() => []);
  const least = [];
  // In turn, so that a busy spell of the machine falls on all of them.
  for (let i = 0; i < loads; ++i) {
    for (const [p, address] of pages.entries()) {
      const { context, page, loadMs, menuMs } = await openProgram(browser, { address: pathToFileURL(address).href, cpuSlowdown: slowdown });
      // The start of the frame that shows the first picture, as for the least page (a page
      // built without that clock counts from the picture's drawing instead).
      await page.waitForFunction(() => window.fourierlab.firstFrameMs !== null, null, { timeout: 20000 });
      pictures[p].push(await page.evaluate(() => window.fourierlab.firstFrameMs) ?? loadMs);
      ready[p].push(menuMs);
      await context.close();
    }
    least.push(await leastPageMs(browser, slowdown));
  }
  console.log(`${label}: least page ${median(least).toFixed(1)} ms (median of ${loads})`);
  for (const p of pages.keys()) {
    console.log(`${label}: ${name(p)}: first picture ${median(pictures[p]).toFixed(1)} ms ` +
      `(ratio to the least page ${(median(pictures[p]) / median(least)).toFixed(2)}; median of ${loads}); ` +
      `first wait for a key ${median(ready[p]).toFixed(1)} ms`);
  }
  if (keyPresses === 0) continue;
  const keys = pages.map(() => []);
  // A few keys of each page in turn, for the same reason.
  for (let done = 0; done < keyPresses;) {
    const round = Math.min(10, keyPresses - done);
    for (const [p, address] of pages.entries()) {
      keys[p].push(...await keyTimes(browser, pathToFileURL(address).href, slowdown, round));
    }
    done += round;
  }
  for (const p of pages.keys()) {
    const key = median(keys[p]);
    // Slowed, against the headless key slowed as much.
    console.log(`${label}: ${name(p)}: Up or Down key to the finished picture ${key.toFixed(2)} ms ` +
      `(${(key / (headlessKey * slowdown)).toFixed(1)} times the headless key${slowdown > 1 ? ` times ${slowdown}` : ''}; ` +
      `median of ${keys[p].length})`);
  }
}
await browser.close();
