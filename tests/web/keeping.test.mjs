// The record kept safe: the page asks for persistent storage and says, beside the save
// button, whether the browser keeps the record for good and when a copy was last saved; it
// saves and loads through the File System Access API where the browser has it.
//
// Needs ZUDUZOZE_PAGE_DIR (the built page) and chromium on PATH or in ZUDUZOZE_CHROMIUM.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serveFolder } from "../../scripts/static-server.mjs";
import { browserArguments, findChromium } from "./browser.mjs";
import { openSite, query, startNewSpan, storedRecord, waitingIn } from "./page_driver.mjs";

const pageDir = process.env.ZUDUZOZE_PAGE_DIR;
const chromiumPath = findChromium();
const missing = !chromiumPath ? "no chromium on PATH or in ZUDUZOZE_CHROMIUM"
    : !pageDir || !existsSync(join(pageDir, "zuduzoze.wasm")) ? "ZUDUZOZE_PAGE_DIR holds no built page"
    : false;

const start = "2020-01-01 09:30:00";

// The pickers stand in for the person choosing a file: they hand out a file of the origin's
// private file system, which the page then writes or reads through the real API.
function pickersOnPrivateFiles() {
    const handle = () => navigator.storage.getDirectory()
        .then((folder) => folder.getFileHandle("chosen.dat", { create: true }));
    window.showSaveFilePicker = async () => handle();
    window.showOpenFilePicker = async () => [await handle()];
}

describe("the record kept safe", { skip: missing }, () => {
    let browser;
    let server;
    let baseUrl;

    before(async () => {
        ({ server, url: baseUrl } = await serveFolder(pageDir));
        browser = await chromium.launch({ executablePath: chromiumPath, args: browserArguments() });
    });
    after(async () => {
        await browser?.close();
        server?.close();
    });

    test("the page asks for persistent storage and shows whether the browser keeps the record", async () => {
        const cases = [
            { setting: "granted", kept: true, shown: "Kept by this browser for good." },
            { setting: "denied", kept: false, shown: "This browser may clear it." },
        ];
        for (const c of cases) {
            const context = await browser.newContext();
            // The permission as the browser's settings hold it for the site, in this context.
            const blank = await context.newPage();
            const { targetInfo } = await (await context.newCDPSession(blank)).send("Target.getTargetInfo");
            const session = await browser.newBrowserCDPSession();
            await session.send("Browser.setPermission", {
                permission: { name: "persistent-storage" }, setting: c.setting,
                origin: baseUrl.replace(/\/$/, ""), browserContextId: targetInfo.browserContextId,
            });
            await blank.close();
            const page = await openSite(context, baseUrl, query(start, false));
            await startNewSpan(page);
            await waitingIn(page, "mainLoop");
            await page.waitForFunction(() => ZuduzozePage.kept !== null);
            assert.equal(await page.evaluate(() => ZuduzozePage.kept), c.kept, c.setting);
            assert.equal(await page.evaluate(() => navigator.storage.persisted()), c.kept, c.setting);
            assert.equal(await page.textContent("#keeping"), c.shown, c.setting);
            assert.equal(await page.textContent("#last-copy"), "Never saved as a file.", c.setting);
            await session.detach();
            await context.close();
        }
    });

    test("a copy saves to the file the person chose and is noted; a page starts from a chosen file", async () => {
        let context = await browser.newContext();
        await context.addInitScript(pickersOnPrivateFiles);
        let page = await openSite(context, baseUrl, query(start, false));
        await startNewSpan(page);
        await waitingIn(page, "mainLoop");
        const record = await storedRecord(page);
        await page.click("#save");
        await page.waitForFunction(() => document.getElementById("last-copy").textContent.startsWith("Last"));
        const written = await page.evaluate(async () => {
            const folder = await navigator.storage.getDirectory();
            const file = await (await folder.getFileHandle("chosen.dat")).getFile();
            return [...new Uint8Array(await file.arrayBuffer())];
        });
        assert.deepEqual(Buffer.from(written), record);
        assert.match(await page.textContent("#last-copy"), /^Last saved as a file \d{4}-\d\d-\d\d \d\d:\d\d\.$/);
        // A later start still says when.
        await page.reload();
        await waitingIn(page, "mainLoop");
        assert.match(await page.textContent("#last-copy"), /^Last saved as a file /);
        await context.close();

        // Another browser's profile: the same private file system is not there, so write the
        // copy into this one first, then start from it.
        context = await browser.newContext();
        await context.addInitScript(pickersOnPrivateFiles);
        page = await openSite(context, baseUrl, query("2021-01-01 09:30:00", false));
        await page.waitForFunction(() => ZuduzozePage.state === "choosing");
        await page.evaluate(async (bytes) => {
            const folder = await navigator.storage.getDirectory();
            const writable = await (await folder.getFileHandle("chosen.dat", { create: true })).createWritable();
            await writable.write(new Uint8Array(bytes));
            await writable.close();
        }, [...record]);
        await page.click("#start-from-file");
        await waitingIn(page, "mainLoop");
        assert.deepEqual(await storedRecord(page), record);
        await context.close();
    });

    test("a copy that cannot be written says so and keeps the record", async () => {
        const context = await browser.newContext();
        await context.addInitScript(() => {
            window.showSaveFilePicker = async () => ({
                createWritable: async () => {
                    throw new DOMException("The disk is full", "QuotaExceededError");
                },
            });
        });
        const page = await openSite(context, baseUrl, query(start, false));
        await startNewSpan(page);
        await waitingIn(page, "mainLoop");
        const record = await storedRecord(page);
        await page.click("#save");
        await page.waitForFunction(() => document.getElementById("last-copy").textContent.includes("could not"));
        assert.equal(await page.textContent("#last-copy"), "The copy could not be saved: The disk is full");
        assert.deepEqual(await storedRecord(page), record);
        await context.close();
    });
});
