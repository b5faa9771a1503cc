// Sound brought into the page: a WAV file chosen with the page's button or dropped on it,
// and two seconds from the microphone (Chromium's fake capture device, fed from a WAV of
// known harmonics), each opens the drawing screen with a period of the sound; a file
// without one says so below the picture and changes nothing; the table of harmonics
// copies as --coefficients writes it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { canvasPicture, headlessBinary, headlessPicture, launchBrowser, settled, withProgram as withProgramIn } from './browser.mjs';

// 220 Hz with its 3rd harmonic at 1/3 and its 5th at 1/5, at phases that are not 0, as a
// 16-bit mono WAV file (the form Chromium's fake capture device reads).
function knownToneWave(seconds = 4, rate = 48000) {
  const harmonics = [[1, 0.45, 30], [3, 0.15, 100], [5, 0.09, -70]];
  const frames = Math.round(seconds * rate);
  const bytes = Buffer.alloc(44 + frames * 2);
  bytes.write('RIFF', 0);
  bytes.writeUInt32LE(36 + frames * 2, 4);
  bytes.write('WAVEfmt ', 8);
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20);
  bytes.writeUInt16LE(1, 22);
  bytes.writeUInt32LE(rate, 24);
  bytes.writeUInt32LE(rate * 2, 28);
  bytes.writeUInt16LE(2, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write('data', 36);
  bytes.writeUInt32LE(frames * 2, 40);
  for (let i = 0; i < frames; ++i) {
    let value = 0;
    for (const [order, amplitude, phase] of harmonics)
      value += amplitude * Math.sin(2 * Math.PI * order * 220 * i / rate + phase * Math.PI / 180);
    bytes.writeInt16LE(Math.round(32767 * value), 44 + 2 * i);
  }
  return bytes;
}

// The rows of a table of harmonics: [order, amplitude, phase].
function tableRows(text) {
  const lines = text.trim().split('\n');
  assert.equal(lines[0], 'order\tamplitude\tphase_deg');
  return lines.slice(1).map(line => line.split('\t').map(Number));
}

function expectKnownTone(table) {
  const rows = tableRows(table);
  assert.equal(rows.length, 18);
  assert.ok(Math.abs(rows[3][1] / rows[1][1] - 1 / 3) < 0.01 / 3, table);
  assert.ok(Math.abs(rows[5][1] / rows[1][1] - 1 / 5) < 0.01 / 5, table);
}

// How many pixels of the spectrum's bar of `order` have the bar's colour (that of the
// runner's picture just above the zero line).
function barLength(rgb, expected, order) {
  const x = 450 + 10 * order;
  const at = (picture, y) => picture.subarray((y * 640 + x) * 3, (y * 640 + x) * 3 + 3);
  const colour = at(expected, 118);
  let length = 0;
  for (let y = 17; y <= 120; ++y) length += at(rgb, y).equals(colour) ? 1 : 0;
  return length;
}

const folder = mkdtempSync(path.join(os.tmpdir(), 'fourierlab-sound-'));
const tonePath = path.join(folder, 'tone.wav');
writeFileSync(tonePath, knownToneWave());
const runnerTable = execFileSync(headlessBinary, ['--headless', '--wave-file', tonePath, '--coefficients', '-'], { encoding: 'utf8' });
const runnerPicture = headlessPicture('', 'de', ['--wave-file', tonePath]);

const tableOffered = page => page.waitForFunction(() => window.fourierlab.coefficients !== '', null, { timeout: 20000 });

const withProgram = (browser, body, options) => withProgramIn(browser, body, options, /no recording/);

after(() => rmSync(folder, { recursive: true, force: true }));

