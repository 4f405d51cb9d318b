// The browser side of the web backend, run before the game's module starts: the canvas and its
// pictures, text in the page's font, Web Audio, pointers, keys and visibility into the game, the
// settings folder in IndexedDB, and the hooks the page's tests read (window.spectraHost).

var SpectraPage = {
  canvas: null,
  context: null,
  fontFamily: "Liberation Sans",
  images: new Map(),      // id -> {bitmap or null while decoding, failed}
  nextImage: 1,
  tinted: new Map(),      // "id:rect:rgb" -> canvas, a bounded cache of tinted areas
  measureContext: null,
  ascent: new Map(),      // font size -> ascent above the baseline, in pixels of that size
  syncing: false,
  syncAgain: false,
  syncs: 0,

  // --- the canvas ---------------------------------------------------------------------------
  attach: function (canvas) {
    SpectraPage.canvas = canvas;
    SpectraPage.context = canvas.getContext("2d", { alpha: false });
  },
  // The canvas's backing pixels follow its size on the page times the screen's density.
  fitCanvas: function () {
    const canvas = SpectraPage.canvas;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  },
  // The whole canvas is cleared, bars too; then drawing keeps to the picture, as screens draw past
  // its edges (a wheel half off the side), which would show on the bars.
  beginFrame: function (r, g, b, x, y, width, height) {
    const ctx = SpectraPage.context;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
    ctx.fillRect(0, 0, SpectraPage.canvas.width, SpectraPage.canvas.height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, width, height);
    ctx.clip();
  },
  endFrame: function () { SpectraPage.context.restore(); },

  // --- pictures -----------------------------------------------------------------------------
  // Decoding is asynchronous: until a picture is ready its sprites are not drawn.
  loadImage: function (path) {
    const id = SpectraPage.nextImage++;
    const entry = { bitmap: null, failed: false };
    SpectraPage.images.set(id, entry);
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      entry.failed = true;
      console.error("renderer: cannot read " + path);
      return id;
    }
    createImageBitmap(new Blob([bytes], { type: "image/png" })).then(
      function (bitmap) { entry.bitmap = bitmap; },
      function () { entry.failed = true; console.error("renderer: cannot decode " + path); });
    return id;
  },
  dropImage: function (id) {
    const entry = SpectraPage.images.get(id);
    if (entry && entry.bitmap) entry.bitmap.close();
    SpectraPage.images.delete(id);
    for (const key of SpectraPage.tinted.keys()) {
      if (key.startsWith(id + ":")) SpectraPage.tinted.delete(key);
    }
  },
  // The canvas has no tint: a tinted area is multiplied by its colour once, on a canvas of its own.
  tintedArea: function (id, bitmap, sx, sy, sw, sh, r, g, b) {
    const key = id + ":" + sx + "," + sy + "," + sw + "," + sh + ":" + r + "," + g + "," + b;
    let area = SpectraPage.tinted.get(key);
    if (area) return area;
    area = document.createElement("canvas");
    area.width = Math.max(1, Math.ceil(sw));
    area.height = Math.max(1, Math.ceil(sh));
    const ctx = area.getContext("2d");
    ctx.drawImage(bitmap, sx, sy, sw, sh, 0, 0, sw, sh);
    ctx.globalCompositeOperation = "multiply";
    ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
    ctx.fillRect(0, 0, sw, sh);
    ctx.globalCompositeOperation = "destination-in";
    ctx.drawImage(bitmap, sx, sy, sw, sh, 0, 0, sw, sh);
    if (SpectraPage.tinted.size >= 256) SpectraPage.tinted.delete(SpectraPage.tinted.keys().next().value);
    SpectraPage.tinted.set(key, area);
    return area;
  },
  // The transform takes the area's texture pixels to canvas pixels.
  drawImage: function (id, a, b, c, d, e, f, sx, sy, sw, sh, alpha, r, g, bl) {
    const entry = SpectraPage.images.get(id);
    if (!entry || !entry.bitmap || alpha <= 0) return 0;
    const ctx = SpectraPage.context;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.globalAlpha = alpha;
    if (r === 255 && g === 255 && bl === 255) {
      ctx.drawImage(entry.bitmap, sx, sy, sw, sh, sx, sy, sw, sh);
    } else {
      ctx.drawImage(SpectraPage.tintedArea(id, entry.bitmap, sx, sy, sw, sh, r, g, bl), 0, 0, sw, sh, sx, sy, sw, sh);
    }
    return 1;
  },
  imagesPending: function () {
    let pending = 0;
    for (const entry of SpectraPage.images.values()) if (!entry.bitmap && !entry.failed) pending++;
    return pending;
  },

  // --- text ---------------------------------------------------------------------------------
  font: function (size) { return size + "px \"" + SpectraPage.fontFamily + "\""; },
  measurer: function () {
    if (!SpectraPage.measureContext) SpectraPage.measureContext = document.createElement("canvas").getContext("2d");
    return SpectraPage.measureContext;
  },
  // Width of one line, and ascent plus descent of the font, at this size in pixels.
  measureLine: function (text, size) {
    const ctx = SpectraPage.measurer();
    ctx.font = SpectraPage.font(size);
    ctx.fontKerning = "normal";  // "auto" leaves some pairs unkerned; the Java host kerns them all
    const metrics = ctx.measureText(text);
    return { width: metrics.width, ascent: metrics.fontBoundingBoxAscent, descent: metrics.fontBoundingBoxDescent };
  },
  // A line hangs from the top of its box: its baseline lies one ascent below, as in the desktop's
  // line images. The transform takes the line's box (y down from its top left) to canvas pixels.
  drawText: function (text, size, a, b, c, d, e, f, clip, cx, cy, cw, ch, alpha, r, g, bl) {
    const ctx = SpectraPage.context;
    const measured = SpectraPage.measureLine(text, size);
    ctx.save();
    ctx.setTransform(a, b, c, d, e, f);
    if (clip) {
      ctx.beginPath();
      ctx.rect(cx, cy, cw, ch);
      ctx.clip();
    }
    ctx.globalAlpha = alpha;
    ctx.font = SpectraPage.font(size);
    ctx.fontKerning = "normal";
    ctx.textBaseline = "alphabetic";
    ctx.fillStyle = "rgb(" + r + "," + g + "," + bl + ")";
    ctx.fillText(text, 0, measured.ascent);
    ctx.restore();
  },

  // --- sound --------------------------------------------------------------------------------
  // Browsers let sound start only after the player touched the page: until then the music that
  // should play is remembered, and starts with the first tap. Effects before it are dropped.
  audio: null,
  // Every voice passes through the mix, as on the desktop: the clips peak at 0.5 of full scale for
  // the theme and 0.7 for an effect, so at half gain with at most two effects at once the loudest
  // moment is 0.5 * 0.5 + 2 * 0.7 * 0.5 = 0.95 of full scale and the output never clips.
  mix: null,
  effects: [],            // effect sources still sounding, the one started first first
  buffers: new Map(),     // path -> Promise of AudioBuffer (null when it cannot be decoded)
  music: { path: null, loop: false, state: "none", source: null, startedAt: 0, offset: 0, generation: 0 },
  unlockAudio: function () {
    if (SpectraPage.audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    SpectraPage.audio = new Context();
    SpectraPage.mix = SpectraPage.audio.createGain();
    SpectraPage.mix.gain.value = 0.5;
    SpectraPage.mix.connect(SpectraPage.audio.destination);
    SpectraPage.audio.resume();
    if (SpectraPage.music.state === "playing") SpectraPage.startMusic(SpectraPage.music.offset);
  },
  buffer: function (path) {
    let found = SpectraPage.buffers.get(path);
    if (found) return found;
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.error("audio: cannot read " + path);
      found = Promise.resolve(null);
      SpectraPage.buffers.set(path, found);
      return found;
    }
    const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    found = SpectraPage.audio.decodeAudioData(copy).catch(function () {
      console.error("audio: cannot decode " + path);
      return null;
    });
    SpectraPage.buffers.set(path, found);
    return found;
  },
  playEffect: function (path) {
    const audio = SpectraPage.audio;
    if (!audio) return;
    SpectraPage.buffer(path).then(function (buffer) {
      if (!buffer) return;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(SpectraPage.mix);
      const effects = SpectraPage.effects;
      // A third effect takes the place of the one started first: it has mostly faded, and the new
      // one is what the player just did.
      if (effects.length >= 2) {
        const oldest = effects.shift();
        oldest.onended = null;
        oldest.stop();
      }
      effects.push(source);
      source.onended = function () {
        const at = effects.indexOf(source);
        if (at >= 0) effects.splice(at, 1);
      };
      source.start();
    });
  },
  stopSource: function () {
    const music = SpectraPage.music;
    if (music.source) {
      music.source.onended = null;
      try { music.source.stop(); } catch (e) { /* never started */ }
      music.source.disconnect();
      music.source = null;
    }
  },
  startMusic: function (offset) {
    const music = SpectraPage.music;
    const audio = SpectraPage.audio;
    if (!audio || !music.path) return;
    const generation = ++music.generation;
    SpectraPage.buffer(music.path).then(function (buffer) {
      if (!buffer || generation !== music.generation || music.state !== "playing") return;
      SpectraPage.stopSource();
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(SpectraPage.mix);
      source.onended = function () { if (music.source === source) { music.source = null; music.state = "stopped"; } };
      music.startedAt = audio.currentTime - offset;
      source.start(0, offset % buffer.duration);
      music.source = source;
    });
  },
  playMusic: function (path, loop) {
    const music = SpectraPage.music;
    SpectraPage.stopSource();
    music.path = path;
    music.loop = loop;
    music.state = "playing";
    music.offset = 0;
    SpectraPage.startMusic(0);
  },
  stopMusic: function () {
    SpectraPage.stopSource();
    SpectraPage.music.generation++;
    if (SpectraPage.music.state !== "none") SpectraPage.music.state = "stopped";
  },
  pauseMusic: function () {
    const music = SpectraPage.music;
    if (music.state !== "playing") return;
    music.offset = SpectraPage.audio && music.source ? SpectraPage.audio.currentTime - music.startedAt : music.offset;
    SpectraPage.stopSource();
    music.generation++;
    music.state = "paused";
  },
  resumeMusic: function () {
    const music = SpectraPage.music;
    if (music.state !== "paused") return;
    music.state = "playing";
    SpectraPage.startMusic(music.offset);
  },
  musicPlaying: function () { return SpectraPage.music.state === "playing"; },

  // --- keys ---------------------------------------------------------------------------------
  // The keys the game answers, by their number for spectra_key (WebRunner.cpp's kPageKeys keeps
  // the same order after Escape, the back key). A key the game takes does not scroll the page or
  // move the browser's own focus.
  keyCodes: ["Escape", "Tab", "ShiftTab", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Enter", "Space",
             "KeyD", "KeyH", "KeyP", "Digit1", "Digit2", "Digit3", "Digit4"],
  keyNumber: function (event) {
    let name = event.code;
    if (name === "Tab" && event.shiftKey) name = "ShiftTab";
    else if (name === "NumpadEnter") name = "Enter";
    else if (/^Numpad[1-4]$/.test(name)) name = "Digit" + name.slice(6);
    return SpectraPage.keyCodes.indexOf(name);
  },
  hookKeys: function () {
    // A held key's repeats go too: the game lets the focus's walking keys repeat and no other.
    document.addEventListener("keydown", function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const number = SpectraPage.keyNumber(event);
      if (number < 0) return;
      event.preventDefault();
      Module._spectra_key(number, event.repeat ? 1 : 0);
    });
  },

  // --- settings -----------------------------------------------------------------------------
  // The settings folder lives in IndexedDB; every flush of the store writes it back. One write at
  // a time: a flush during a write is written once that one is done.
  syncSettings: function () {
    if (SpectraPage.syncing) {
      SpectraPage.syncAgain = true;
      return;
    }
    SpectraPage.syncing = true;
    FS.syncfs(false, function (error) {
      SpectraPage.syncing = false;
      if (error) console.error("settings: not written to IndexedDB: " + error);
      else SpectraPage.syncs++;
      if (SpectraPage.syncAgain) {
        SpectraPage.syncAgain = false;
        SpectraPage.syncSettings();
      }
    });
  },
};
