// Where the start of the page goes on the browser's side: a trace of Chromium's renderer
// from the request of the page to its first picture, as the main thread's tasks in time
// order with their larger parts (parsing, scripts, style, layout, paint, inflating), and
// those parts summed per load. Times are milliseconds from the request, which is about
// where the page's own clock (`fourierlab.firstPictureMs`) starts. A measurement for
// docs/performance.md, not a test: it asserts nothing.
// Usage (after make web and npm ci here):
//   node start_trace.mjs [page] [slowdown] [loads]
// `slowdown` above 1 has Chromium run the page that many times slower (4 unless given).
import { pathToFileURL } from 'node:url';
import { launchBrowser, pagePath, slowDown } from './browser.mjs';

const address = pathToFileURL(process.argv[2] || pagePath).href;
const slowdown = Number(process.argv[3] || 4);
const loads = Number(process.argv[4] || 3);

// The parts worth naming; a part nests in its task and may nest in another part.
const parts = new Set(['ParseHTML', 'TextResourceDecoder::Decode', 'HTMLPreloadScanner::scan', 'EvaluateScript', 'v8.compile',
  'v8.run', 'RunMicrotasks', 'DecompressionStream Inflate', 'LocalWindowProxy::Initialize', 'UpdateLayoutTree', 'Layout',
  'Blink.ForcedStyleAndLayout.UpdateTime', 'PrePaint', 'Paint', 'Layerize', 'Commit', 'InlineNode::ShapeTextIncludingFirstLine',
  'Canvas2DResourceProvider::CreateSkSurface', 'EventDispatch']);

const browser = await launchBrowser();
const totals = new Map();
for (let load = 0; load < loads; ++load) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, locale: 'de-DE' });
  const page = await context.newPage();
  if (slowdown > 1) await slowDown(page, slowdown);
  const session = await context.newCDPSession(page);
  const events = [];
  session.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const complete = new Promise(resolve => session.once('Tracing.tracingComplete', resolve));
  await session.send('Tracing.start', {
    categories: 'devtools.timeline,disabled-by-default-devtools.timeline,v8,blink,loading',
    transferMode: 'ReportEvents',
  });
  await page.goto(address);
  await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 30000 });
  const firstPictureMs = await page.evaluate(() => window.fourierlab.firstPictureMs);
  await session.send('Tracing.end');
  await complete;
  await context.close();

  const mainThreads = new Set(events.filter(e => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map(e => `${e.pid}:${e.tid}`));
  const origin = events.find(e => e.name === 'ResourceWillSendRequest').ts;
  const lines = [];
  for (const e of events) {
    if (e.ph !== 'X' || !mainThreads.has(`${e.pid}:${e.tid}`) || e.ts < origin) continue;
    const at = (e.ts - origin) / 1000;
    const ms = (e.dur || 0) / 1000;
    if (at > firstPictureMs) continue;
    if (e.name === 'RunTask' && ms >= 1) lines.push([at, `task ${ms.toFixed(1)}`]);
    if (!parts.has(e.name)) continue;
    totals.set(e.name, (totals.get(e.name) || 0) + ms / loads);
    if (ms >= 1) lines.push([at, `  ${e.name} ${ms.toFixed(1)}${e.name === 'Blink.ForcedStyleAndLayout.UpdateTime' ? ' (asked for by a script)' : ''}`]);
  }
  console.log(`--- load ${load + 1}: first picture at ${firstPictureMs.toFixed(1)} ms`);
  for (const [at, text] of lines.sort((a, b) => a[0] - b[0])) console.log(at.toFixed(1).padStart(8), text);
}
console.log(`--- per load (${loads} loads), ms`);
for (const [name, ms] of [...totals].sort((a, b) => b[1] - a[1])) console.log(ms.toFixed(1).padStart(8), name);
await browser.close();
