// Measures the browser page on a processor several times slower than this one, as a
// school's cheap tablet or laptop has: Chromium's own slowdown of the page (its DevTools
// CPU throttling) at full speed and at `rate` times slower, for the first picture, for
// the least a page can do (one canvas of 640 x 480 filled with one ImageData), and for
// an Up or Down key on the screen of the sawtooth with the slow rising edge.
// A measurement for docs/performance.md, not a test: it asserts nothing.
// Usage (after make web and npm ci here): node slow_cpu_time.mjs [rate] [loads] [keys]
import { launchBrowser, openProgram, slowDown } from './browser.mjs';

const rate = Number(process.argv[2] || 4);
const loads = Number(process.argv[3] || 10);
const keyPresses = Number(process.argv[4] || 40);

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

async function keyTimes(browser, slowdown) {
  const times = [];
  const { context, page } = await openProgram(browser, { cpuSlowdown: slowdown });
  await page.keyboard.press('2');
  await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
  for (let i = 0; i < keyPresses; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
    await page.waitForFunction(() => window.fourierlab.waitingForKey && window.fourierlab.lastWaitMs > window.fourierlab.lastKeyMs,
      null, { timeout: 20000 });
    times.push(await page.evaluate(() => window.fourierlab.lastWaitMs - window.fourierlab.lastKeyMs));
  }
  await context.close();
  return times;
}

const median = times => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
const browser = await launchBrowser();
for (const slowdown of [1, rate]) {
  const pictures = [];
  const least = [];
  // In turn, so that a busy spell of the machine falls on both.
  for (let i = 0; i < loads; ++i) {
    const { context, loadMs } = await openProgram(browser, { cpuSlowdown: slowdown });
    pictures.push(loadMs);
    await context.close();
    least.push(await leastPageMs(browser, slowdown));
  }
  const keys = keyPresses > 0 ? await keyTimes(browser, slowdown) : [];
  const label = slowdown > 1 ? `slowed ${slowdown} times` : 'full speed';
  console.log(`${label}: first picture ${median(pictures).toFixed(1)} ms, least page ${median(least).toFixed(1)} ms ` +
    `(ratio ${(median(pictures) / median(least)).toFixed(2)}; medians of ${loads})`);
  if (keys.length) console.log(`${label}: Up or Down key to the finished picture ${median(keys).toFixed(2)} ms (median of ${keys.length})`);
}
await browser.close();