describe('sound in the page', () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser?.close(); });

  test('a chosen WAV file opens the drawing screen as --wave-file does, and its table copies', () => withProgram(browser, async ({ page, context }) => {
    await page.waitForTimeout(300);
    await page.keyboard.press('1');
    await settled(page);
    assert.equal(await page.isHidden('#table'), true);
    await page.setInputFiles('#sound-chooser', tonePath);
    await tableOffered(page);
    await settled(page);
    assert.ok((await canvasPicture(page)).equals(runnerPicture.rgb), 'the picture of --wave-file');
    assert.equal(await page.evaluate(() => window.fourierlab.coefficients), runnerTable);
    expectKnownTone(runnerTable);
    // The sound cannot go into the lesson link; the link starts on the drawing screen.
    assert.equal(await page.evaluate(() => window.fourierlab.lessonScript()), '8');
    // The button copies the table as a spreadsheet takes it.
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.click('#table');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '', null, { timeout: 5000 });
    assert.equal(await page.textContent('#copied'), 'Tabelle kopiert');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), runnerTable);
    // The menu takes the table away.
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('table').hidden, null, { timeout: 5000 });
  }));

  test('a dropped file that is no WAV says so below the picture and changes nothing', () => withProgram(browser, async ({ page }) => {
    await page.waitForTimeout(300);
    await page.keyboard.press('1');
    await settled(page);
    await page.keyboard.press('ArrowUp');
    await settled(page);
    assert.ok((await canvasPicture(page)).equals(headlessPicture('1 Up').rgb), 'the series screen before');
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array([0x49, 0x44, 0x33, 4, 0, 0, 0, 0])], 'lied.mp3'));
      document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => document.getElementById('caption').textContent !== '', null, { timeout: 10000 });
    assert.equal(await page.textContent('#caption'), 'lied.mp3: Das ist keine WAV-Datei.');
    await settled(page);
    assert.ok((await canvasPicture(page)).equals(headlessPicture('1 Up').rgb), 'the series screen as it was');
    assert.equal(await page.evaluate(() => window.fourierlab.coefficients), '');
  }));

  test('the record button without a microphone gives the catalogue\'s line', () => withProgram(browser, async ({ page }) => {
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'mediaDevices', { value: { getUserMedia: () => Promise.reject(new DOMException('no', 'NotFoundError')) } });
    });
    await page.waitForTimeout(300);
    await page.keyboard.press('1');
    await settled(page);
    await page.click('#record');
    await page.waitForFunction(() => document.getElementById('caption').textContent !== '', null, { timeout: 10000 });
    assert.equal(await page.textContent('#caption'), 'No microphone, or no permission to use it.');
    assert.ok((await canvasPicture(page)).equals(headlessPicture('1', 'en').rgb), 'the series screen as it was');
    assert.equal(await page.textContent('#record'), 'Record');
  }, { locale: 'en-GB' }));
});

describe('the microphone in the page', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
                                   `--use-file-for-fake-audio-capture=${tonePath}`]);
  });
  after(async () => { await browser?.close(); });

  test('Alt+M records two seconds of the known tone and shows its harmonics', () => withProgram(browser, async ({ page }) => {
    await page.waitForTimeout(300);
    await page.keyboard.press('1');
    await settled(page);
    await page.keyboard.press('Alt+m');
    await page.waitForFunction(() => document.getElementById('note').textContent !== '', null, { timeout: 5000 });
    assert.equal(await page.textContent('#note'), 'Aufnahme läuft …');
    await tableOffered(page);
    await settled(page);
    const table = await page.evaluate(() => window.fourierlab.coefficients);
    expectKnownTone(table);
    assert.equal(await page.textContent('#note'), '');
    // The spectrum's bars of orders 1, 3 and 5 as long as those of the file, within a pixel.
    const picture = await canvasPicture(page);
    for (const order of [1, 3, 5]) {
      const expected = barLength(runnerPicture.rgb, runnerPicture.rgb, order);
      assert.ok(expected > 5, `order ${order}`);
      assert.ok(Math.abs(barLength(picture, runnerPicture.rgb, order) - expected) <= 1, `order ${order}`);
    }
  }));
});
