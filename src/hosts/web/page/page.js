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
    const page = { state: "loading", waitingIn: null, status: null, framesPresented: 0, kept: null };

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

    // The record another tab stored first, when this one lost the race to store its own:
    // read from here on, since this tab's copy of storage may not show it yet.
    let adopted = null;

    page.readRecord = (buffer, capacity) => {
        try {
            const bytes = adopted ?? storedBytes();
            return bytes === null ? -1 : copyOut(bytes, buffer, capacity);
        } catch (error) {
            return -2;
        }
    };

    // Between tabs, IndexedDB decides: its read-write transactions on one store run one at
    // a time across the browser's tabs, and each reads what the one before committed, which
    // a tab's own copy of localStorage does not promise. Null where there is none.
    function openClaims() {
        return new Promise((resolve) => {
            try {
                const request = indexedDB.open("zuduzoze", 1);
                request.onupgradeneeded = () => request.result.createObjectStore("claims");
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => resolve(null);
                request.onblocked = () => resolve(null);
            } catch (error) {
                resolve(null);
            }
        });
    }
    // Claims the record for these bytes unless another tab has: the bytes that stand.
    async function claim(bytes) {
        const claims = await openClaims();
        if (!claims) {
            return bytes;
        }
        return new Promise((resolve) => {
            let standing = bytes;
            const transaction = claims.transaction("claims", "readwrite");
            const store = transaction.objectStore("claims");
            const read = store.get(recordKey);
            read.onsuccess = () => {
                if (read.result === undefined) {
                    store.put(bytes, recordKey);
                } else {
                    standing = new Uint8Array(read.result);
                }
            };
            const done = () => {
                claims.close();
                resolve(standing);
            };
            transaction.oncomplete = done;
            transaction.onabort = done;
        });
    }
    async function forgetClaim() {
        const claims = await openClaims();
        if (!claims) {
            return;
        }
        await new Promise((resolve) => {
            const transaction = claims.transaction("claims", "readwrite");
            transaction.objectStore("claims").delete(recordKey);
            transaction.oncomplete = resolve;
            transaction.onabort = resolve;
        });
        claims.close();
    }
    function sameBytes(one, other) {
        return one.length === other.length && one.every((byte, i) => byte === other[i]);
    }

    // 0 done, 1 refused, 2 full, 3 a record is there already. One step across tabs: under
    // the browser's lock for the record where there is one, and decided by the claim.
    function storeOnce(bytes) {
        try {
            const stored = storedBytes();
            if (stored !== null) {
                adopted = stored;
                return Promise.resolve(3);
            }
        } catch (error) {
            return Promise.resolve(1);
        }
        return claim(bytes).then((standing) => {
            if (!sameBytes(standing, bytes)) {
                adopted = standing;
                // The claim is the record: where this tab's storage shows none yet (the tab
                // that won has not stored it, or it was taken away by hand), it is stored
                // here too; the same bytes either way.
                try {
                    if (storedBytes() === null) {
                        window.localStorage.setItem(recordKey, encode(standing));
                    }
                } catch (error) {
                    // This tab still counts from it; storage says why at the next start.
                }
                return 3;
            }
            try {
                window.localStorage.setItem(recordKey, encode(bytes));
            } catch (error) {
                forgetClaim();
                const full = error && (error.name === "QuotaExceededError" || error.code === 22);
                return full ? 2 : 1;
            }
            updateSave();
            return 0;
        });
    }
    page.createRecord = (bytes) => (navigator.locks
        ? navigator.locks.request(recordKey, () => storeOnce(bytes))
        : storeOnce(bytes));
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
        keepForOffline();
    };

    // The cause of a fatal error in plain words, under the report; for a stored record that
    // cannot be used, the way out: save it, then start a new span.
    page.cause = null;
    page.showCause = (line, recordUnusable) => {
        page.cause = line;
        document.getElementById("cause-text").textContent =
            `${line.charAt(0).toUpperCase()}${line.slice(1)}.`;
        document.getElementById("cause").hidden = false;
        document.getElementById("record-tools").hidden = !recordUnusable;
    };

    page.ended = (status) => {
        page.state = "ended";
        page.status = status;
        page.waitingIn = null;
        const how = status === 0 ? "ended" : "ended after an error";
        const next = document.getElementById("record-tools").hidden
            ? "Start it again to go on counting."
            : "Starting it again would only repeat the error.";
        document.getElementById("ended-text").textContent =
            `Zuduzoze has ${how} (exit status ${status}). ${next}`;
        document.getElementById("ended").hidden = false;
        document.getElementById("start-again").focus();
    };

    // The screen's text for a person who does not see the canvas: the count, kept current
    // (a timer, not a live region: it changes every second), and the events a person must
    // know of, each announced once.
    page.showCount = (text) => {
        document.getElementById("count").textContent = text;
        nameCanvas();
    };
    page.announce = (text) => {
        document.getElementById("news").textContent = text;
    };

    // The canvas is named after how far the span has run, in whole days of the local clock:
    // a name that changes once a day.
    const dayMs = 24 * 3600 * 1000;
    let spanStartFields = null;
    function spanStart() {
        if (spanStartFields === null) {
            let bytes = null;
            try {
                bytes = storedBytes();
            } catch (error) {
                bytes = null;
            }
            // The start's six little-endian 16-bit fields lead the record.
            if (!bytes || bytes.length < 12) {
                return null;
            }
            const fields = new DataView(bytes.buffer, bytes.byteOffset, 12);
            spanStartFields = [0, 1, 2, 3, 4, 5].map((i) => fields.getInt16(2 * i, true));
        }
        return spanStartFields;
    }
    function nameCanvas() {
        const start = spanStart();
        if (!start) {
            return;
        }
        const [year, month, day, hour, minute, second] = start;
        const startMs = Date.UTC(year, month - 1, day, hour, minute, second);
        const now = new Date();
        const [nowYear, nowMonth, nowDay, nowHour, nowMinute, nowSecond] = fakeNow ??
            [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
             now.getSeconds()];
        const nowMs = Date.UTC(nowYear, nowMonth - 1, nowDay, nowHour, nowMinute, nowSecond);
        const spanDays = Math.round((Date.UTC(year + 10, month - 1, day, hour, minute, second) -
                                     startMs) / dayMs);
        const passed = Math.min(Math.max(Math.floor((nowMs - startMs) / dayMs), 0), spanDays);
        const name = `Zuduzoze hourglass, ${passed.toLocaleString("en")} days of ` +
            `${spanDays.toLocaleString("en")} passed`;
        if (canvas.getAttribute("aria-label") !== name) {
            canvas.setAttribute("aria-label", name);
        }
    }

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
    // A key ends the program as in the window, except a key for a button or the file
    // chooser that has the focus.
    function forControl(event) {
        return event.target instanceof Element && event.target.closest("button, input") !== null;
    }
    document.addEventListener("keydown", (event) => {
        if (page.state !== "running" || forControl(event)) {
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
    // Through the File System Access API where the browser has it (the person chooses the
    // file, and the page knows it was written), else as a download.
    const fileTypes = [{ description: "Zuduzoze start", accept: { "application/octet-stream": [".dat"] } }];
    async function saveCopy() {
        const bytes = storedBytes();
        if (!window.showSaveFilePicker) {
            const link = document.createElement("a");
            link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
            link.download = recordKey;
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 1000);
            return true;
        }
        let handle = null;
        try {
            handle = await window.showSaveFilePicker({ suggestedName: recordKey, types: fileTypes });
        } catch (error) {
            if (error.name === "AbortError") {
                return false;
            }
            throw error;
        }
        const writable = await handle.createWritable();
        await writable.write(bytes);
        await writable.close();
        return true;
    }
    document.getElementById("save").addEventListener("click", async () => {
        try {
            if (await saveCopy()) {
                noteCopySaved();
            }
        } catch (error) {
            showCopy(`The copy could not be saved: ${error.message}`);
        }
    });
    // The file to start from: the bytes, or null when the person chose none.
    async function pickFile(input) {
        if (!window.showOpenFilePicker) {
            input.click();
            return null;
        }
        try {
            const [handle] = await window.showOpenFilePicker({ types: fileTypes });
            return new Uint8Array(await (await handle.getFile()).arrayBuffer());
        } catch (error) {
            if (error.name !== "AbortError") {
                console.warn(`The file could not be read: ${error.message}`);
            }
            return null;
        }
    }

    // How safe the record is, beside the save button and as quiet as it: whether the browser
    // keeps it for good or may clear it (best-effort site data, evicted under storage
    // pressure), and when a copy was last saved as a file. Persistence is asked for at every
    // start until granted; the browser decides without asking the person, or asks itself.
    const savedKey = "zuduzoze.saved";
    async function keepRecord() {
        const storage = navigator.storage;
        let kept = false;
        try {
            kept = await storage.persisted() || await storage.persist();
        } catch (error) {
            kept = false;
        }
        page.kept = kept;
        document.getElementById("keeping").textContent =
            kept ? "Kept by this browser for good." : "This browser may clear it.";
        showCopy(null);
    }
    function showCopy(trouble) {
        let saved = null;
        try {
            saved = window.localStorage.getItem(savedKey);
        } catch (error) {
            saved = null;
        }
        document.getElementById("last-copy").textContent = trouble ||
            (saved ? `Last saved as a file ${saved}.` : "Never saved as a file.");
    }
    function noteCopySaved() {
        const now = new Date();
        const two = (n) => String(n).padStart(2, "0");
        const text = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())} ` +
            `${two(now.getHours())}:${two(now.getMinutes())}`;
        try {
            window.localStorage.setItem(savedKey, text);
            showCopy(null);
        } catch (error) {
            showCopy(`Saved as a file ${text}.`);
        }
    }
    document.getElementById("save-unusable").addEventListener("click", async () => {
        try {
            await saveCopy();
        } catch (error) {
            showCopy(`The copy could not be saved: ${error.message}`);
        }
    });
    document.getElementById("start-again").addEventListener("click", () => location.reload());
    document.getElementById("start-over").addEventListener("click", async () => {
        const question = "Remove the start stored in this browser and start a new span? "
            + "Save it as a file first if you want to keep it.";
        if (!window.confirm(question)) {
            return;
        }
        try {
            window.localStorage.removeItem(recordKey);
        } catch (error) {
            // Storage refused: there is nothing to remove.
        }
        await forgetClaim();
        location.reload();
    });

    // Whether a file offered to start from may become the record: the record as the program
    // writes it; a shorter one whose first 12 bytes make a real start only if the person
    // says so, as the desktop program would take it; nothing else.
    function acceptable(bytes) {
        const kind = Module.ccall("zuduzoze_start_file_kind", "string",
                                  ["array", "number", "number"],
                                  [bytes.subarray(0, 55), Math.min(bytes.length, 55),
                                   bytes.length]);
        const message = document.getElementById("choice-message");
        message.hidden = kind !== "refused";
        if (kind === "refused") {
            message.textContent = `That file is not a start record as zuduzoze writes it: it `
                + `holds ${bytes.length} bytes, where a zuduzoze.dat holds 55, a real date and `
                + "time followed by its signature line. Nothing was stored: choose another "
                + "file, or start a new span.";
            return false;
        }
        if (kind === "shortButSound") {
            const fields = new DataView(bytes.buffer, bytes.byteOffset, 12);
            const [year, month, day, hour, minute, second] =
                [0, 1, 2, 3, 4, 5].map((i) => fields.getInt16(2 * i, true));
            const two = (n) => String(n).padStart(2, "0");
            return window.confirm(`That file holds only ${bytes.length} of the 55 bytes of a `
                + `zuduzoze.dat, but its first 12 make a start of ${year}-${two(month)}-`
                + `${two(day)} ${two(hour)}:${two(minute)}:${two(second)}, as the desktop `
                + "program would read it. Start from it and keep it in this browser?");
        }
        return true;
    }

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
        document.getElementById("start-new").focus();
        keepForOffline();
        return new Promise((resolve) => {
            document.getElementById("start-new").addEventListener("click", resolve);
            document.getElementById("start-from-file").addEventListener("click", async () => {
                const bytes = await pickFile(input);
                if (bytes && acceptable(bytes)) {
                    chosen = bytes;
                    resolve();
                }
            });
            input.addEventListener("change", async () => {
                if (input.files.length !== 1) {
                    return;
                }
                const bytes = new Uint8Array(await input.files[0].arrayBuffer());
                input.value = "";
                if (acceptable(bytes)) {
                    chosen = bytes;
                    resolve();
                }
            });
        }).then(() => {
            panel.hidden = true;
        });
    }

    // Installable and working without its server: the service worker keeps the site's files.
    // Without one (an insecure origin, a browser that has none) the page works as a plain page.
    // Registered once the page shows what it starts with, the first frame or the choice, so
    // that fetching the site once more does not hold up either.
    let keptForOffline = false;
    function keepForOffline() {
        if (navigator.serviceWorker && !keptForOffline) {
            keptForOffline = true;
            navigator.serviceWorker.register("service-worker.js").catch((error) => {
                console.warn(`The page will not work offline: ${error.message}`);
            });
        }
    }

    page.runtimeReady = async () => {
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
        keepRecord();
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
