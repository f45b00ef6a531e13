// The JavaScript interface to the library compiled to WebAssembly, for the
// page (app.js) and for node (the tests). Loads ravix.js/ravix.wasm and
// answers documents as `ravix-cli --json` does: one object per line with
// the fields the README's "JSON output" section describes (line, input,
// text, value, epoch, fraction, unit {name, display}, kind,
// error {kind, message}, segments [{text, kind}]).
(function (root) {
  'use strict';

  function wrap(module) {
    const call = (name, ret, types, args) => module.ccall(name, ret, types, args);
    return {
      // The answers of lines[first..], computed with all lines (variables
      // and running totals as in a document). precision: decimals, default 2.
      compute(lines, options = {}) {
        const request = JSON.stringify({
          lines,
          first: options.first || 0,
          precision: options.precision == null ? null : options.precision,
        });
        const text = call('ravix_compute', 'string', ['string'], [request]);
        if (text.startsWith('error: ')) throw new Error(text.slice(7));
        const out = [];
        for (const line of text.split('\n')) if (line) out.push(JSON.parse(line));
        return out;
      },
      // A rates document ({"rates": {"EUR": 0.92, ...}} per unit of the base
      // currency); throws with the reason when it cannot be applied.
      setRates(document) {
        const why = call('ravix_set_rates', 'string', ['string'], [
          typeof document === 'string' ? document : JSON.stringify(document)]);
        if (why) throw new Error(why);
      },
      // Pins `now` to an instant (a Date or milliseconds since the epoch);
      // null lets it follow the real clock again.
      setClock(instant) {
        module.ravixClockMs = instant == null ? undefined : +instant;
      },
      // The zone lines are computed in (a database name such as
      // "Europe/Berlin"); "" for the one the runtime reports.
      setZone(zone) {
        call('ravix_set_zone', null, ['string'], [zone || '']);
      },
      // The words for completion: units, currencies, functions, zones.
      vocabulary() {
        return JSON.parse(call('ravix_vocabulary', 'string', [], []));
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
