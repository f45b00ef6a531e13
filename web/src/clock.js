// The wall clock of the browser build, which a caller can pin
// (Module.ravixClockMs, milliseconds since the epoch) so that `now` and
// `today` give known answers; unpinned it is the browser's. Replaces
// emscripten's clock_gettime (what the C++ library's system_clock reads),
// which reads Date.now() alone. emscripten 3.1.6's time_t has 32 bits: the
// clock ends in 2038, as its own does.
mergeInto(LibraryManager.library, {
  clock_gettime__sig: 'iii',
  clock_gettime__deps: ['emscripten_get_now', '$setErrNo'],
  clock_gettime: function(clk_id, tp) {
    var now;
    if (clk_id === {{{ cDefine('CLOCK_REALTIME') }}}) {
      now = typeof Module['ravixClockMs'] === 'number' ? Module['ravixClockMs'] : Date.now();
    } else if (clk_id === {{{ cDefine('CLOCK_MONOTONIC') }}} || clk_id === {{{ cDefine('CLOCK_MONOTONIC_RAW') }}}) {
      now = _emscripten_get_now();
    } else {
      setErrNo({{{ cDefine('EINVAL') }}});
      return -1;
    }
    var seconds = Math.floor(now / 1000);
    {{{ makeSetValue('tp', C_STRUCTS.timespec.tv_sec, 'seconds', 'i32') }}};
    {{{ makeSetValue('tp', C_STRUCTS.timespec.tv_nsec, '((now - seconds * 1000) * 1000 * 1000)|0', 'i32') }}};
    return 0;
  },
  __clock_gettime__sig: 'iii',
  __clock_gettime: 'clock_gettime',
});
