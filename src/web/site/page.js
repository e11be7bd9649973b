// The page around the game: it loads the program into the canvas (Qt's loader), turns a
// finger's tap into a left click and a long press into a right click, lays the name
// field over the name box while a name is typed (the program asks for it), shows the
// page that starts the game again once it has ended, and has the service worker keep
// the site for offline starts.
var tavreloPage = (function () {
  "use strict";
  var japanese = /^ja\b/i.test(navigator.language || "");
  var texts = japanese
    ? { loading: "読み込み中…", failed: "ゲームを始められませんでした: ", ended: "ゲームを終了しました。",
        again: "もう一度始める", licences: "ライセンス" }
    : { loading: "Loading…", failed: "The game could not start: ", ended: "The game has ended.",
        again: "Start again", licences: "Licences" };
  var LONG_PRESS_MS = 500;
  var SLOP_PX = 10;
  var loader = null;
  var canvas = null;
  var field = null;

  function byId(id) { return document.getElementById(id); }
  function program() { return loader && loader.module(); }
  function showOnly(section) {
    byId("status").hidden = section !== "status";
    byId("ended").hidden = section !== "ended";
    canvas.style.visibility = section === "canvas" ? "visible" : "hidden";
  }
  function say(text) {
    byId("status-text").textContent = text;
    showOnly("status");
  }

  // Qt reads mouse-type pointer events only; a finger's are answered here, once it is
  // clear whether it tapped or held.
  function pointer(type, x, y, button) {
    canvas.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, composed: true, pointerType: "mouse", pointerId: 1,
      isPrimary: true, clientX: x, clientY: y, button: type === "pointermove" ? -1 : button,
      buttons: type === "pointerdown" ? (button === 2 ? 2 : 1) : 0
    }));
  }
  function click(x, y, button) {
    canvas.focus();  // as a click would: the keys then go to the game
    pointer("pointermove", x, y, button);
    pointer("pointerdown", x, y, button);
    pointer("pointerup", x, y, button);
  }
  function setUpTouch() {
    // The pointer our clicks name may have no capture to take.
    ["setPointerCapture", "releasePointerCapture"].forEach(function (name) {
      var real = canvas[name];
      canvas[name] = function (id) { try { real.call(canvas, id); } catch (e) { /* none */ } };
    });
    var press = null;
    function finger(e) { return e.target === canvas && e.pointerType !== "mouse"; }
    window.addEventListener("pointerdown", function (e) {
      if (!finger(e)) return;
      e.stopPropagation();
      e.preventDefault();
      var x = e.clientX, y = e.clientY;
      press = { id: e.pointerId, x: x, y: y, timer: setTimeout(function () {
        press = null;
        click(x, y, 2);
      }, LONG_PRESS_MS) };
    }, { capture: true });
    window.addEventListener("pointermove", function (e) {
      if (!finger(e)) return;
      e.stopPropagation();
      if (press && press.id === e.pointerId &&
          Math.hypot(e.clientX - press.x, e.clientY - press.y) > SLOP_PX) {
        clearTimeout(press.timer);
        press = null;
      }
    }, { capture: true });
    ["pointerup", "pointercancel"].forEach(function (type) {
      window.addEventListener(type, function (e) {
        if (!finger(e)) return;
        e.stopPropagation();
        if (!press || press.id !== e.pointerId) return;
        clearTimeout(press.timer);
        if (type === "pointerup") click(press.x, press.y, 0);
        press = null;
      }, { capture: true });
    });
    // Qt would make clicks of the touches too, and the browser would pan and zoom.
    ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (type) {
      window.addEventListener(type, function (e) {
        if (e.target !== canvas) return;
        e.stopPropagation();
        e.preventDefault();
      }, { capture: true, passive: false });
    });
  }

  // The name field: the browser's own text field, so that its input method and a
  // phone's keyboard work; every change goes to the name box, whose text (cut as the
  // box cuts it) comes back.
  function typed() { if (program()) program().tavreloNameTyped(field.value); }
  function makeField() {
    field = document.createElement("input");
    field.id = "name-field";
    field.type = "text";
    field.autocomplete = "off";
    field.spellcheck = false;
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("enterkeyhint", "done");
    field.addEventListener("input", function (e) { if (!e.isComposing) typed(); });
    field.addEventListener("compositionend", typed);
    field.addEventListener("keydown", function (e) {
      if (e.isComposing || e.keyCode === 229) return;
      if (e.key === "Enter" || e.key === "Escape" || e.key === "Tab") {
        e.preventDefault();
        if (program()) program().tavreloNameKey(e.key);
      }
    });
    field.addEventListener("blur", function () { field.hidden = true; });
    field.hidden = true;
    document.body.appendChild(field);
  }
  function openNameField(x, y, width, height, fontPx, text) {
    if (!field) makeField();
    var s = field.style;
    s.left = x + "px";
    s.top = y + "px";
    s.width = width + "px";
    s.height = height + "px";
    s.fontSize = fontPx + "px";
    field.value = text;
    field.hidden = false;
    field.focus();
    field.setSelectionRange(text.length, text.length);
  }
  function setNameField(text) {
    if (field && !field.hidden && field.value !== text) field.value = text;
  }
  function closeNameField() {
    if (field && !field.hidden) {
      field.hidden = true;
      field.blur();
    }
  }

  // On a phone the page is as wide as the main window with its frame (index.html's
  // viewport), and the browser scales it to the screen: its devicePixelRatio is then the
  // screen's pixels per page pixel, at which Qt draws. (Qt's own QT_SCALE_FACTOR would
  // misplace the clicks in every window away from the page's corner.)

  function start() {
    document.documentElement.lang = japanese ? "ja" : "en";
    canvas = byId("screen");
    byId("again").textContent = texts.again;
    byId("ended-text").textContent = texts.ended;
    byId("licences").textContent = texts.licences;
    byId("again").addEventListener("click", function () { location.reload(); });
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("tavrelo: no offline copy:", e);
      });
    }
    setUpTouch();
    say(texts.loading);
    loader = QtLoader({
      canvasElements: [canvas],
      showLoader: function () { say(texts.loading); },
      showError: function (error) { say(texts.failed + error); },
      showExit: function () { showOnly("ended"); },
      showCanvas: function () { showOnly("canvas"); return canvas; }
    });
    loader.loadEmscriptenModule("tavrelo");
    // The page may take its phone width only after Qt has measured the canvas.
    if (window.ResizeObserver) {
      new ResizeObserver(function () {
        if (loader.status === "Running") loader.resizeCanvasElement(canvas);
      }).observe(canvas);
    }
  }

  return {
    start: start,
    openNameField: openNameField,
    setNameField: setNameField,
    closeNameField: closeNameField,
    // The program has painted its main window (the tests wait for it).
    firstPaint: function () { window.tavreloFirstPaint = performance.now(); },
    ended: function () { closeNameField(); showOnly("ended"); }
  };
})();
