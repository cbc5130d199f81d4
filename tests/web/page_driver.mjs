// Driving the page in chromium for the tests: opening it with a record, waiting for where
// the program waits, reading its canvas, its text and its storage.
import assert from "node:assert/strict";

// The main-loop passes after which a held page stops until a key.
export const passes = 200;

// The query that sets the clock reading and, with hold, stops the main loop after `passes`
// passes until a key, as zuduzoze-shot's --now and --passes do.
export function query(now, hold = true) {
    const parameters = new URLSearchParams({ now });
    if (hold) {
        parameters.set("passes", String(passes));
    }
    return `?${parameters}`;
}

// A page of the site at baseUrl whose storage holds the record given (or nothing).
export async function openSite(context, baseUrl, search, record) {
    const page = await context.newPage();
    if (record) {
        await page.goto(`${baseUrl}no-such-page`);
        await page.evaluate((text) => localStorage.setItem("zuduzoze.dat", text),
                            Buffer.from(record).toString("base64"));
    }
    await page.goto(`${baseUrl}index.html${search}`);
    return page;
}

export async function startNewSpan(page) {
    await page.waitForFunction(() => ZuduzozePage.state === "choosing");
    await page.click("#start-new");
}

export function waitingIn(page, where) {
    return page.waitForFunction((w) => ZuduzozePage.waitingIn === w, where);
}

// The prompt ignores keys for its first moments, so that a key already on its way cannot
// answer it unread: press until the page has ended.
export async function answerPrompt(page, key) {
    while (await page.evaluate(() => ZuduzozePage.state) !== "ended") {
        await page.keyboard.press(key);
        await page.waitForTimeout(100);
    }
}

export function ended(page) {
    return page.waitForFunction(() => ZuduzozePage.state === "ended").then(() =>
        page.evaluate(() => ZuduzozePage.status));
}

export async function screenText(page) {
    return page.evaluate(() => ZuduzozePage.screenText());
}

export async function storedRecord(page) {
    const text = await page.evaluate(() => localStorage.getItem("zuduzoze.dat"));
    return text === null ? null : Buffer.from(text, "base64");
}

export async function canvasRgb(page) {
    const base64 = await page.evaluate(() => {
        const canvas = document.getElementById("screen");
        const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let text = "";
        for (let i = 0; i < rgba.length; i += 4) {
            text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        }
        return btoa(text);
    });
    return Buffer.from(base64, "base64");
}

export function assertSamePicture(actual, expected, what) {
    assert.equal(actual.length, expected.length, `${what}: picture size`);
    let differing = 0;
    let first = -1;
    for (let i = 0; i < actual.length; i += 3) {
        if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
            actual[i + 2] !== expected[i + 2]) {
            differing++;
            first = first < 0 ? i / 3 : first;
        }
    }
    assert.equal(differing, 0,
                 `${what}: ${differing} pixels differ, the first at (${first % 640}, ${Math.floor(first / 640)})`);
}
