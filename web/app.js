// The notepad: the document on the left, each line's answer beside it,
// recomputed as it is typed. Everything but the rates download works
// offline; the document and the rates are kept in local storage.
(function () {
  'use strict';

  const DOCUMENT_KEY = 'ravix.document';
  const RATES_KEY = 'ravix.rates';
  // Rates older than this are used but called stale, and fetched again.
  const RATES_STALE_MS = 24 * 60 * 60 * 1000;
  const SAMPLE = [
    '# A trip',
    'flight = 2 * 189',
    'hotel = 3 nights * 95',
    'train = 42.50',
    'flight + hotel + train',
    '',
    'walk = 12 km + 800 m',
    'walk in miles',
    '2 h 30 min in minutes',
    'today + 3 weeks',
  ].join('\n');

  const $ = (id) => document.getElementById(id);
  const input = $('input');
  const highlight = $('highlight');
  const answers = $('answers');
  const status = $('status');
  const ratesStatus = $('rates');
  const announce = $('announce');

  let api = null;
  let lines = [];        // the document's lines as last computed
  let results = [];      // their answers (objects of the JSON output)
  let rows = [];         // highlight rows, one per line
  let items = [];        // answer list items, one per line
  let shown = [];        // what each row shows: its line and answer
  let focusIndex = 0;    // the answer that takes the tab stop
  let announceTimer = 0;

  // Timings the browser test reads.
  const stats = window.ravixStats = { interactiveMs: null, lastUpdateMs: null, lastHandlerMs: null, updates: 0 };

  function escapeHtml(text) {
    return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
  }

  // The line with its numbers, units, operators, functions and variables
  // marked from the segments; the plain line where they do not spell it.
  function highlighted(line, result) {
    const segments = result ? result.segments : [];
    if (!segments.length || segments.map((s) => s.text).join('') !== line) return escapeHtml(line);
    return segments.map((s) => (s.kind ? `<span class="hl-${s.kind}">${escapeHtml(s.text)}</span>`
                                       : escapeHtml(s.text))).join('');
  }

  function makeItem(index) {
    const li = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.dataset.index = String(index);
    const why = document.createElement('span');
    why.className = 'visually-hidden';
    why.id = `why-${index}`;
    li.append(button, why);
    return li;
  }

  function showAnswer(index, result) {
    const li = items[index];
    const button = li.firstChild;
    const why = li.lastChild;
    const text = result ? result.text : '';
    const reason = result && result.error ? result.error.message : '';
    if (button.textContent !== text) button.textContent = text;
    button.classList.toggle('error', !!reason);
    button.classList.remove('copied');
    if (reason) {
      button.title = reason;
      why.textContent = reason;
      button.setAttribute('aria-describedby', why.id);
    } else if (button.title) {
      button.removeAttribute('title');
      why.textContent = '';
      button.removeAttribute('aria-describedby');
    }
    button.setAttribute('aria-label', text ? `Line ${index + 1}: ${text}` : `Line ${index + 1}: no answer`);
  }

  // Lines and answers from `first` down are brought up to date; those
  // above an edit keep what they had.
  function render(first) {
    while (rows.length < lines.length) {
      const row = document.createElement('span');
      highlight.append(row);
      rows.push(row);
      const li = makeItem(items.length);
      answers.append(li);
      items.push(li);
    }
    while (rows.length > lines.length) {
      rows.pop().remove();
      items.pop().remove();
    }
    shown.length = Math.min(shown.length, lines.length);
    for (let i = first; i < lines.length; ++i) {
      // The module hands back the same object for an answer that did not
      // change: such a row is left alone.
      if (shown[i] && shown[i].line === lines[i] && shown[i].result === results[i]) continue;
      rows[i].innerHTML = highlighted(lines[i], results[i]);
      showAnswer(i, results[i]);
      shown[i] = { line: lines[i], result: results[i] };
    }
    setTabStop(Math.min(focusIndex, Math.max(0, lines.length - 1)));
    input.style.height = `${lines.length * lineHeight() + 16}px`;
  }

  let cachedLineHeight = 0;
  function lineHeight() {
    if (!cachedLineHeight) cachedLineHeight = parseFloat(getComputedStyle(input).lineHeight) || 24;
    return cachedLineHeight;
  }

  // Recomputes from the first line that changed.
  function update(text) {
    const next = text.split('\n');
    let first = 0;
    const common = Math.min(next.length, lines.length);
    while (first < common && next[first] === lines[first]) ++first;
    if (first === next.length && next.length === lines.length) return first;
    let fresh;
    try {
      fresh = api.compute(next, { first });
    } catch (e) {
      // The module stops only on a fault of its own (out of memory, a broken
      // invariant): the lines from the edit down say so, and a fresh module
      // takes over for the next edit.
      fresh = next.slice(first).map((line, i) => ({
        line: first + i + 1, input: line, text: 'error', kind: 'other', segments: [],
        error: { kind: 'internal_failure', message: 'internal failure: the calculator stopped' },
      }));
      restart();
    }
    lines = next;
    results = results.slice(0, first).concat(fresh);
    render(first);
    return first;
  }

  function caretLine() {
    return input.value.slice(0, input.selectionStart).split('\n').length - 1;
  }

  function onInput(event) {
    const start = performance.now();
    update(input.value);
    const done = performance.now();
    // From the key (the event's creation) to the answers in the page, and
    // the part of that spent here (the rest is the browser editing the text).
    stats.lastUpdateMs = done - event.timeStamp;
    stats.lastHandlerMs = done - start;
    stats.updates += 1;
    try {
      localStorage.setItem(DOCUMENT_KEY, input.value);
    } catch (e) {
      status.textContent = 'The document is too large for the browser\'s storage: it will not be kept.';
    }
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => {
      const index = caretLine();
      const result = results[index];
      if (!result || !result.text) return;
      announce.textContent = result.error ? `Line ${index + 1}: error, ${result.error.message}`
                                          : `Line ${index + 1}: ${result.text}`;
    }, 600);
  }

  async function copy(index) {
    const result = results[index];
    if (!result || !result.text || result.error) return;
    const button = items[index].firstChild;
    try {
      await navigator.clipboard.writeText(result.text);
    } catch (e) {
      // Without the asynchronous clipboard (an insecure origin), a selection.
      const scratch = document.createElement('textarea');
      scratch.value = result.text;
      document.body.append(scratch);
      scratch.select();
      document.execCommand('copy');
      scratch.remove();
    }
    button.classList.add('copied');
    announce.textContent = `Copied ${result.text}`;
    setTimeout(() => button.classList.remove('copied'), 1200);
  }

  // One answer at a time is in the tab order (a roving tab stop): a long
  // document is one Tab away from the editor, not a thousand.
  let tabStop = null;
  function setTabStop(index) {
    focusIndex = index;
    const button = items[index] ? items[index].firstChild : null;
    if (button === tabStop) return;
    if (tabStop) tabStop.tabIndex = -1;
    if (button) button.tabIndex = 0;
    tabStop = button;
  }

  function focusAnswer(index) {
    if (!items.length) return;
    setTabStop(Math.max(0, Math.min(items.length - 1, index)));
    items[focusIndex].firstChild.focus();
  }

  function caretToLine(index) {
    const parts = input.value.split('\n');
    let at = 0;
    for (let i = 0; i < index && i < parts.length; ++i) at += parts[i].length + 1;
    input.focus();
    input.setSelectionRange(at + (parts[index] || '').length, at + (parts[index] || '').length);
  }

  answers.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) copy(+button.dataset.index);
  });
  answers.addEventListener('keydown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    const index = +button.dataset.index;
    const moves = { ArrowDown: index + 1, ArrowUp: index - 1, Home: 0, End: items.length - 1,
                    PageDown: index + 10, PageUp: index - 10 };
    if (event.key in moves) {
      event.preventDefault();
      focusAnswer(moves[event.key]);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      caretToLine(index);
    }
  });
  // Tabbing into the answers lands on the line being edited.
  input.addEventListener('keyup', () => setTabStop(Math.min(caretLine(), Math.max(0, items.length - 1))));
  input.addEventListener('input', onInput);

  // --- rates -------------------------------------------------------------

  function readStoredRates() {
    try {
      const stored = JSON.parse(localStorage.getItem(RATES_KEY) || 'null');
      return stored && typeof stored.document === 'string' && typeof stored.date === 'number' ? stored : null;
    } catch (e) {
      return null;
    }
  }

  function day(ms) { return new Date(ms).toISOString().slice(0, 10); }

  function showRates(stored, note) {
    if (!stored) {
      ratesStatus.textContent = `No exchange rates${note ? ` (${note})` : ''}: currency lines answer error.`;
    } else if (Date.now() - stored.date > RATES_STALE_MS) {
      ratesStatus.textContent = `Exchange rates of ${day(stored.date)}, stale${note ? ` (${note})` : ''}.`;
    } else {
      ratesStatus.textContent = `Exchange rates of ${day(stored.date)}.`;
    }
  }

  function applyRates(stored) {
    try {
      api.setRates(stored.document);
      rates = stored.document;
      return true;
    } catch (e) {
      return false;
    }
  }

  async function refreshRates(stored) {
    const meta = document.querySelector('meta[name="ravix-rates-url"]');
    const url = meta ? meta.content.trim() : '';
    if (!url) return showRates(stored, 'no rates address configured');
    if (stored && Date.now() - stored.date <= RATES_STALE_MS) return showRates(stored);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), 10000);
    try {
      const response = await fetch(url, { signal: abort.signal, cache: 'no-store' });
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      const text = await response.text();
      const parsed = JSON.parse(text);
      const fresh = {
        document: text,
        date: typeof parsed.time_last_update_unix === 'number' ? parsed.time_last_update_unix * 1000 : Date.now(),
      };
      if (!applyRates(fresh)) throw new Error('not a rates document');
      localStorage.setItem(RATES_KEY, JSON.stringify(fresh));
      showRates(fresh);
      lines = [];
      update(input.value);
    } catch (e) {
      showRates(stored, navigator.onLine === false ? 'offline' : 'download failed');
    } finally {
      clearTimeout(timer);
    }
  }

  // --- start -------------------------------------------------------------

  let rates = null;  // the rates document applied, for a restarted module

  async function restart() {
    status.textContent = 'The calculator failed on this document and was restarted.';
    try {
      api = await loadRavix(createRavix);
      if (rates) api.setRates(rates);
      lines = [];
      results = [];
      shown = [];
      update(input.value);
    } catch (e) {
      status.textContent = `The calculator could not be restarted: ${e.message || e}`;
    }
  }

  async function start() {
    try {
      api = await loadRavix(createRavix);
    } catch (e) {
      status.textContent = `The calculator could not be loaded: ${e.message || e}`;
      return;
    }
    const stored = readStoredRates();
    if (stored && !applyRates(stored)) localStorage.removeItem(RATES_KEY);
    const kept = localStorage.getItem(DOCUMENT_KEY);
    input.value = kept === null ? SAMPLE : kept;
    update(input.value);
    input.disabled = false;
    input.focus();
    stats.interactiveMs = performance.now();
    status.textContent = 'Ready: answers update as you type.';
    showRates(readStoredRates());
    refreshRates(readStoredRates());
  }

  start();
})();
