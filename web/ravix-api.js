// The JavaScript interface to the library compiled to WebAssembly, for the
// page (app.js) and for node (the tests). Loads ravix.js/ravix.wasm and
// answers documents as `ravix-cli --json` does: one object per line with
// the fields the README's "JSON output" section describes (line, input,
// text, value, epoch, fraction, unit {name, display}, kind,
// error {kind, message}, segments [{text, kind}]).
(function (root) {
  'use strict';

  function wrap(module) {
    // A string in the module's memory for the length of one call: on the
    // heap, since a document can outgrow the stack.
    const withText = (text, fn) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      module.stringToUTF8(text, at, size);
      try {
        return fn(at);
      } finally {
        module._free(at);
      }
    };
    // The objects of the last compute call, by line: the module writes only
    // the lines whose answers changed.
    const known = [];
    const call = (name, text) => withText(text, (at) => module.UTF8ToString(module[name](at)));
    const forget = () => {
      known.length = 0;
      module._ravix_forget();
    };
    return {
      // The answers of lines[first..], computed with all lines (variables
      // and running totals as in a document). precision: decimals, default 2.
      compute(lines, options = {}) {
        const first = options.first || 0;
        const precision = options.precision == null ? -1 : options.precision;
        const document = lines.map((l) => String(l).replace(/\n/g, ' ')).join('\n');
        const text = withText(document, (at) => module.UTF8ToString(module._ravix_compute(at, first, precision)));
        if (text.startsWith('error: ')) throw new Error(text.slice(7));
        // An empty line: the answer of that line is the one given last time.
        const rows = text.split('\n');
        const out = [];
        for (let i = first; i < lines.length; ++i) {
          const row = rows[i - first];
          out.push(row ? JSON.parse(row) : known[i]);
          known[i] = out[out.length - 1];
        }
        known.length = lines.length;
        return out;
      },
      // A rates document ({"rates": {"EUR": 0.92, ...}} per unit of the base
      // currency); throws with the reason when it cannot be applied.
      setRates(document) {
        forget();
        const why = call('_ravix_set_rates', typeof document === 'string' ? document : JSON.stringify(document));
        if (why) throw new Error(why);
      },
      // Pins `now` to an instant (a Date or milliseconds since the epoch);
      // null lets it follow the real clock again.
      setClock(instant) {
        forget();
        module.ravixClockMs = instant == null ? undefined : +instant;
      },
      // The zone lines are computed in (a database name such as
      // "Europe/Berlin"); "" for the one the runtime reports.
      setZone(zone) {
        forget();
        withText(zone || '', (at) => module._ravix_set_zone(at));
      },
      // The words for completion: units, currencies, functions, zones.
      vocabulary() {
        return JSON.parse(module.UTF8ToString(module._ravix_vocabulary()));
      },
    };
  }

  // options: what emscripten's module factory takes (wasmBinary, locateFile).
  async function loadRavix(factory, options = {}) {
    const module = await factory(Object.assign({
      print: () => {},
      printErr: (text) => console.warn(text),
    }, options));
    const api = wrap(module);
    // The runtime's own zone unless the caller sets another.
    let zone = '';
    try { zone = Intl.DateTimeFormat().resolvedOptions().timeZone || ''; } catch (e) { /* none */ }
    api.setZone(zone);
    return api;
  }

  if (typeof module === 'object' && module.exports) module.exports = { loadRavix };
  else root.loadRavix = loadRavix;
})(typeof self !== 'undefined' ? self : this);
