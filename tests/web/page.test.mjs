// The page's own behaviour: its keys, downloads, sound, size, idle cost and end.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { canvasPicture, headlessBinary, headlessPicture, launchBrowser, openProgram, settled, withProgram as withProgramIn, pagePath } from './browser.mjs';
import { decodePng } from './png.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const withProgram = (body, options) => withProgramIn(browser, body, options);

describe('the page', () => {
  test('follows the browser\'s language, and its switch loads the page in the other one', () => withProgram(async ({ page }) => {
    const state = () => page.evaluate(() => ({
      language: window.fourierlab.language,
      lang: document.documentElement.lang,
      current: document.querySelector('#language a[aria-current]').textContent,
      title: document.title,
    }));
    assert.deepEqual(await state(), { language: 'en', lang: 'en', current: 'EN', title: 'fourierlab – Fourier Synthesis' });
    // The switch names every language of the program, each by its own name.
    const switchLanguages = await page.evaluate(() =>
      [...document.querySelectorAll('#language a')].map(link => [link.hreflang, link.title]));
    for (const expected of [['de', 'Deutsch'], ['en', 'English'], ['fr', 'Français'], ['es', 'Español']]) {
      assert.ok(switchLanguages.some(([code, name]) => code === expected[0] && name === expected[1]), expected[0]);
    }
    await Promise.all([page.waitForEvent('load'), page.click('#language a[hreflang="de"]')]);
    await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 20000 });
    assert.equal(new URL(page.url()).search, '?lang=de');
    assert.deepEqual(await state(), { language: 'de', lang: 'de', current: 'DE', title: 'fourierlab – Fourier-Synthese' });
    // In English the exit question takes y, and the page says in English that it has ended.
    await Promise.all([page.waitForEvent('load'), page.click('#language a[hreflang="en"]')]);
    await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstWaitMs !== null, null, { timeout: 20000 });
    await page.waitForTimeout(500);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(500);
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.fourierlab.hasEnded, null, { timeout: 10000 });
    assert.match(await page.textContent('#note'), /has ended/);
  }, { locale: 'en-GB' }));

  test('speaks French in a Canadian French browser', () => withProgram(async ({ page }) => {
    const state = await page.evaluate(() => ({ language: window.fourierlab.language, title: document.title,
                                                fit: document.getElementById('fit').textContent }));
    assert.deepEqual({ ...state, fit: undefined }, { language: 'fr', title: 'fourierlab – Synthèse de Fourier', fit: undefined });
    assert.ok(['Ajuster', 'Pixels entiers'].includes(state.fit), state.fit);
  }, { locale: 'fr-CA' }));

  // Every text of the page around the picture in the page's language, none left in
  // English or German: the buttons, the link, the names a screen reader says, and what
  // the page says of a bad lesson link.
  const pageWords = {
    fr: { buttons: ['Enregistrer l\'image', 'Écouter', 'Son continu', 'Courbe idéale', 'Plein écran', 'Lire à voix haute',
                    'Balayer la courbe'],
          fit: ['Pixels entiers', 'L\'image en pixels entiers, sans lissage'], link: 'lien vers cette image',
          typing: 'Saisir un nombre', stage: /^fourierlab, l'image du programme : touches/,
          error: /^Le lien contient une étape que le programme ne connaît pas : 'Dwn'\. Le programme commence au menu\.$/ },
    es: { buttons: ['Guardar imagen', 'Escuchar', 'Sonido continuo', 'Curva ideal', 'Pantalla completa', 'Leer en voz alta',
                    'Recorrer la curva'],
          fit: ['Píxeles enteros', 'La imagen en píxeles enteros, sin suavizado'], link: 'enlace a esta imagen',
          typing: 'Introducir un número', stage: /^fourierlab, la imagen del programa: teclas/,
          error: /^El enlace contiene un paso que el programa no conoce: 'Dwn'\. El programa empieza en el menú\.$/ },
  };
  for (const [language, words] of Object.entries(pageWords)) {
    test(`shows its buttons, link and messages in ${language}`, () => withProgram(async ({ page }) => {
      const shown = await page.evaluate(() => ({
        buttons: [...document.querySelectorAll('[data-page-key]')].map(button => button.textContent),
        fit: [document.getElementById('fit').textContent, document.getElementById('fit').title],
        link: document.getElementById('lesson-link').textContent,
        typing: document.getElementById('typing').getAttribute('aria-label'),
        stage: document.getElementById('stage').getAttribute('aria-label'),
        error: document.getElementById('script-error').textContent,
      }));
      assert.deepEqual(shown.buttons, words.buttons);
      assert.deepEqual(shown.fit, words.fit);
      assert.equal(shown.link, words.link);
      assert.equal(shown.typing, words.typing);
      assert.match(shown.stage, words.stage);
      assert.match(shown.error, words.error);
    }, { query: `?lang=${language}#keys=1%20Dwn` }));
  }

  // A wrong lesson link in the page's words: its own sentence with the step or value at
  // fault (a French message's own apostrophe, "d'attente", does not stand for the step),
  // and in English the program's message as it always read.
  const linkErrors = [
    ['en', '#keys=1&gap=x', 'gap needs a number of seconds from 0 to 3600, not \'x\''],
    ['en', '#puzzle=7', 'puzzle needs a level from 1 to 5, not \'7\''],
    ['en', '#keys=1%20wait:x', 'key script: bad wait time in token \'wait:x\' (0 to 86400 seconds)'],
    ['fr', '#keys=1%20wait:x', 'Le lien contient une étape que le programme ne connaît pas : \'wait:x\'. Le programme commence au menu.'],
    ['es', '#keys=1&seed=x', 'La semilla (seed) del enlace debe ser un número entero de 0 a 4294967295, no \'x\'.'],
  ];
  for (const [language, link, error] of linkErrors) {
    test(`says what is wrong with the link ${link} in ${language}`, () => withProgram(async ({ page }) => {
      assert.equal(await page.textContent('#script-error'), error);
    }, { query: `?lang=${language}${link}` }));
  }

  test('keeps the keys the program needs from the browser', () => withProgram(async ({ page }) => {
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener('keydown', event => window.prevented.push([event.key, event.defaultPrevented]));
    });
    const keys = ['F5', 'Tab', 'Backspace', 'F12', 'ArrowUp', 'ArrowLeft', 'F2', 'F1', 'F11'];
    for (const key of keys) await page.keyboard.press(key);
    const prevented = await page.evaluate(() => window.prevented);
    // Tab is the page's, for the way from control to control; F11 the browser's full screen.
    assert.deepEqual(prevented, keys.map(key => [key, key !== 'F11' && key !== 'Tab']));
  }));

  test('Alt+G downloads the picture as GRAB_01.png, GRAB_02.png, unseen by the program', () => withProgram(async ({ page }) => {
    await page.keyboard.press('1');
    await settled(page);
    const shown = await canvasPicture(page);
    for (const expected of ['GRAB_01.png', 'GRAB_02.png']) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Alt+g')]);
      assert.equal(download.suggestedFilename(), expected);
      const chunks = [];
      for await (const chunk of await download.createReadStream()) chunks.push(chunk);
      const picture = decodePng(Buffer.concat(chunks));
      assert.equal(picture.width, 640);
      assert.equal(picture.height, 480);
      assert.ok(picture.rgb.equals(shown), 'the file holds the picture on the screen');
    }
    // Neither Alt nor G reached the program: G would have left the screen for the menu,
    // Alt would have drawn the screen's live panel.
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.fourierlab.waitingForKey), true);
    assert.ok((await canvasPicture(page)).equals(shown));
  }));

  test('Alt+Enter switches full screen on and off, unseen by the program', () => withProgram(async ({ page }) => {
    // RETURN would ask whether to end the program, which plays its tones at once.
    await page.evaluate(() => {
      window.tonesAsked = 0;
      const tone = window.fourierlab.tone;
      window.fourierlab.tone = (...args) => { window.tonesAsked += 1; return tone(...args); };
    });
    const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    assert.equal(await fullScreen(), false);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.tonesAsked), 0);
  }));

  test('Alt+H plays the curve of the lower plot as the headless runner writes it', async () => {
    const scratch = mkdtempSync(path.join(os.tmpdir(), 'fourierlab-listen-'));
    const wavPath = path.join(scratch, 'listen.wav');
    execFileSync(headlessBinary, ['--headless', '--keys', '1 Down*3 Alt+H wait:3', '--wav', wavPath]);
    const wav = readFileSync(wavPath);
    rmSync(scratch, { recursive: true, force: true });
    const context = await browser.newContext();
    await context.addInitScript(() => {
      window.playedCurves = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.playedCurves.push({ rate: this.buffer.sampleRate, samples: Array.from(this.buffer.getChannelData(0)) });
        return start.apply(this, args);
      };
    });
    await withProgram(async ({ page }) => {
      await page.keyboard.press('1');
      await settled(page);
      for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('ArrowDown');
        await settled(page);
      }
      const shown = await canvasPicture(page);
      await page.keyboard.press('Alt+h');
      await page.waitForFunction(() => window.playedCurves.length === 1, null, { timeout: 5000 });
      const [{ rate, samples }] = await page.evaluate(() => window.playedCurves);
      assert.equal(rate, 44100);
      assert.equal(samples.length, 2 * 44100);
      // The headless runner writes the curve from the moment of Alt+H, the fifth press.
      const first = 44 + 5 * 44100 * 2;
      let worst = 0;
      for (let i = 0; i < samples.length; ++i)
        worst = Math.max(worst, Math.abs(wav.readInt16LE(first + 2 * i) - Math.trunc(32767 * samples[i])));
      assert.ok(worst <= 1, `the sound differs from the headless runner's by up to ${worst} steps`);
      assert.ok(Math.max(...samples.map(Math.abs)) > 0.45, 'the curve is loud enough');
      // The program never saw the key: the screen still waits and shows the same.
      assert.equal(await page.evaluate(() => window.fourierlab.waitingForKey), true);
      assert.ok((await canvasPicture(page)).equals(shown));
    }, { context });
  });

  test('scales the picture by whole numbers to fit the window after "Ganze Pixel"', () => withProgram(async ({ page }) => {
    await page.click('#fit');
    const size = () => page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height];
    });
    // The bars above and below the picture take 30 and 22 pixels of the height.
    for (const [viewport, expected] of [
      [{ width: 1400, height: 1052 }, [1280, 960]],
      [{ width: 1400, height: 1000 }, [640, 480]],
      [{ width: 2000, height: 1500 }, [1920, 1440]],
      [{ width: 700, height: 1000 }, [640, 480]],
      [{ width: 400, height: 652 }, [400, 300]],
    ]) {
      await page.setViewportSize(viewport);
      await page.waitForTimeout(50);
      assert.deepEqual(await size(), expected, `window ${viewport.width} x ${viewport.height}`);
    }
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering), 'pixelated');
  }));

  // Projectors, whiteboards and laptops: the picture fills the window by default, and
  // nothing the page adds covers it or takes its taps, in fit mode or in whole pixels.
  for (const viewport of [{ width: 1280, height: 1000 }, { width: 1024, height: 768 }, { width: 1280, height: 800 },
    { width: 1366, height: 768 }, { width: 1920, height: 1080 }, { width: 500, height: 400 }]) {
    test(`at ${viewport.width} x ${viewport.height} fills the window and keeps its controls off the picture`, () => withProgram(async ({ page }) => {
      await page.setViewportSize(viewport);
      for (const mode of ['fit', 'whole pixels']) {
        await page.waitForTimeout(100);
        const layout = await page.evaluate(() => {
          const shown = ['screen', 'view'].map(id => document.getElementById(id))
            .find(element => getComputedStyle(element).display !== 'none');
          const r = shown.getBoundingClientRect();
          const picture = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
          const overlapping = [];
          for (const element of document.querySelectorAll('#top *, #bottom *')) {
            const b = element.getBoundingClientRect();
            if (b.width === 0 || b.height === 0) continue;
            if (b.left < picture.right && b.right > picture.left && b.top < picture.bottom && b.bottom > picture.top)
              overlapping.push(element.id || element.textContent);
          }
          // Every corner of the picture and the middle of "V 1.0.0" take their own taps.
          const taken = [];
          for (const [x, y] of [[1, 1], [638, 1], [1, 478], [638, 478], [600, 471], [320, 240]]) {
            const at = document.elementFromPoint(picture.left + (x + 0.5) * r.width / 640, picture.top + (y + 0.5) * r.height / 480);
            if (at !== shown) taken.push(`${x},${y}: ${at ? at.id || at.tagName : 'nothing'}`);
          }
          const stage = document.getElementById('stage').getBoundingClientRect();
          return { picture, overlapping, taken, stage: { width: stage.width, height: stage.height }, width: r.width, height: r.height };
        });
        assert.deepEqual(layout.overlapping, [], `${mode}: page controls over the picture`);
        assert.deepEqual(layout.taken, [], `${mode}: taps meant for the picture`);
        if (mode === 'fit') {
          const fills = Math.min(layout.stage.width / 640, layout.stage.height / 480);
          assert.ok(Math.abs(layout.height - 480 * fills) < 1.5 && Math.abs(layout.width - 640 * fills) < 1.5,
            `fit: ${layout.width} x ${layout.height} in ${layout.stage.width} x ${layout.stage.height}`);
          await page.click('#fit');
        }
      }
    }));
  }

  test('the window\'s Alt keys are buttons above the picture, for a finger', () => withProgram(async ({ page }) => {
    await page.waitForTimeout(500);
    await page.keyboard.press('1');
    await settled(page);
    await page.waitForTimeout(300);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('[data-page-key="g"]')]);
    assert.equal(download.suggestedFilename(), 'GRAB_01.png');
    await page.click('[data-page-key="i"]');
    await page.waitForTimeout(1500);
    await settled(page);
    assert.ok((await canvasPicture(page)).equals(headlessPicture('1 Alt+I').rgb), 'the ideal curve, as Alt+I draws it');
    assert.deepEqual(await page.$$eval('[data-page-key]', buttons => buttons.map(b => b.textContent)),
      ['Bild speichern', 'Anhören', 'Dauerton', 'Idealkurve', 'Vollbild', 'Vorlesen', 'Kurve abtasten']);
  }));

  test('sleeps while it waits', () => withProgram(async ({ page }) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const busySeconds = async () => {
      const { metrics } = await cdp.send('Performance.getMetrics');
      return metrics.find(metric => metric.name === 'TaskDuration').value;
    };
    // The menu blinks its prompt; the square-wave screen waits for a key.
    for (const [screen, keys] of [['menu', []], ['square wave', ['1']]]) {
      for (const key of keys) await page.keyboard.press(key);
      if (keys.length) await settled(page);
      const before = await busySeconds();
      await page.waitForTimeout(2000);
      const busy = (await busySeconds()) - before;
      console.log(`${screen}: busy ${(busy * 1000).toFixed(0)} ms in 2 s of waiting`);
      assert.ok(busy < 0.4, `${screen}: the page worked ${busy} s of 2 s`);
    }
  }));

  test('is one file that asks for nothing but itself', async () => {
    const context = await browser.newContext({ locale: 'de-DE' });
    const requested = [];
    context.on('request', request => requested.push(request.url()));
    const { page, errors } = await openProgram(browser, { context });
    try {
      await page.keyboard.press('1');
      await settled(page);
      assert.deepEqual(requested, [pathToFileURL(pagePath).href]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // Older browsers have neither: the page then inflates its program itself.
  test('starts without DecompressionStream and Uint8Array.fromBase64, with the same pictures', async () => {
    const context = await browser.newContext({ locale: 'de-DE' });
    await context.addInitScript(() => {
      delete window.DecompressionStream;
      delete Uint8Array.fromBase64;
    });
    const { page, errors } = await openProgram(browser, { context });
    try {
      assert.deepEqual(await page.evaluate(() => [typeof DecompressionStream, typeof Uint8Array.fromBase64]), ['undefined', 'undefined']);
      for (const key of ['1', 'ArrowUp', 'ArrowUp']) {
        await page.keyboard.press(key);
        await settled(page);
      }
      assert.ok((await canvasPicture(page)).equals(headlessPicture('1 Up Up').rgb));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // The bars around the picture wait for the first picture: they must come all the same,
  // with the program running and with a program that could not start, whose message
  // stands in them.
  for (const { name, breakProgram, note } of [
    { name: 'with the program running', breakProgram: false, note: '' },
    { name: 'when the program cannot start', breakProgram: true, note: 'Das Programm wurde unerwartet beendet. Neu laden startet es wieder.' },
  ]) {
    test(`shows its controls and lines ${name}`, async () => {
      const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, locale: 'de-DE' });
      if (breakProgram) {
        await context.addInitScript(() => {
          WebAssembly.instantiate = () => Promise.reject(new Error('no memory for the program'));
        });
      }
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', error => errors.push(error.message));
      try {
        await page.goto(pathToFileURL(pagePath).href);
        await page.waitForFunction(breakProgram ? () => document.getElementById('note').textContent !== ''
                                                : () => window.fourierlab && window.fourierlab.firstWaitMs !== null,
                                   null, { timeout: 20000 });
        await page.waitForFunction(() => ['fit', 'lesson-link', 'note'].every(id => document.getElementById(id).checkVisibility()),
                                   null, { timeout: 5000 });
        const seen = await page.evaluate(() => ({
          note: document.getElementById('note').textContent,
          buttons: [...document.querySelectorAll('#top button:not([hidden])')].filter(b => {
            const r = b.getBoundingClientRect();
            return r.width > 0 && r.height > 0 && b.checkVisibility();
          }).length,
          link: document.getElementById('lesson-link').getBoundingClientRect().width > 0,
        }));
        assert.deepEqual(seen, { note, buttons: 10, link: true });
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('hands the canvas only the rectangles that changed', async () => {
    const context = await browser.newContext({ locale: 'de-DE' });
    await context.addInitScript(() => {
      window.presented = [];
      let page;
      Object.defineProperty(window, 'fourierlab', {
        configurable: true,
        get: () => page,
        set: value => {
          const present = value.present;
          // The rectangles, x, y, columns and rows each, copied: the program reuses their memory.
          value.present = (...args) => { window.presented.push(Array.from(args[3])); return present.apply(value, args); };
          page = value;
        },
      });
    });
    const { page, errors } = await openProgram(browser, { context });
    try {
      // The menu blinks its prompt: a few characters of one line change.
      await page.waitForTimeout(1500);
      const presented = await page.evaluate(() => window.presented);
      assert.deepEqual(presented[0], [0, 0, 640, 480]);
      const blinks = presented.slice(1);
      assert.ok(blinks.length >= 2, `${blinks.length} pictures after the first`);
      for (const rects of blinks) {
        assert.ok(rects.length >= 4 && rects.length % 4 === 0, `${rects.length / 4} rectangles`);
        for (let i = 0; i < rects.length; i += 4) {
          const [x, y, columns, rows] = rects.slice(i, i + 4);
          assert.ok(x >= 0 && y >= 0 && columns > 0 && rows > 0 && x + columns <= 640 && y + rows <= 480);
          assert.ok(columns < 640 && rows <= 16, `the rectangle ${columns} x ${rows} at ${x}, ${y}`);
        }
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('plays the exit tones back to back, ends and starts again on a key', async () => {
    const context = await browser.newContext({ locale: 'de-DE' });
    // Records what the program asks for and what reaches Web Audio.
    await context.addInitScript(() => {
      window.requestedTones = [];
      window.startedOscillators = [];
      let page;
      Object.defineProperty(window, 'fourierlab', {
        configurable: true,
        get: () => page,
        set: value => {
          const tone = value.tone;
          value.tone = (...args) => { window.requestedTones.push(args); return tone.apply(value, args); };
          page = value;
        },
      });
      const start = OscillatorNode.prototype.start;
      OscillatorNode.prototype.start = function (when) {
        window.startedOscillators.push([this.type, this.frequency.value, when]);
        return start.call(this, when);
      };
    });
    const { page, errors } = await openProgram(browser, { context });
    try {
      await page.waitForTimeout(500);
      await page.keyboard.press('Enter');
      await page.waitForTimeout(500);
      await page.keyboard.press('j');
      await page.waitForFunction(() => window.fourierlab.hasEnded, null, { timeout: 10000 });
      const requested = await page.evaluate(() => window.requestedTones);
      assert.deepEqual(requested.map(([hz]) => hz), [698, 440, 1046, 1046, 440, 698]);
      const ticks = 1 / 18.2065;
      assert.deepEqual(requested.map(([, , seconds]) => Math.round(seconds / ticks)), [3, 3, 5, 3, 3, 5]);
      for (let i = 1; i < 3; ++i) {
        const [, startMs, seconds] = requested[i - 1];
        assert.ok(Math.abs(requested[i][1] - (startMs + seconds * 1000)) < 1e-6, `tone ${i} follows tone ${i - 1}`);
      }
      const started = await page.evaluate(() => window.startedOscillators);
      assert.deepEqual(started.map(([type, hz]) => [type, hz]), requested.map(([hz]) => ['square', hz]));
      for (let i = 1; i < 3; ++i)
        assert.ok(Math.abs(started[i][2] - (started[i - 1][2] + requested[i - 1][2])) < 1e-9, `oscillator ${i} follows on`);
      assert.match(await page.textContent('#note'), /beendet/);
      await Promise.all([page.waitForEvent('load'), page.keyboard.press('x')]);
      await page.waitForFunction(() => window.fourierlab && window.fourierlab.firstPictureMs !== null, null, { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.fourierlab.hasEnded), false);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
