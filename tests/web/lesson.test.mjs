// Lesson links: a key script in the page's address replays as the headless runner plays
// it, a bad one says so beside the canvas, and "link to this picture" gives a link that
// shows the same picture again, after keys as after taps, drags and wheel turns.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { canvasPicture, headlessBinary, headlessPicture as runnerPicture, launchBrowser, pagePath } from './browser.mjs';

const headlessPicture = script => runnerPicture(script).rgb;

let browser;
let scratch;
before(async () => {
  scratch = mkdtempSync(path.join(os.tmpdir(), 'fourierlab-lesson-'));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

async function openAt(hash) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, locale: 'de-DE' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(pathToFileURL(pagePath).href + hash);
  await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 20000 });
  return { context, page, errors };
}

// The script of a lesson link, and the same without the pauses the user left, which
// depend on how fast the test ran.
function linkScript(link) {
  return decodeURIComponent(link.slice(link.indexOf('#keys=') + 6).replace(/&.*$/, ''));
}
const withoutPauses = script => script.replace(/wait:[\d.]+ /g, '');
// How many presses and pointer actions a script holds, KEY*N as N.
const pressesOf = script => script.split(' ').reduce((sum, token) => sum + (/\*(\d+)$/.test(token) ? Number(/\*(\d+)$/.exec(token)[1]) : 1), 0);

// Waits until the page has pressed `count` keys since the menu and waits for the next.
async function replayed(page, count) {
  await page.waitForFunction(n => window.fourierlab.tokenCount >= n && window.fourierlab.waitingForKey,
    count, { timeout: 60000, polling: 50 });
}

// The picture the page showed when the address's script came to its end, as RGB triples.
async function scriptEndPicture(page) {
  await page.waitForFunction(() => window.fourierlab.scriptEndPicture !== null, null, { timeout: 60000, polling: 50 });
  return canvasPicture(page, { atScriptEnd: true });
}

// Short random scripts of menu keys, screen keys, waits, taps, drags and wheel turns at
// short key gaps, drawn from a seed: FOURIERLAB_REPLAY_SCRIPTS=N and
// FOURIERLAB_REPLAY_SEED=S draw more or others.
function randomScripts(count, seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = list => list[Math.floor(next() * list.length)];
  const steps = ['Up', 'Down', 'Left', 'Right', 'PgUp', 'Esc', '1', '3', '4', '7', 'a', 'b', 'Down*3', 'wait:0.3',
    'wait:0.7', 'click:100,58', 'click:70,202', 'click:520,200', 'drag:520,100,520,150', 'wheel:600,100,-2'];
  const scripts = [];
  for (let n = 0; n < count; ++n) {
    const tokens = [pick(['1', '2', '3', '4', '5', '6', '7', 'g'])];
    for (let i = 1 + Math.floor(next() * 6); i > 0; --i) tokens.push(pick(steps));
    scripts.push({ script: tokens.join(' '), gap: pick([0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.75]) });
  }
  return scripts;
}

