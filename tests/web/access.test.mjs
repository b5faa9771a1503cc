// The page for a pupil who cannot see it: the screens in words in a live region, every
// control reached from the keyboard, and an automatic audit at WCAG 2.1 A and AA.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import AxeBuilder from '@axe-core/playwright';
import { headlessBinary, launchBrowser, settled, withProgram as withProgramIn } from './browser.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const withProgram = (body, options) => withProgramIn(browser, body, options);
// The menu blinks its prompt and so never waits for a key alone: it stands once it is said.
const menuShown = page => page.waitForFunction(() => window.fourierlab.descriptions.length > 0, null, { timeout: 20000 });
const spoken = page => page.evaluate(() => window.fourierlab.descriptions.slice());
const region = page => page.evaluate(() => document.getElementById('describe').textContent);

// What the headless runner's --describe says for the same keys.
function runnerDescriptions(keys, language) {
  const out = execFileSync(headlessBinary, ['--headless', '--lang', language, '--describe', '--keys', keys],
                           { encoding: 'utf8' });
  return out.split('\n').filter(Boolean);
}

async function audit(page, where) {
  const result = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
  const found = result.violations.map(v => `${v.id}: ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
  assert.deepEqual(found, [], `${where}: ${found.join('; ')}`);
}

describe('access', () => {
  test('passes the audit on the menu, a series screen, a page and the synthesis dialogue', () => withProgram(async ({ page }) => {
    await menuShown(page);
    await audit(page, 'menu');
    for (const [keys, where] of [[['1'], 'square wave'], [['F1'], 'information page'], [['x', '5'], 'synthesis dialogue']]) {
      for (const key of keys) {
        await page.keyboard.press(key);
        await page.waitForTimeout(600);
      }
      await page.waitForTimeout(400);
      await audit(page, where);
    }
  }));

  test('the live region says each screen and then only what changed, as --describe does', () => withProgram(async ({ page }) => {
    await menuShown(page);
    await page.keyboard.press('1');
    await page.waitForFunction(() => window.fourierlab.descriptions.length >= 2, null, { timeout: 20000 });
    await settled(page);
    for (const key of ['ArrowRight', 'ArrowDown']) {
      const before = (await spoken(page)).length;
      await page.keyboard.press(key);
      await page.waitForFunction(n => window.fourierlab.descriptions.length > n, before, { timeout: 20000 });
      await settled(page);
    }
    const words = await spoken(page);
    assert.deepEqual(words, runnerDescriptions('1 wait:1 Right Down', 'en'));
    assert.equal(await region(page), words.at(-1));
    assert.match(words.at(-1), /^amplitude 32\.8\. /);
    // Alt+D says the whole screen once more.
    await page.keyboard.press('Alt+d');
    await page.waitForFunction(n => window.fourierlab.descriptions.length > n, words.length, { timeout: 20000 });
    const again = (await spoken(page)).at(-1);
    assert.match(again, /^Symmetric square wave, duty cycle 50 %\. .*amplitude 32\.8/);
  }, { locale: 'en-GB' }));

  test('focus starts on the picture and Tab reaches every control, each with a name', () => withProgram(async ({ page }) => {
    await menuShown(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
    const controls = await page.evaluate(() =>
      [...document.querySelectorAll('button, a[href]')].filter(e => e.offsetParent !== null).length);
    const reached = new Set();
    // Round the page twice: the browser's own stops at the end of the page take a step or two.
    for (let i = 0; i < 2 * controls + 4 && reached.size < controls; ++i) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => {
        const e = document.activeElement;
        return { tag: e.tagName, name: (e.getAttribute('aria-label') || e.textContent || '').trim(), id: e.id,
                 key: e.dataset.pageKey || e.getAttribute('href') || '' };
      });
      assert.notEqual(focused.name, '', `a control without a name: ${JSON.stringify(focused)}`);
      if (focused.tag !== 'DIV') reached.add(focused.tag + focused.key + focused.id);
    }
    assert.equal(reached.size, controls);
    // RETURN on a focused button presses it and does not reach the program.
    await page.focus('[data-page-key="d"]');
    const before = (await spoken(page)).length;
    await page.keyboard.press('Enter');
    await page.waitForFunction(n => window.fourierlab.descriptions.length > n, before, { timeout: 20000 });
    assert.match((await spoken(page)).at(-1), /^Hauptmenü/);
  }));

  test('a browser that asks for less motion gets a steady prompt', async () => {
    const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, locale: 'de-DE', reducedMotion: 'reduce' });
    await withProgram(async ({ page }) => {
      await menuShown(page);
      const cell = () => page.evaluate(() => {
        const c = document.getElementById('screen').getContext('2d');
        return Array.from(c.getImageData(552, 144, 8, 16).data).join(',');
      });
      await page.waitForFunction(() => {
        const c = document.getElementById('screen').getContext('2d');
        return Array.from(c.getImageData(552, 144, 8, 16).data).some(v => v !== 255);
      }, null, { timeout: 20000 });
      const first = await cell();
      for (let i = 0; i < 4; ++i) {
        await page.waitForTimeout(110);
        assert.equal(await cell(), first);
      }
    }, { context });
  });
});
