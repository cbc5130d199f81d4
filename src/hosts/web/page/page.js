"use strict";
// The page around the program: the canvas, the keys, the browser's storage, the clocks and
// the frame timer. The program (zuduzoze.js and zuduzoze.wasm) calls in through
// ZuduzozePage; the page calls the program's few exports.
//
// For tests the query ?now=YYYY-MM-DD+hh:mm:ss sets the local clock reading, which then
// stands still, and &passes=N holds the main loop after its Nth pass until a key, as
// zuduzoze-shot's --now and --passes do.

const ZuduzozePage = (() => {
    const recordKey = "zuduzoze.dat";
    // What the program and the page both know (the screen's size, the frame rate, the key
    // modifiers' bits): read from the program once it is loaded.
    let shared = null;
    let framePeriod_ms = 0;

    const params = new URLSearchParams(location.search);
    const fakeNow = parseReading(params.get("now"));
    const holdPasses = Math.max(0, Math.floor(Number(params.get("passes")) || 0));

    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d", { alpha: false });
    let image = null;
    let chosen = null;
    let wake = null;
    let timer = 0;
    let nextFrameAt_ms = 0;
    const page = { state: "loading", waitingIn: null, status: null, framesPresented: 0 };

    function parseReading(text) {
        if (!text) {
            return null;
        }
        const m = /^(\d{4})-(\d\d)-(\d\d)[ T](\d\d):(\d\d):(\d\d)(?:\.(\d\d))?$/.exec(text);
        return m ? m.slice(1).map((field) => Number(field || 0)) : null;
    }

    // Storage: the record's 55 bytes as base64 under one key. One setItem is atomic.
    function encode(bytes) {
        return btoa(String.fromCharCode(...bytes));
    }
    function decode(text) {
        try {
            return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
        } catch (error) {
            // Damaged beyond reading: as short as a file can be.
            return new Uint8Array(0);
        }
    }
    // The stored bytes, null when there are none; throws when storage is refused.
    function storedBytes() {
        const storage = window.localStorage;
        if (!storage) {
            throw new Error("no storage");
        }
        const text = storage.getItem(recordKey);
        return text === null ? null : decode(text);
    }
    function copyOut(bytes, buffer, capacity) {
        const length = Math.min(bytes.length, capacity);
        HEAPU8.set(bytes.subarray(0, length), buffer);
        return length;
    }

    page.readRecord = (buffer, capacity) => {
        try {
            const bytes = storedBytes();
            return bytes === null ? -1 : copyOut(bytes, buffer, capacity);
        } catch (error) {
            return -2;
        }
    };
    // 0 done, 1 refused, 2 full, 3 a record is there already.
    page.createRecord = (bytes) => {
        try {
            if (storedBytes() !== null) {
                return 3;
            }
            window.localStorage.setItem(recordKey, encode(bytes));
        } catch (error) {
            const full = error && (error.name === "QuotaExceededError" || error.code === 22);
            return full ? 2 : 1;
        }
        updateSave();
        return 0;
    };
    page.chosenFile = (buffer, capacity) => (chosen ? copyOut(chosen, buffer, capacity) : -1);

    // Clocks. The program reads the zone's offsets and turns a test's local reading into the
    // instant it names, as it does for the window and zuduzoze-shot.
    page.fixedReading = () => fakeNow;
    page.realTimeMs = () => Date.now();
    page.utcOffsetSecondsAt = (unixSeconds) =>
        Math.round(-new Date(unixSeconds * 1000).getTimezoneOffset() * 60);
    page.monotonicMs = () => performance.now();
    page.holdAfterPasses = () => holdPasses;

    // Frames: the program sleeps here between its frames, a key wakes it at once, and a
    // hidden page does not run it at all.
    page.nextFrame = (waiting) => {
        page.waitingIn = waiting;
        return new Promise((resolve) => {
            wake = () => {
                wake = null;
                clearTimeout(timer);
                resolve();
            };
            if (!document.hidden) {
                armTimer();
            }
        });
    };
    function armTimer() {
        const now = performance.now();
        nextFrameAt_ms = Math.max(nextFrameAt_ms + framePeriod_ms, now);
        timer = setTimeout(() => wake && wake(), nextFrameAt_ms - now);
    }
    document.addEventListener("visibilitychange", () => {
        if (!wake) {
            return;
        }
        if (document.hidden) {
            clearTimeout(timer);
        } else {
            wake();
        }
    });

    page.putRects = (rgba, rects, count) => {
        if (!image || image.data.buffer !== HEAPU8.buffer || image.rgba !== rgba) {
            const width = shared.screenWidth_px;
            const height = shared.screenHeight_px;
            image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                  width, height);
            image.rgba = rgba;
        }
        for (let i = 0; i < count; ++i) {
            const at = (rects >> 2) + 4 * i;
            context.putImageData(image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                                 HEAP32[at + 3]);
        }
        page.framesPresented++;
    };

    page.ended = (status) => {
        page.state = "ended";
        page.status = status;
        page.waitingIn = null;
        const how = status === 0 ? "ended" : "ended after an error";
        document.getElementById("ended-text").textContent =
            `Zuduzoze has ${how} (exit status ${status}). Start it again to go on counting.`;
        document.getElementById("ended").hidden = false;
    };

    // What the screen's text rows say, for tests.
    page.screenText = () => UTF8ToString(Module._zuduzoze_screen_text());

    // Keys: what they mean is the program's own table, shared with the window.
    function layoutCharacter(event) {
        const characters = [...event.key];
        if (characters.length !== 1) {
            return 0;
        }
        const character = /^[A-Z]$/.test(event.key) ? event.key.toLowerCase() : event.key;
        return character.codePointAt(0);
    }
    function modifiers(event) {
        const modifierBits = shared.modifierBits;
        let bits = 0;
        bits |= event.ctrlKey ? modifierBits.ctrl : 0;
        bits |= event.shiftKey ? modifierBits.shift : 0;
        bits |= event.altKey ? modifierBits.alt : 0;
        bits |= event.getModifierState("CapsLock") ? modifierBits.capsLock : 0;
        bits |= event.getModifierState("NumLock") ? modifierBits.numLock : 0;
        return bits;
    }
    document.addEventListener("keydown", (event) => {
        if (page.state !== "running") {
            return;
        }
        const kind = Module.ccall("zuduzoze_key_down", "string", ["string", "number", "number"],
                                  [event.code, layoutCharacter(event), modifiers(event)]);
        if (kind === "none") {
            return;
        }
        event.preventDefault();
        if (kind === "toggleFullscreen") {
            if (!event.repeat) {
                toggleFullscreen();
            }
            return;
        }
        if (wake) {
            wake();
        }
    });
    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(() => {});
        }
    }

    // The picture fills the window as the desktop window does, placed by the same rule: the
    // largest whole factor of device pixels, centred on black, or shrunk to fit in a window
    // smaller than it.
    function fit() {
        const ratio = window.devicePixelRatio || 1;
        const at = Module._zuduzoze_picture_placement(Math.floor(innerWidth * ratio),
                                                      Math.floor(innerHeight * ratio)) >> 2;
        canvas.style.width = `${HEAP32[at + 2] / ratio}px`;
        canvas.style.height = `${HEAP32[at + 3] / ratio}px`;
    }

    function showIcon() {
        const size = 64;
        const at = Module._zuduzoze_icon(size) >> 2;
        const pixels = HEAPU32.subarray(at, at + size * size);
        const icon = document.createElement("canvas");
        icon.width = size;
        icon.height = size;
        const iconImage = icon.getContext("2d").createImageData(size, size);
        pixels.forEach((argb, i) => {
            iconImage.data.set([argb >>> 16 & 255, argb >>> 8 & 255, argb & 255, argb >>> 24], 4 * i);
        });
        icon.getContext("2d").putImageData(iconImage, 0, 0);
        document.getElementById("icon").href = icon.toDataURL("image/png");
    }

    // Saving and loading the record as a data file, so a span moves between the desktop
    // program and the page.
    function updateSave() {
        let bytes = null;
        try {
            bytes = storedBytes();
        } catch (error) {
            bytes = null;
        }
        document.getElementById("save").disabled = bytes === null;
    }
    document.getElementById("save").addEventListener("click", () => {
        const bytes = storedBytes();
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        link.download = recordKey;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    });
    document.getElementById("start-again").addEventListener("click", () => location.reload());

    // Starts at once when the browser holds a record (or refuses storage: the program says
    // so); otherwise lets the person choose a new span or a data file to start from.
    function chooseStart() {
        let stored = null;
        try {
            stored = storedBytes();
        } catch (error) {
            return Promise.resolve();
        }
        if (stored !== null) {
            return Promise.resolve();
        }
        const panel = document.getElementById("choice");
        const input = document.getElementById("file");
        panel.hidden = false;
        page.state = "choosing";
        return new Promise((resolve) => {
            document.getElementById("start-new").addEventListener("click", resolve);
            document.getElementById("start-from-file").addEventListener("click", () => input.click());
            input.addEventListener("change", async () => {
                if (input.files.length === 1) {
                    chosen = new Uint8Array(await input.files[0].arrayBuffer());
                    resolve();
                }
            });
        }).then(() => {
            panel.hidden = true;
        });
    }

    // Installable and working without its server: the service worker keeps the site's files.
    // Without one (an insecure origin, a browser that has none) the page works as a plain page.
    function keepForOffline() {
        if (navigator.serviceWorker) {
            navigator.serviceWorker.register("service-worker.js").catch((error) => {
                console.warn(`The page will not work offline: ${error.message}`);
            });
        }
    }

    page.runtimeReady = async () => {
        keepForOffline();
        shared = JSON.parse(UTF8ToString(Module._zuduzoze_shared_values()));
        framePeriod_ms = 1000 / shared.mostFramesPerSecond;
        canvas.width = shared.screenWidth_px;
        canvas.height = shared.screenHeight_px;
        window.addEventListener("resize", fit);
        fit();
        showIcon();
        updateSave();
        await chooseStart();
        page.state = "running";
        canvas.focus();
        Module.callMain([]);
    };
    return page;
})();

// eslint-disable-next-line no-var -- the program's glue declares Module again, with var.
var Module = {
    onRuntimeInitialized: () => ZuduzozePage.runtimeReady(),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
};
