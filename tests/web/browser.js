// The notepad in Debian's chromium, headless, driven by puppeteer-core:
// a budget document typed key by key and every answer checked, an edit in
// the middle that updates the lines below, the document kept across a
// reload, an error's reason, the answers reached and copied from the
// keyboard, and the timings (time to interactive, per-keystroke update in a
// 1,000-line document). The page runs offline: the rates address answers
// with a fixed document and every other outside request is refused.
// Leaves build/web/screenshot.png (and -dark.png) and build/web/browser.txt.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const web = path.join(root, 'build/web');
const chromium = process.env.RAVIX_CHROMIUM || '/usr/bin/chromium';
const RATES = JSON.stringify({
  result: 'success', base_code: 'USD', time_last_update_unix: Math.floor(Date.now() / 1000),
  rates: { USD: 1, EUR: 0.92, GBP: 0.79, JPY: 151.5 },
});

// The document typed, and what each line answers (text, and the reason of
// an error). `sum` adds the values above it since the last blank line.
const BUDGET = [
  ['# March budget', ''],
  ['rent = 1200', '1200'],
  ['food = 450 + 120', '570'],
  ['transport = 4 * 25', '100'],
  ['rent + food + transport', '1870'],
  ['sum', '3740'],
  ['30 USD in EUR', '€ 27.60'],
  ['1 / 0', 'error', 'division by zero'],
  ['savings = 15% of 2500', '375.00'],
];

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.png': 'image/png', '.txt': 'text/plain' };

