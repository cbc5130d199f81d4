// The page for a person who does not see the canvas or uses no mouse: the screen's text in
// the accessibility tree, the events announced, and a whole first run by keyboard alone.
//
// Needs ZUDUZOZE_PAGE_DIR (the built page) and chromium on PATH or in ZUDUZOZE_CHROMIUM.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serveFolder } from "../../scripts/static-server.mjs";
import { browserArguments, findChromium } from "./browser.mjs";
import { ended, openSite, query, screenText, startNewSpan, storedRecord, waitingIn } from "./page_driver.mjs";

const pageDir = process.env.ZUDUZOZE_PAGE_DIR;
const chromiumPath = findChromium();
const missing = !chromiumPath ? "no chromium on PATH or in ZUDUZOZE_CHROMIUM"
    : !pageDir || !existsSync(join(pageDir, "zuduzoze.wasm")) ? "ZUDUZOZE_PAGE_DIR holds no built page"
    : false;

const start = "2020-01-01 09:30:00";

// The panel's lines as the screen shows them, in the panel's order, blanks around dropped.
function panelLines(text) {
    return text.split("\n").map((line) => line.trim()).filter((line) => line !== "");
}

function spoken(page) {
    return page.locator("body").ariaSnapshot();
}

describe("the page without sight or mouse", { skip: missing }, () => {
    let browser;
    let server;
    let baseUrl;
    let record;

    before(async () => {
        ({ server, url: baseUrl } = await serveFolder(pageDir));
        browser = await chromium.launch({ executablePath: chromiumPath, args: browserArguments() });
        const context = await browser.newContext();
        const page = await openSite(context, baseUrl, query(start, false));
        await startNewSpan(page);
        await waitingIn(page, "mainLoop");
        record = await storedRecord(page);
        await context.close();
    });
    after(async () => {
        await browser?.close();
        server?.close();
    });

    test("the accessibility tree holds the start and the count the panel shows, and the days passed", async () => {
        const context = await browser.newContext();
        const page = await openSite(context, baseUrl, query("2021-06-01 12:00:00"), record);
        await waitingIn(page, "testHold");
        const lines = panelLines(await screenText(page));
        const since = lines.indexOf("- since -");
        const passed = lines.indexOf("- passed -");
        assert.ok(since >= 0 && passed > since + 6, `the panel: ${lines}`);
        const count = `since ${lines[since + 1]} ${lines[since + 2]}, passed ` +
            lines.slice(passed - 6, passed).join(" ");
        assert.equal(count,
                     "since 2020/1/1 9:30:0, passed 1 years 5 months 0 days 2 hours 30 minutes 0 seconds");
        const tree = await spoken(page);
        assert.ok(tree.includes(`- timer: ${count}`), tree);
        // 366 days of 2020, then January to May 2021; 2020, 2024 and 2028 are leap years.
        assert.ok(tree.includes('- img "Zuduzoze hourglass, 517 days of 3,653 passed"'), tree);
        await context.close();
    });

    test("the events a person must know of are announced once in a polite status", async () => {
        const short = Buffer.from([0xe4, 0x07, 0x01, 0x00, 0x01]);
        const cases = [
            { name: "completion", now: "2030-01-01 09:30:00", waiting: "keyWait",
              status: /Time Flies Like an Arrow! {3}Start Next Ten Years now!/ },
            { name: "wrong clock", now: "2019-12-31 23:59:59", waiting: "lastWords",
              status: /^Set Correct Time!$/ },
            { name: "break", now: "2021-06-01 12:00:00", key: "Control+KeyC", waiting: "fatalPrompt",
              status: /^Broken off by the break key: press any key to end it\.$/ },
            { name: "fatal report", now: start, stored: short, waiting: "fatalPrompt",
              status: /\(ERR=5\)[^]*the start stored in this browser is damaged: it holds only 5 bytes/ },
        ];
        for (const c of cases) {
            const context = await browser.newContext();
            const page = await openSite(context, baseUrl, query(c.now, false), c.stored ?? record);
            if (c.key) {
                await waitingIn(page, "mainLoop");
                await page.keyboard.press(c.key);
            }
            await waitingIn(page, c.waiting);
            const status = page.getByRole("status");
            assert.equal(await status.count(), 1, c.name);
            assert.match(await status.textContent(), c.status, c.name);
            assert.match(await spoken(page), /- status: \S/, `${c.name}: in the tree`);
            if (c.name === "completion") {
                assert.match(await page.getAttribute("#screen", "aria-label"),
                             /^Zuduzoze hourglass, 3,653 days of 3,653 passed$/);
            }
            await context.close();
        }
    });

    test("a whole first run by keyboard alone: start, end, save a copy, start again", async () => {
        const context = await browser.newContext({ acceptDownloads: true });
        await context.addInitScript(() => {
            delete window.showSaveFilePicker;
        });
        const page = await openSite(context, baseUrl, query("2021-06-01 12:00:00", false));
        const focused = () => page.evaluate(() => document.activeElement?.id ?? null);
        await page.waitForFunction(() => ZuduzozePage.state === "choosing");
        assert.equal(await focused(), "start-new");
        // The choice panel's buttons are reachable with Tab, in order.
        await page.keyboard.press("Tab");
        assert.equal(await focused(), "start-from-file");
        await page.keyboard.press("Shift+Tab");
        await page.keyboard.press("Enter");
        await waitingIn(page, "mainLoop");
        assert.equal(await focused(), "screen", "the program has the keys");
        await page.keyboard.press("KeyQ");
        assert.equal(await ended(page), 0);
        assert.equal(await focused(), "start-again");
        await page.keyboard.press("Tab");
        assert.equal(await focused(), "save");
        const [download] = await Promise.all([page.waitForEvent("download"),
                                              page.keyboard.press("Enter")]);
        assert.equal(download.suggestedFilename(), "zuduzoze.dat");
        assert.match(await page.textContent("#last-copy"), /^Last saved as a file \d{4}-\d\d-\d\d \d\d:\d\d\.$/);
        await page.keyboard.press("Shift+Tab");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => ZuduzozePage.state === "running");
        await waitingIn(page, "mainLoop");
        await context.close();
    });

    test("while a button has the focus, keys are the button's; on the canvas, the program's", async () => {
        const context = await browser.newContext({ acceptDownloads: true });
        await context.addInitScript(() => {
            delete window.showSaveFilePicker;
        });
        const page = await openSite(context, baseUrl, query("2021-06-01 12:00:00", false), record);
        await waitingIn(page, "mainLoop");
        await page.focus("#save");
        const [download] = await Promise.all([page.waitForEvent("download"),
                                              page.keyboard.press("Space")]);
        assert.ok(download);
        await page.keyboard.press("KeyQ");
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => ZuduzozePage.state), "running");
        await page.click("#screen");
        await page.keyboard.press("KeyQ");
        assert.equal(await ended(page), 0);
        await context.close();
    });
});
