// The browser build against the native one: the benchmark corpus and the
// inputs of the end-to-end tables, each as a document of its own, and all
// of the table inputs as one long document, through `ravix-cli --json -f -`
// and through the WebAssembly module in node. Both print the same JSON
// lines (the module uses the command line's printer), so every line is
// compared as text. A line may differ only where the clock or the zone data
// explain it; everything else fails the test. Every difference is listed,
// with its reason, in build/web/differential.txt.
//
// Both compute in the zone Europe/Berlin. The native clock cannot be pinned,
// so neither is: a line that reads the clock to the second may differ.
'use strict';

const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const cli = path.join(root, 'build/release/cli/ravix-cli');
const web = path.join(root, 'build/web');
const zone = 'Europe/Berlin';

// Lines whose answers depend on the instant they are computed.
const CLOCK = /\b(now|today|tomorrow|yesterday|until|since|ago)\b/i;
// Inputs whose answers differ because the browser's zone data (ICU) and
// Debian's tzdata differ, with what differs.
const ZONE_DATA = new Map(['12345-06-07', '12345-06-07 10:30 + 1 hour'].map((input) => [input,
  'summer time in Berlin after 2037: the browser keeps the EU rule (+02:00 in June), the native rules ' +
  '(the date library over the system zone files) stop it after 2037 (+01:00), which is the native fault']));
// Inputs whose answers differ because the C library's mathematical functions
// differ (musl in the WebAssembly build, glibc natively), with what differs.
const LIBM = new Map([
  ['gamma(0.5)', "musl's tgamma(0.5) is one unit in the last place below glibc's; both show 1.77"],
]);

// --- inputs ------------------------------------------------------------------

// A C++ string literal's text (the quotes removed) as a string; null for one
// that is not UTF-8.
function unescapeCpp(body) {
  const bytes = [];
  for (let i = 0; i < body.length; ++i) {
    const c = body[i];
    if (c !== '\\') {
      bytes.push(...Buffer.from(c, 'utf8'));
      continue;
    }
    const e = body[++i];
    const simple = { n: 10, t: 9, r: 13, '\\': 92, '"': 34, "'": 39, '?': 63, a: 7, b: 8, f: 12, v: 11 };
    if (e in simple) {
      bytes.push(simple[e]);
    } else if (e === 'x') {
      let hex = '';
      while (/[0-9a-fA-F]/.test(body[i + 1] || '')) hex += body[++i];
      bytes.push(parseInt(hex, 16) & 0xff);
    } else if (e === 'u' || e === 'U') {
      const n = e === 'u' ? 4 : 8;
      bytes.push(...Buffer.from(String.fromCodePoint(parseInt(body.substr(i + 1, n), 16)), 'utf8'));
      i += n;
    } else if (/[0-7]/.test(e)) {
      let oct = e;
      while (oct.length < 3 && /[0-7]/.test(body[i + 1] || '')) oct += body[++i];
      bytes.push(parseInt(oct, 8) & 0xff);
    } else {
      return null;
    }
  }
  const buffer = Buffer.from(bytes);
  const text = buffer.toString('utf8');
  return Buffer.from(text, 'utf8').equals(buffer) ? text : null;
}

const LITERAL = '"((?:[^"\\\\\\n]|\\\\.)*)"';

function corpusInputs() {
  const source = fs.readFileSync(path.join(root, 'bench/corpus.h'), 'utf8');
  const rates = source.match(/kBenchRates\s*=\s*R"\((.*)\)"/)[1];
  const entries = [];
  const row = new RegExp(`\\{${LITERAL},\\s*${LITERAL},\\s*${LITERAL}\\}`, 'g');
  for (const m of source.matchAll(row)) entries.push({ source: `corpus ${m[1]}`, text: unescapeCpp(m[2]) });
  return { rates, entries };
}

