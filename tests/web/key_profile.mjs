// Where a key's time goes on the page: Chromium's sampling profiler over Up and Down keys on
// the screen of the sawtooth with the slow rising edge, as milliseconds per key, each
// function's own time and its time with what it calls. A measurement for
// docs/performance.md, not a test. The WebAssembly's functions have their names in a build
// with them:
//   emcmake cmake -S . -B build-web-prof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build-web-prof
//   node key_profile.mjs ../../build-web-prof/fourierlab.html [keys] [slowdown]
import { pathToFileURL } from 'node:url';
import { launchBrowser, openProgram, pagePath } from './browser.mjs';

const address = pathToFileURL(process.argv[2] || pagePath).href;
const keyPresses = Number(process.argv[3] || 200);
const slowdown = Number(process.argv[4] || 1);
const browser = await launchBrowser();
const { context, page } = await openProgram(browser, { address, cpuSlowdown: slowdown });
await page.keyboard.press('2');
await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
const session = await context.newCDPSession(page);
await session.send('Profiler.enable');
await session.send('Profiler.setSamplingInterval', { interval: 50 });
await session.send('Profiler.start');
for (let i = 0; i < keyPresses; ++i) {
  await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
  // The key, its pass and the words that follow once the keys pause.
  await page.waitForFunction(() => window.fourierlab.waitingForKey && window.fourierlab.lastWaitMs > window.fourierlab.lastKeyMs,
    null, { timeout: 20000 });
}
const { profile } = await session.send('Profiler.stop');
await browser.close();

const nodes = new Map(profile.nodes.map(node => [node.id, node]));
const parents = new Map();
for (const node of profile.nodes) for (const child of node.children || []) parents.set(child, node.id);
const nameOf = node => node.callFrame.functionName || `(anonymous ${node.callFrame.lineNumber})`;
const own = new Map();
const within = new Map();
let busy = 0;
for (let i = 0; i < profile.samples.length; ++i) {
  const micros = profile.timeDeltas[i + 1] || 0;
  const node = nodes.get(profile.samples[i]);
  const name = nameOf(node);
  own.set(name, (own.get(name) || 0) + micros);
  if (name === '(idle)' || name === '(program)') continue;
  busy += micros;
  const counted = new Set();
  for (let id = node.id; id !== undefined; id = parents.get(id)) {
    const caller = nameOf(nodes.get(id));
    if (counted.has(caller)) continue;
    counted.add(caller);
    within.set(caller, (within.get(caller) || 0) + micros);
  }
}
const perKey = micros => (micros / 1000 / keyPresses).toFixed(3);
console.log(`busy in the page's JavaScript and WebAssembly: ${perKey(busy)} ms per key (${keyPresses} keys)`);
const largest = (map, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count);
console.log('--- own time, ms per key');
for (const [name, micros] of largest(own, 30)) console.log(perKey(micros).padStart(8), name);
console.log('--- with what it calls, ms per key');
for (const [name, micros] of largest(within, 50)) console.log(perKey(micros).padStart(8), name);
