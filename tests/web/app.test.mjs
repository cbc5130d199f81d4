// The page as an installed app: it keeps working with its server stopped, takes a new
// version at the next start without touching the record, and chromium can install it.
//
// Needs ZUDUZOZE_PAGE_DIR (the built page) and chromium on PATH or in ZUDUZOZE_CHROMIUM; with
// ZUDUZOZE_ICON (the desktop's icon tool) the manifest's icons are compared with its.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serveFolder } from "../../scripts/static-server.mjs";
import { decodePng } from "./png.mjs";
import { browserArguments, findChromium } from "./browser.mjs";
import {
    assertSamePicture, canvasRgb, openSite, query, startNewSpan, storedRecord, waitingIn,
} from "./page_driver.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const pageDir = process.env.ZUDUZOZE_PAGE_DIR;
const chromiumPath = findChromium();
const missing = !chromiumPath ? "no chromium on PATH or in ZUDUZOZE_CHROMIUM"
    : !pageDir || !existsSync(join(pageDir, "service-worker.js")) ? "ZUDUZOZE_PAGE_DIR holds no built page"
    : false;

const iconTool = process.env.ZUDUZOZE_ICON;
const start = "2020-01-01 09:30:00";
const scratch = mkdtempSync(join(tmpdir(), "zuduzoze-app-"));

// A copy of the built site, served on its own, so that a test can stop its server or put a
// new version in its place.
async function serveCopy(name) {
    const site = join(scratch, name);
    cpSync(pageDir, site, { recursive: true });
    const { server, url } = await serveFolder(site);
    return { site, server, url };
}

// Stopped for good: no new connections, and none kept alive from before.
function stop(server) {
    server.close();
    server.closeAllConnections();
}

// What a new build does: a changed file, and the service worker stamped anew.
function putNewVersion(site) {
    const index = join(site, "index.html");
    writeFileSync(index, readFileSync(index, "utf8").replace("<title>Zuduzoze</title>",
                                                              "<title>Zuduzoze, renewed</title>"));
    execFileSync("cmake", [`-DPAGE_DIR=${site}`,
                           `-DTEMPLATE=${join(root, "src/hosts/web/page/service-worker.js")}`,
                           "-P", join(root, "src/hosts/web/stamp_service_worker.cmake")]);
}

function workerReady(page) {
    return page.evaluate(async () => {
        await navigator.serviceWorker.ready;
    });
}

describe("the page as an app", { skip: missing }, () => {
    let browser;

    before(async () => {
        browser = await chromium.launch({ executablePath: chromiumPath, args: browserArguments() });
    });
    after(async () => {
        await browser?.close();
        rmSync(scratch, { recursive: true, force: true });
    });

    test("with its server stopped, a reload and a new page start and show what they showed", async () => {
        const { server, url } = await serveCopy("offline");
        const context = await browser.newContext();
        const page = await openSite(context, url, query(start));
        await startNewSpan(page);
        await waitingIn(page, "testHold");
        const shown = await canvasRgb(page);
        const record = await storedRecord(page);
        await workerReady(page);
        stop(server);
        await assert.rejects(fetch(`${url}index.html`), "the server is stopped");

        await page.reload();
        await waitingIn(page, "testHold");
        assertSamePicture(await canvasRgb(page), shown, "reloaded without the server");
        const other = await context.newPage();
        await other.goto(url + query(start));
        await waitingIn(other, "testHold");
        assertSamePicture(await canvasRgb(other), shown, "a new page without the server");
        assert.deepEqual(await storedRecord(other), record);
        await context.close();
    });

    test("a new version is fetched in the background and replaces the old at the next start", async () => {
        const { site, server, url } = await serveCopy("versions");
        const context = await browser.newContext();
        let page = await openSite(context, url, query(start, false));
        await startNewSpan(page);
        await waitingIn(page, "mainLoop");
        const record = await storedRecord(page);
        await workerReady(page);
        await page.close();

        putNewVersion(site);
        page = await openSite(context, url, query(start, false));
        await waitingIn(page, "mainLoop");
        assert.equal(await page.title(), "Zuduzoze", "the running version is the cached one");
        await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            while (!registration.waiting) {
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        });
        await page.close();

        page = await openSite(context, url, query(start, false));
        await waitingIn(page, "mainLoop");
        assert.equal(await page.title(), "Zuduzoze, renewed");
        assert.deepEqual(await storedRecord(page), record, "the record is unchanged");
        assert.equal((await page.evaluate(() => caches.keys())).length, 1, "the old cache is gone");
        await context.close();
        stop(server);
    });

    test("the manifest's icons are the hourglass the desktop's icon tool draws", {
        skip: !iconTool || !existsSync(iconTool) ? "ZUDUZOZE_ICON names no zuduzoze-icon" : false,
    }, () => {
        for (const size of [192, 512]) {
            const desktop = join(scratch, `desktop-${size}.png`);
            execFileSync(iconTool, [String(size), desktop]);
            const expected = decodePng(readFileSync(desktop));
            const actual = decodePng(readFileSync(join(pageDir, `icon-${size}.png`)));
            assert.deepEqual([actual.width, actual.height], [size, size]);
            assert.ok(actual.rgb.equals(expected.rgb), `the ${size}-pixel icon`);
        }
        // The maskable icon: the glass on black, all of it inside the safe zone, the circle of
        // 40% of the size around the middle that any mask keeps.
        const maskable = decodePng(readFileSync(join(pageDir, "icon-maskable-512.png")));
        let glass = 0;
        let outside = 0;
        for (let y = 0; y < 512; ++y) {
            for (let x = 0; x < 512; ++x) {
                const i = 3 * (y * 512 + x);
                if (maskable.rgb[i] || maskable.rgb[i + 1] || maskable.rgb[i + 2]) {
                    glass++;
                    outside += Math.hypot(x + 0.5 - 256, y + 0.5 - 256) > 0.4 * 512 ? 1 : 0;
                }
            }
        }
        assert.ok(glass > 10000, `${glass} pixels of glass`);
        assert.equal(outside, 0, "pixels outside the safe zone");
    });

    test("chromium finds it installable in a persistent profile", async () => {
        const { server, url } = await serveCopy("installable");
        const context = await chromium.launchPersistentContext(join(scratch, "profile"), {
            executablePath: chromiumPath, args: browserArguments(),
        });
        const page = await context.newPage();
        await page.goto(`${url}index.html`);
        await workerReady(page);
        const session = await context.newCDPSession(page);
        const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
        const manifest = await session.send("Page.getAppManifest");
        assert.deepEqual(manifest.errors, []);
        await context.close();
        stop(server);
    });
});