// A lesson link replays its script on the runner's clock, which moves only while the
// program waits: every key meets the program where it meets it in the runner, however
// long the page takes to draw, and the picture at the script's end (one key gap after its
// last step) is the runner's. Then the page goes on in real time, as the window does.
describe('lesson scripts keep the runner\'s timing', { concurrency: 4 }, () => {
  test('1 wait:1 Esc 1 at gap 0.5 ends on the runner\'s menu, then the menu takes the 1', async () => {
    const script = '1 wait:1 Esc 1';
    const { context, page, errors } = await openAt(`#keys=${encodeURIComponent(script)}&gap=0.5`);
    try {
      assert.ok((await scriptEndPicture(page)).equals(runnerPicture(script, 'de', ['--key-gap', '0.5']).rgb),
        'the runner\'s picture at the end of the script');
      const square = headlessPicture('1');
      await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000, polling: 20 });
      for (let i = 0; i < 50 && !(await canvasPicture(page)).equals(square); ++i) await page.waitForTimeout(100);
      assert.ok((await canvasPicture(page)).equals(square), 'the square wave once the menu has taken the 1');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  const count = Number(process.env.FOURIERLAB_REPLAY_SCRIPTS || 12);
  const seed = Number(process.env.FOURIERLAB_REPLAY_SEED || 25);
  randomScripts(count, seed).forEach(({ script, gap }, index) => {
    test(`random script ${index + 1} of seed ${seed}: ${script} at gap ${gap}`, async () => {
      const expected = runnerPicture(script, 'de', ['--key-gap', String(gap)]).rgb;
      const { context, page, errors } = await openAt(`#keys=${encodeURIComponent(script)}&gap=${gap}`);
      try {
        const shown = await scriptEndPicture(page);
        let differing = 0;
        for (let i = 0; i < shown.length; i += 3)
          if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) ++differing;
        assert.equal(differing, 0, `${differing} pixels differ from the runner's picture of --key-gap ${gap} --keys '${script}'`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  });
});

describe('lesson links', () => {
  // Each script with the number of its presses since the menu was last shown.
  for (const [script, sinceMenu] of [['1 Right Down*3', 5], ['7 a Down*2', 4], ['2 Return 4 Alt+I', 2]]) {
    test(`#keys= replays ${script} as the runner does`, async () => {
      const expected = headlessPicture(script);
      const { context, page, errors } = await openAt('#keys=' + encodeURIComponent(script));
      try {
        await replayed(page, sinceMenu);
        await page.waitForTimeout(300);
        assert.ok((await canvasPicture(page)).equals(expected), 'the page shows the runner\'s picture');
        assert.equal(await page.textContent('#script-error'), '');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  // The link's address is built when the program goes idle, not at every key: a long
  // script at a gap of 0 builds it a few times in all, where it was built at every key.
  test('a script of 20001 presses at gap 0 builds its link a few times, not at every press', async () => {
    const { context, page, errors } = await openAt('#keys=' + encodeURIComponent('1 Down*20000') + '&gap=0');
    try {
      await replayed(page, 20001);
      const { tokenCount, linksBuilt } = await page.evaluate(() => ({ tokenCount: window.fourierlab.tokenCount, linksBuilt: window.fourierlab.linksBuilt }));
      assert.equal(tokenCount, 20001);
      assert.ok(linksBuilt <= 20, `the link was built ${linksBuilt} times`);
      assert.match(await page.getAttribute('#lesson-link', 'href'), /#keys=1%20Down\*20000&gap=0$/);
      assert.match(await page.getAttribute('#language a[hreflang="en"]', 'href'), /\?lang=en#keys=1%20Down\*20000&gap=0$/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a bad script is named beside the canvas and the page starts at the menu', async () => {
    const menu = [headlessPicture('wait:1'), headlessPicture('wait:1.2')];
    const { context, page, errors } = await openAt('#keys=1%20Dwn');
    try {
      assert.match(await page.textContent('#script-error'), /Dwn/);
      await page.waitForTimeout(1500);
      const shown = await canvasPicture(page);
      assert.ok(shown.equals(menu[0]) || shown.equals(menu[1]), 'the menu, in one phase of its prompt');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('"link to this picture" holds the keys since the menu and shows the picture again', async () => {
    const first = await openAt('');
    let link;
    let shown;
    try {
      await first.page.waitForTimeout(500);
      for (const key of ['2', 'Enter', '1', 'ArrowDown', 'ArrowDown', 'ArrowRight']) {
        await first.page.keyboard.press(key);
        await first.page.waitForFunction(() => window.fourierlab.waitingForKey || window.fourierlab.sleptSinceKeyMs > 1000,
          null, { timeout: 20000, polling: 20 });
      }
      await first.page.keyboard.press('Alt+i');
      await first.page.waitForTimeout(300);
      link = await first.page.getAttribute('#lesson-link', 'href');
      assert.equal(withoutPauses(linkScript(link)).replace(/Down Down/, 'Down*2'), '1 Down*2 Right Alt+I');
      shown = await canvasPicture(first.page);
      assert.deepEqual(first.errors, []);
    } finally {
      await first.context.close();
    }
    const again = await openAt(link.slice(link.indexOf('#')));
    try {
      await replayed(again.page, pressesOf(linkScript(link)));
      await again.page.waitForTimeout(300);
      assert.ok((await canvasPicture(again.page)).equals(shown), 'the link shows the same picture');
      assert.deepEqual(again.errors, []);
    } finally {
      await again.context.close();
    }
  });

  test('"link to this picture" holds the taps, drags and wheel turns and shows the picture again', async () => {
    const first = await openAt('');
    let link;
    let shown;
    try {
      const { page } = first;
      // The middle of canvas pixel (x, y) on the page.
      const rect = await page.evaluate(() => {
        const shownElement = ['screen', 'view'].map(id => document.getElementById(id))
          .find(element => getComputedStyle(element).display !== 'none');
        const r = shownElement.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      const at = (x, y) => ({ x: rect.left + (x + 0.5) * rect.width / 640, y: rect.top + (y + 0.5) * rect.height / 480 });
      const settle = () => page.waitForFunction(
        () => window.fourierlab.waitingForKey || window.fourierlab.sleptSinceKeyMs > 1000,
        null, { timeout: 20000, polling: 20 });
      const stroke = async (points, steps) => {
        let p = at(...points[0]);
        await page.mouse.move(p.x, p.y);
        await page.mouse.down();
        for (const point of points.slice(1)) {
          p = at(...point);
          await page.mouse.move(p.x, p.y, { steps });
        }
        await page.mouse.up();
        await settle();
      };
      await page.waitForTimeout(500);
      // A tap on the menu's first line, two taps on a bar of the spectrum (no repeat count
      // for them), a drag of many moves that wanders sideways off the canvas on the right,
      // a drag back to its press, the wheel.
      await stroke([[100, 58]], 1);
      await stroke([[520, 200]], 1);
      await stroke([[520, 200]], 1);
      await stroke([[520, 100], [525, 95], [660, 90], [600, 80]], 5);
      await stroke([[470, 100], [470, 90], [471, 101]], 4);
      const over = at(600, 100);
      await page.mouse.move(over.x, over.y);
      await page.mouse.wheel(0, 300);
      await settle();
      await page.waitForTimeout(300);
      link = await page.getAttribute('#lesson-link', 'href');
      const script = linkScript(link);
      assert.match(withoutPauses(script), /^click:100,58 click:520,200 click:520,200 drag:520,100,600,80 drag:470,100,\d+,101 wheel:600,100,-3$/);
      shown = await canvasPicture(page);
      assert.ok(shown.equals(headlessPicture(script)), 'the runner shows the same picture for the link\'s script');
      assert.deepEqual(first.errors, []);
    } finally {
      await first.context.close();
    }
    const again = await openAt(link.slice(link.indexOf('#')));
    try {
      await replayed(again.page, pressesOf(linkScript(link)));
      await again.page.waitForTimeout(300);
      assert.ok((await canvasPicture(again.page)).equals(shown), 'the link shows the same picture');
      assert.equal(await again.page.textContent('#script-error'), '');
      assert.deepEqual(again.errors, []);
    } finally {
      await again.context.close();
    }
  });

  test('#puzzle= and &seed= open the wave puzzle on the runner\'s targets, and the link keeps the seed', async () => {
    const keys = 'Up Up Right click:480,100 drag:480,110,480,60 Return';
    const expected = runnerPicture(`9 3 ${keys}`, 'de', ['--seed', '42']).rgb;
    const { context, page, errors } = await openAt(`#puzzle=3&seed=42&keys=${encodeURIComponent(keys)}`);
    let link;
    try {
      await replayed(page, 8);
      await page.waitForTimeout(300);
      assert.ok((await canvasPicture(page)).equals(expected), 'the page shows the runner\'s puzzle');
      assert.equal(await page.textContent('#script-error'), '');
      link = await page.getAttribute('#lesson-link', 'href');
      assert.match(link, /#keys=9%203%20Up\*2%20Right%20click%3A480%2C100%20drag%3A480%2C110%2C480%2C60%20Return&seed=42$/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
    const again = await openAt(link.slice(link.indexOf('#')));
    try {
      await replayed(again.page, 8);
      await again.page.waitForTimeout(300);
      assert.ok((await canvasPicture(again.page)).equals(expected), 'the link shows the same puzzle');
      assert.deepEqual(again.errors, []);
    } finally {
      await again.context.close();
    }
    const bad = await openAt('#puzzle=7&seed=x');
    try {
      assert.match(await bad.page.textContent('#script-error'), /puzzle|seed/);
    } finally {
      await bad.context.close();
    }
  });

  test('a tap on a waveform name of the menu and a drag replay to the picture the teacher saw', async () => {
    const first = await openAt('');
    let link;
    let shown;
    try {
      const { page } = first;
      const rect = await page.evaluate(() => {
        const shownElement = ['screen', 'view'].map(id => document.getElementById(id))
          .find(element => getComputedStyle(element).display !== 'none');
        const r = shownElement.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      const at = (x, y) => ({ x: rect.left + (x + 0.5) * rect.width / 640, y: rect.top + (y + 0.5) * rect.height / 480 });
      await page.waitForTimeout(500);
      // "Rechteck" stands for 7 and a; the teacher drags once the screen stands.
      const rechteck = at(70, 202);
      await page.mouse.click(rechteck.x, rechteck.y);
      const decomposition = headlessPicture('7 a');
      await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000, polling: 20 });
      for (let i = 0; i < 100 && !(await canvasPicture(page)).equals(decomposition); ++i) await page.waitForTimeout(100);
      const from = at(460, 20);
      const to = at(460, 70);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 5 });
      await page.mouse.up();
      await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000, polling: 20 });
      await page.waitForTimeout(300);
      link = await page.getAttribute('#lesson-link', 'href');
      assert.match(linkScript(link), /^click:70,202 wait:[\d.]+ drag:460,20,460,70$/);
      shown = await canvasPicture(page);
      assert.ok(shown.equals(headlessPicture('7 a drag:460,20,460,70')), 'the decomposition with the lowered fundamental');
    } finally {
      await first.context.close();
    }
    const again = await openAt(link.slice(link.indexOf('#')));
    try {
      await replayed(again.page, pressesOf(linkScript(link)));
      await again.page.waitForTimeout(300);
      assert.ok((await canvasPicture(again.page)).equals(shown), 'the link shows the same picture');
    } finally {
      await again.context.close();
    }
  });

  test('the German page speaks German, says when the link is copied, and DE | EN keeps the lesson', async () => {
    const bad = await openAt('#keys=1%20Dwn');
    try {
      const error = await bad.page.textContent('#script-error');
      assert.match(error, /^Der Link enthält einen Schritt, den das Programm nicht kennt: 'Dwn'/);
    } finally {
      await bad.context.close();
    }
    const gap = await openAt('#keys=1&gap=x');
    try {
      assert.match(await gap.page.textContent('#script-error'), /^Der Abstand \(gap\) des Links muss eine Zahl/);
    } finally {
      await gap.context.close();
    }
    const { context, page, errors } = await openAt('');
    try {
      assert.equal(await page.textContent('#lesson-link'), 'Link zu diesem Bild');
      await page.waitForTimeout(500);
      for (const key of ['1', 'ArrowDown']) {
        await page.keyboard.press(key);
        await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000, polling: 20 });
      }
      await page.click('#lesson-link');
      await page.waitForFunction(() => document.getElementById('copied').textContent !== '', null, { timeout: 5000 });
      assert.match(await page.textContent('#copied'), /^Link (nicht )?kopiert/);
      // The other language reloads the page at the same screen.
      await Promise.all([page.waitForEvent('load'), page.click('#language a[hreflang="en"]')]);
      await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 20000 });
      assert.equal(new URL(page.url()).searchParams.get('lang'), 'en');
      await replayed(page, 2);
      await page.waitForTimeout(300);
      assert.ok((await canvasPicture(page)).equals(runnerPicture('1 Down', 'en').rgb), 'the English square wave, one step down');
      assert.equal(await page.textContent('#lesson-link'), 'link to this picture');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('Alt+L loops the curve that the runner writes, and follows a Down press', async () => {
    const wavPath = path.join(scratch, 'along.wav');
    execFileSync(headlessBinary, ['--headless', '--keys', '1 Alt+L wait:3', '--wav', wavPath]);
    const wav = readFileSync(wavPath);
    const context = await browser.newContext({ locale: 'de-DE' });
    await context.addInitScript(() => {
      window.loops = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        if (this.loop) window.loops.push({ rate: this.buffer.sampleRate, samples: Array.from(this.buffer.getChannelData(0)) });
        return start.apply(this, args);
      };
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    try {
      await page.goto(pathToFileURL(pagePath).href);
      await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 20000 });
      await page.waitForTimeout(500);
      await page.keyboard.press('1');
      await page.waitForFunction(() => window.fourierlab.waitingForKey, null, { timeout: 20000 });
      await page.keyboard.press('Alt+l');
      await page.waitForFunction(() => window.loops.length === 1, null, { timeout: 5000 });
      const [{ rate, samples }] = await page.evaluate(() => window.loops);
      assert.equal(rate, 44100);
      assert.equal(samples.length, 44100);
      // The runner's loop starts with Alt+L at 2 s; after its crossfade each sample is the
      // period's at the same position, counted from the first sample of the sound.
      let worst = 0;
      for (let s = 2 * 44100 + 441; s < 3 * 44100; ++s)
        worst = Math.max(worst, Math.abs(wav.readInt16LE(44 + 2 * s) - Math.trunc(32767 * samples[s % 44100])));
      assert.ok(worst <= 1, `the loop differs from the runner's by up to ${worst} steps`);
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction(() => window.loops.length === 2, null, { timeout: 5000 });
      await page.keyboard.press('Alt+l');
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => window.loops.length), 2, 'Alt+L again plays nothing new');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
