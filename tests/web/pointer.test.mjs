// The page with a mouse and with a finger: a click, a tap, a drag or the wheel on the
// canvas gives the picture of the keys it stands for, at the page's scale.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPicture, headlessPicture as runnerPicture, launchBrowser, openProgram } from './browser.mjs';

const headlessPicture = script => runnerPicture(script).rgb;

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

function differing(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) count += a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] ? 1 : 0;
  return count;
}

// The page point in the middle of canvas pixel (x, y), whatever the page's scale.
async function pagePoint(page, x, y) {
  const rect = await page.evaluate(() => {
    const shown = ['screen', 'view'].map(id => document.getElementById(id))
      .find(element => getComputedStyle(element).display !== 'none');
    const r = shown.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: rect.left + (x + 0.5) * rect.width / 640, y: rect.top + (y + 0.5) * rect.height / 480 };
}

// Once the program has taken what the pointer gave: it waits for a key again, or, on a
// screen that blinks while it waits, it has slept long enough to have read it.
async function settle(page) {
  await page.waitForFunction(
    () => window.fourierlab.waitingForKey || window.fourierlab.sleptSinceKeyMs > 1000,
    null, { timeout: 20000, polling: 20 });
}

async function click(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.mouse.click(at.x, at.y);
  await settle(page);
}

async function drag(page, x1, y1, x2, y2) {
  const from = await pagePoint(page, x1, y1);
  const to = await pagePoint(page, x2, y2);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  await settle(page);
}

describe('the pointer on the page', () => {
  test('a click on the menu, on a bar and a drag give the picture of their keys', async () => {
    const { context, page, errors } = await openProgram(browser);
    try {
      await page.waitForTimeout(500);
      await click(page, 100, 58);
      await click(page, 520, 200);
      await drag(page, 520, 100, 520, 103);
      assert.equal(differing(await canvasPicture(page), headlessPicture('1 Right*3 Up*5')), 0);
      // The wheel over the spectrum presses Down three times, then the edit bar's RETURN.
      const over = await pagePoint(page, 600, 100);
      await page.mouse.move(over.x, over.y);
      await page.mouse.wheel(0, 300);
      await settle(page);
      assert.equal(differing(await canvasPicture(page), headlessPicture('1 Right*3 Up*5 Down*3')), 0);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('taps of a finger do the same, and the page does not scroll or zoom', async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 700 }, hasTouch: true, isMobile: true, locale: 'de-DE' });
    const { page, errors } = await openProgram(browser, { context });
    try {
      await page.waitForTimeout(500);
      for (const [x, y] of [[100, 34], [480, 150]]) {
        const at = await pagePoint(page, x, y);
        await page.touchscreen.tap(at.x, at.y);
        await settle(page);
      }
      assert.equal(differing(await canvasPicture(page), headlessPicture('g Right*2')), 0);
      const touchAction = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).touchAction);
      assert.equal(touchAction, 'none');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('while a number is asked for, a tap brings up the keyboard for numbers', async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 700 }, hasTouch: true, isMobile: true, locale: 'de-DE' });
    const { page, errors } = await openProgram(browser, { context });
    try {
      await page.waitForTimeout(500);
      const menuLine = await pagePoint(page, 100, 142);
      await page.touchscreen.tap(menuLine.x, menuLine.y);
      await page.waitForFunction(() => window.fourierlab.typingExpected, null, { timeout: 20000 });
      const plot = await pagePoint(page, 200, 300);
      await page.touchscreen.tap(plot.x, plot.y);
      const field = await page.evaluate(() => ({
        focused: document.activeElement?.id, mode: document.activeElement?.inputMode,
      }));
      assert.deepEqual(field, { focused: 'typing', mode: 'decimal' });
      // The device's keyboard sends text, not key presses; its RETURN is a key.
      await page.keyboard.insertText('3');
      await settle(page);
      await page.keyboard.press('Enter');
      await settle(page);
      assert.equal(differing(await canvasPicture(page), headlessPicture('5 text:3 Return')), 0);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('the fit mode', () => {
  test('fills the window with the picture by default, and the pointer still finds its targets', async () => {
    const { context, page, errors } = await openProgram(browser);
    try {
      await page.waitForTimeout(500);
      const size = await page.evaluate(() => {
        const r = document.getElementById('view').getBoundingClientRect();
        return { width: r.width, height: r.height, screen: getComputedStyle(document.getElementById('screen')).display };
      });
      // 1400 x 1000 less the bars above and below (30 and 22): the height limits.
      assert.ok(Math.abs(size.height - 948) < 1, `height ${size.height}`);
      assert.ok(Math.abs(size.width - 948 * 640 / 480) < 1, `width ${size.width}`);
      assert.equal(size.screen, 'none');
      await click(page, 100, 58);
      await click(page, 520, 200);
      assert.equal(differing(await canvasPicture(page), headlessPicture('1 Right*3')), 0);
      // The view shows the picture: the middle of each canvas pixel has its colour.
      const expected = headlessPicture('1 Right*3');
      const shot = await page.evaluate(() => {
        const view = document.getElementById('view');
        const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
        const whole = view.width / 640;
        const wrong = [];
        return { whole, data: Array.from({ length: 640 * 480 }, (_, p) => {
          const x = (p % 640) * whole + Math.floor(whole / 2);
          const y = Math.floor(p / 640) * whole + Math.floor(whole / 2);
          const at = (y * view.width + x) * 4;
          return (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
        }) };
      });
      let wrong = 0;
      for (let p = 0; p < 640 * 480; ++p)
        wrong += shot.data[p] !== ((expected[p * 3] << 16) | (expected[p * 3 + 1] << 8) | expected[p * 3 + 2]) ? 1 : 0;
      assert.equal(shot.whole, 2);
      assert.equal(wrong, 0);
      // The button chooses whole-number scales, the choice holds over a reload, and a
      // second click fits again.
      await page.click('#fit');
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('view')).display), 'none');
      await page.reload();
      await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('view')).display), 'none');
      await page.click('#fit');
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('view')).display), 'block');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