// The first string of every row of the end-to-end tables ({"input", ...}).
function tableInputs() {
  const dir = path.join(root, 'tests/cli');
  const entries = [];
  const seen = new Set();
  let unreadable = 0;
  for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.cpp')).sort()) {
    const source = fs.readFileSync(path.join(dir, file), 'utf8');
    for (const m of source.matchAll(new RegExp(`^\\s*\\{\\s*${LITERAL}\\s*,`, 'gm'))) {
      const text = unescapeCpp(m[1]);
      if (text === null) { ++unreadable; continue; }
      if (seen.has(text)) continue;
      seen.add(text);
      entries.push({ source: file, text });
    }
  }
  return { entries, unreadable };
}

// --- the two builds ------------------------------------------------------------

function runNative(text, env) {
  return new Promise((resolve, reject) => {
    const child = spawn(cli, ['--json', '-q', '-f', '-'], { env });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { err += d; });
    child.on('error', reject);
    child.on('close', (status) => {
      if (status !== 0) reject(new Error(`ravix-cli exited ${status} on ${JSON.stringify(text)}: ${err}`));
      else resolve(out.split('\n').filter((l) => l));
    });
    child.stdin.end(text + '\n');
  });
}

async function mapLimited(items, limit, fn) {
  const out = new Array(items.length);
  let next = 0;
  async function worker() {
    while (next < items.length) {
      const i = next++;
      out[i] = await fn(items[i], i);
    }
  }
  await Promise.all(Array.from({ length: limit }, worker));
  return out;
}

async function loadWasm() {
  const createRavix = require(path.join(web, 'ravix.js'));
  const { loadRavix } = require(path.join(web, 'ravix-api.js'));
  const api = await loadRavix(createRavix, { wasmBinary: fs.readFileSync(path.join(web, 'ravix.wasm')) });
  api.setZone(zone);
  return api;
}

function wasmLines(api, text) {
  return api.compute(text.split('\n')).map((r) => JSON.stringify(r));
}

// The native printer's bytes and the module's, parsed and written again the
// same way, so that both compare as text.
const normal = (line) => JSON.stringify(JSON.parse(line));

// --- the comparison --------------------------------------------------------------

function compare(entries, nativeOut, wasmOut, report) {
  let lines = 0;
  const unexplained = [];
  entries.forEach((entry, i) => {
    const inputs = entry.text.split('\n');
    const native = nativeOut[i].map(normal);
    const wasm = wasmOut[i];
    assert.strictEqual(native.length, inputs.length, `native line count for ${JSON.stringify(entry.text)}`);
    assert.strictEqual(wasm.length, inputs.length, `wasm line count for ${JSON.stringify(entry.text)}`);
    inputs.forEach((input, k) => {
      ++lines;
      if (native[k] === wasm[k]) return;
      let reason = null;
      if (CLOCK.test(input)) reason = 'clock: the line reads the current time';
      else if (ZONE_DATA.has(input)) reason = `zone data: ${ZONE_DATA.get(input)}`;
      else if (LIBM.has(input)) reason = `C library: ${LIBM.get(input)}`;
      report.push(`${reason ? 'accepted' : 'UNEXPLAINED'} (${entry.source}) ${JSON.stringify(input)}` +
                  `${reason ? `: ${reason}` : ''}\n  native: ${native[k]}\n  wasm:   ${wasm[k]}`);
      if (!reason) unexplained.push(input);
    });
  });
  return { lines, unexplained };
}