function serve() {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const file = path.join(web, name === '/' ? 'index.html' : name);
      if (!file.startsWith(web) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
      fs.createReadStream(file).pipe(res);
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const max = (xs) => Math.max(...xs);

async function answers(page) {
  return page.$$eval('#answers button', (bs) => bs.map((b) => b.textContent));
}

async function waitInteractive(page) {
  await page.waitForFunction(() => window.ravixStats && window.ravixStats.interactiveMs !== null, { timeout: 20000 });
  return page.evaluate(() => window.ravixStats.interactiveMs);
}

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run'],
  });
  const lines = [];
  const log = (text) => { lines.push(text); console.log(text); };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 620, deviceScaleFactor: 1 });
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure() ? r.failure().errorText : ''}`));
    await page.setRequestInterception(true);
    // The address the page is configured with, answered before its first load.
    const ratesAddress = fs.readFileSync(path.join(web, 'index.html'), 'utf8')
      .match(/<meta name="ravix-rates-url" content="([^"]*)">/)[1];
    page.on('request', (req) => {
      const url = req.url();
      if (url.startsWith(origin)) return req.continue();
      if (url === ratesAddress) {
        return req.respond({ status: 200, contentType: 'application/json', body: RATES,
                             headers: { 'access-control-allow-origin': '*' } });
      }
      return req.abort();
    });

    // A first visit: nothing stored.
    await page.goto(`${origin}/`);
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await waitInteractive(page);
    await page.waitForFunction(() => /Exchange rates of/.test(document.getElementById('rates').textContent));

    // The sample goes; the budget is typed key by key.
    await page.focus('#input');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    assert.deepStrictEqual(await answers(page), [''], 'an empty document has one empty answer');
    for (const [i, [line]] of BUDGET.entries()) {
      if (i) await page.keyboard.press('Enter');
      await page.keyboard.type(line);
    }
    assert.deepStrictEqual(await answers(page), BUDGET.map((b) => b[1]), 'the typed budget answers');

    // An edit in the middle: the lines below follow.
    const value = await page.$eval('#input', (t) => t.value);
    const at = value.indexOf('rent = 1200') + 'rent = 1200'.length;
    await page.$eval('#input', (t, at) => t.setSelectionRange(at, at), at);
    await page.keyboard.type('0');
    const edited = await answers(page);
    assert.strictEqual(edited[1], '12000');
    assert.strictEqual(edited[4], '12670', 'rent + food + transport follows the edit');
    assert.strictEqual(edited[5], '25340', 'the running total follows the edit');

    // The error's reason: on hover (title) and for assistive technology.
    const error = await page.$eval('#answers li:nth-child(8) button', (b) => ({
      text: b.textContent, cls: b.className, title: b.title,
      described: document.getElementById(b.getAttribute('aria-describedby')).textContent,
    }));
    assert.deepStrictEqual(error, { text: 'error', cls: 'error', title: 'division by zero',
                                    described: 'division by zero' });

    // The keyboard alone: Tab reaches the answers, arrows step, Enter copies.
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => document.activeElement.closest('#answers') !== null);
    assert.ok(focused, 'Tab moves from the document to its answers');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.classList.contains('copied'));
    const label = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    assert.strictEqual(label, 'Line 2: 12000');

    // Kept across a reload.
    await page.reload();
    await waitInteractive(page);
    const kept = await page.$eval('#input', (t) => t.value);
    assert.strictEqual(kept, value.replace('rent = 1200', 'rent = 12000'));
    assert.strictEqual((await answers(page))[5], '25340');
    await page.screenshot({ path: path.join(web, 'screenshot.png') });
    // The dark theme follows the system's preference.
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const light = await background();
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    const dark = await background();
    assert.notStrictEqual(dark, light, 'a dark theme');
    await page.screenshot({ path: path.join(web, 'screenshot-dark.png') });
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    log('browser: typed budget answered, middle edit followed, kept across reload, error reason shown, ' +
        'keyboard copy works, dark theme; screenshots build/web/screenshot.png and screenshot-dark.png');

    // Time to interactive: from navigation to the document answered and
    // editable, over a few loads.
    const ttis = [];
    for (let i = 0; i < 5; ++i) {
      await page.reload();
      ttis.push(await waitInteractive(page));
    }
    log(`time to interactive (budget document): median ${median(ttis).toFixed(0)} ms, ` +
        `max ${max(ttis).toFixed(0)} ms over ${ttis.length} loads`);

    // A 1,000-line document: a keystroke at its top, middle and end.
    const block = BUDGET.map((b) => b[0]).concat(['', '5 km + 300 m in miles', '2024-03-15 14:30 in Asia/Tokyo',
      '100 celsius in fahrenheit', 'sqrt(16) * 2', '']);
    const big = [];
    while (big.length < 1000) big.push(...block);
    big.length = 1000;
    await page.evaluate((text) => localStorage.setItem('ravix.document', text), big.join('\n'));
    const bigTtis = [];
    for (let i = 0; i < 3; ++i) {
      await page.reload();
      bigTtis.push(await waitInteractive(page));
    }
    assert.strictEqual((await answers(page)).length, 1000);
    log(`time to interactive (1,000 lines): median ${median(bigTtis).toFixed(0)} ms, max ${max(bigTtis).toFixed(0)} ms`);
    // The first keystrokes after a load run while the browser still
    // compiles the module's functions to optimised code: reported apart.
    for (const [where, line] of [['first keystrokes after load, end', 999], ['top', 1], ['middle', 500],
                                 ['end', 999]]) {
      const text = await page.$eval('#input', (t) => t.value);
      let offset = 0;
      for (let i = 0; i < line; ++i) offset = text.indexOf('\n', offset) + 1;
      const end = text.indexOf('\n', offset) < 0 ? text.length : text.indexOf('\n', offset);
      await page.$eval('#input', (t, at) => { t.focus(); t.setSelectionRange(at, at); }, end);
      const times = [];
      const handler = [];
      for (const key of ' + 1 + 2 + 3') {
        await page.keyboard.type(key);
        const stats = await page.evaluate(() => window.ravixStats);
        times.push(stats.lastUpdateMs);
        handler.push(stats.lastHandlerMs);
      }
      log(`keystroke to answers updated, 1,000 lines, typing on line ${line + 1} (${where}): ` +
          `median ${median(times).toFixed(1)} ms, max ${max(times).toFixed(1)} ms ` +
          `(computing and showing: median ${median(handler).toFixed(1)} ms)`);
      const after = await answers(page);
      assert.strictEqual(after.length, 1000);
    }
    assert.deepStrictEqual(problems, [], 'no errors in the page');
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(path.join(web, 'browser.txt'), `${lines.join('\n')}\n`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
