// Measures the browser page for docs/performance.md: its size and the time from the start
// of loading to the first picture, over several fresh loads.
// Usage (after make web and npm ci here): node load_time.mjs [loads]
import { statSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openProgram, pagePath } from './browser.mjs';

const loads = Number(process.argv[2] || 10);
const bytes = statSync(pagePath).size;
const gzipped = gzipSync(readFileSync(pagePath), { level: 9 }).length;
const browser = await launchBrowser();
const pictureTimes = [];
const menuTimes = [];
for (let i = 0; i < loads; ++i) {
  const { context, loadMs, menuMs } = await openProgram(browser);
  pictureTimes.push(loadMs);
  menuTimes.push(menuMs);
  await context.close();
}
await browser.close();
const summary = times => {
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  return `${median.toFixed(0)} ms (median of ${loads}; fastest ${times[0].toFixed(0)}, slowest ${times[times.length - 1].toFixed(0)})`;
};
console.log(`page ${pagePath}`);
console.log(`size ${(bytes / 1024).toFixed(0)} KiB (${bytes} bytes), gzip -9 ${(gzipped / 1024).toFixed(0)} KiB`);
console.log(`first picture after ${summary(pictureTimes)}`);
console.log(`menu drawn after ${summary(menuTimes)}`);