function serveRates(document) {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      res.writeHead(200, { 'content-type': 'application/json' });
      res.end(document);
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// What only the interface can do: a pinned clock read in the zone set,
// rates passed in, and the words for completion.
async function checkInterface() {
  const api = await loadWasm();
  api.setClock(Date.UTC(2024, 2, 15, 13, 30, 5));
  const text = (line) => api.compute([line])[0].text;
  api.setZone('Asia/Tokyo');
  assert.strictEqual(text('now'), '2024-03-15 22:30:05');
  assert.strictEqual(text('today'), '2024-03-15');
  api.setZone('America/New_York');
  assert.strictEqual(text('now'), '2024-03-15 09:30:05', 'daylight-saving time from the browser\'s rules');
  assert.strictEqual(text('today + 1 day'), '2024-03-16');
  api.setClock(Date.UTC(2024, 0, 15, 3, 0, 0));
  assert.strictEqual(text('now'), '2024-01-14 22:00:00', 'standard time, and the day before in New York');
  api.setClock(null);
  assert.notStrictEqual(text('today'), '2024-01-14', 'the real clock again');
  api.setRates('{"rates":{"USD":1,"EUR":0.9}}');
  assert.strictEqual(text('10 USD in EUR'), '€ 9.0');  // as ravix-cli prints it
  const words = api.vocabulary();
  for (const word of ['km', 'sqrt', 'Europe/Berlin', 'EUR']) assert.ok(words.includes(word), `vocabulary has ${word}`);
  console.log('interface: pinned clock in three zones, real clock again, rates, vocabulary of ' +
              `${words.length} words`);
}

async function main() {
  const started = Date.now();
  await checkInterface();
  const corpus = corpusInputs();
  const tables = tableInputs();
  assert.ok(corpus.entries.length > 50, 'the corpus was read');
  assert.ok(tables.entries.length > 500, 'the tables were read');

  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'ravix-diff-'));
  const server = await serveRates(corpus.rates);
  const base = Object.assign({}, process.env, {
    TZ: zone, TMPDIR: tmp, XDG_CACHE_HOME: tmp, HOME: tmp, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8',
    RAVIX_CRYPTO_URL: '', RAVIX_LOCALES_URL: '',
  });
  const withRates = Object.assign({}, base, { RAVIX_RATES_URL: `http://127.0.0.1:${server.address().port}/rates` });
  const offline = Object.assign({}, base, { RAVIX_RATES_URL: '' });

  const jobs = Math.max(1, Number(process.env.RAVIX_JOBS) || 2);
  // Each corpus entry gets a cache of its own, so every run applies the
  // rates the same way.
  const corpusNative = await mapLimited(corpus.entries, jobs, (e, i) => {
    const own = fs.mkdtempSync(path.join(tmp, `c${i}-`));
    return runNative(e.text, Object.assign({}, withRates, { TMPDIR: own, XDG_CACHE_HOME: own, HOME: own }));
  });
  const tableNative = await mapLimited(tables.entries, jobs, (e) => runNative(e.text, offline));
  const whole = { source: 'all table inputs as one document', text: tables.entries.map((e) => e.text).join('\n') };
  const wholeNative = [await runNative(whole.text, offline)];
  server.close();

  const ratedApi = await loadWasm();
  ratedApi.setRates(corpus.rates);
  const plainApi = await loadWasm();
  const wasmStarted = process.hrtime.bigint();
  const corpusWasm = corpus.entries.map((e) => wasmLines(ratedApi, e.text));
  const tableWasm = tables.entries.map((e) => wasmLines(plainApi, e.text));
  const wholeWasm = [wasmLines(await loadWasm(), whole.text)];
  const wasmMs = Number(process.hrtime.bigint() - wasmStarted) / 1e6;

  const report = [];
  const a = compare(corpus.entries, corpusNative, corpusWasm, report);
  const b = compare(tables.entries, tableNative, tableWasm, report);
  const c = compare([whole], wholeNative, wholeWasm, report);
  const lines = a.lines + b.lines + c.lines;
  const unexplained = [...a.unexplained, ...b.unexplained, ...c.unexplained];
  const summary =
    `differential: ${corpus.entries.length} corpus entries, ${tables.entries.length} table inputs ` +
    `(${tables.unreadable} not UTF-8, left out) and their ${c.lines}-line document: ${lines} lines, ` +
    `${report.length} differ (${report.length - unexplained.length} accepted, ${unexplained.length} unexplained); ` +
    `wasm ${wasmMs.toFixed(0)} ms in node, ${((Date.now() - started) / 1000).toFixed(1)} s in all`;
  fs.mkdirSync(web, { recursive: true });
  fs.writeFileSync(path.join(web, 'differential.txt'), `${summary}\n\n${report.join('\n')}\n`);
  console.log(summary);
  for (const r of report) console.log(r);
  fs.rmSync(tmp, { recursive: true, force: true });
  if (unexplained.length) {
    console.error(`differential: ${unexplained.length} lines differ without a reason (build/web/differential.txt)`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
