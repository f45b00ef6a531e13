// The wall clock of the browser build, which a caller can pin
// (Module.ravixClockMs, milliseconds since the epoch) so that `now` and
// `today` give known answers; unpinned it is the browser's. Replaces
// emscripten's own clock_time_get, which reads Date.now() alone.
mergeInto(LibraryManager.library, {
  clock_time_get__deps: ['emscripten_get_now'],
  clock_time_get__sig: 'iiiii',
  clock_time_get: function(clk_id, precision_low, precision_high, ptime) {
    var now;
    if (clk_id === 0) {
      now = typeof Module['ravixClockMs'] === 'number' ? Module['ravixClockMs'] : Date.now();
    } else if (clk_id === 1) {
      now = _emscripten_get_now();
    } else {
      return 28;  // EINVAL
    }
    var nsec = Math.round(now * 1000 * 1000);
    HEAP32[ptime >> 2] = nsec >>> 0;
    HEAP32[(ptime + 4) >> 2] = (nsec / Math.pow(2, 32)) >>> 0;
    return 0;
  },
});
