// The page in a real browser: Debian's chromium driven by playwright-core, the page served
// from 127.0.0.1, its canvas compared with zuduzoze-shot's picture pixel for pixel.
//
// Needs ZUDUZOZE_PAGE_DIR (the built page), ZUDUZOZE_SHOT (the headless runner) and
// chromium on PATH or in ZUDUZOZE_CHROMIUM.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { decodePng } from "./png.mjs";
import { serveFolder } from "../../scripts/static-server.mjs";
import { browserArguments, findChromium } from "./browser.mjs";
import {
    answerPrompt, assertSamePicture, canvasRgb, ended, openSite, passes, query, screenText,
    startNewSpan, storedRecord, waitingIn,
} from "./page_driver.mjs";

const pageDir = process.env.ZUDUZOZE_PAGE_DIR;
const shotBinary = process.env.ZUDUZOZE_SHOT;
const screenshotPath = process.env.ZUDUZOZE_SCREENSHOT;
const chromiumPath = findChromium();
const missing = !chromiumPath ? "no chromium on PATH or in ZUDUZOZE_CHROMIUM"
    : !pageDir || !existsSync(join(pageDir, "zuduzoze.wasm")) ? "ZUDUZOZE_PAGE_DIR holds no built page"
    : !shotBinary || !existsSync(shotBinary) ? "ZUDUZOZE_SHOT names no zuduzoze-shot"
    : false;

const start = "2020-01-01 09:30:00";
const scratch = mkdtempSync(join(tmpdir(), "zuduzoze-page-"));

let browser;
let server;
let baseUrl;

// zuduzoze-shot in a directory of its own, holding the data file given (or none): its PNG
// as RGB bytes and the data file afterwards.
function shot(name, now, record, extra = []) {
    const dir = join(scratch, name);
    execFileSync("mkdir", ["-p", dir]);
    if (record) {
        writeFileSync(join(dir, "zuduzoze.dat"), record);
    }
    execFileSync(shotBinary, ["--now", now, "--passes", String(passes), "--png", "shot.png", ...extra],
                 { cwd: dir });
    return {
        rgb: decodePng(readFileSync(join(dir, "shot.png"))).rgb,
        record: readFileSync(join(dir, "zuduzoze.dat")),
    };
}

// A page of the test server's site whose storage holds the record given (or nothing).
function openPage(context, search, record) {
    return openSite(context, baseUrl, search, record);
}

describe("the page", { skip: missing }, () => {
    let firstRecord;

    before(async () => {
        ({ server, url: baseUrl } = await serveFolder(pageDir));
        browser = await chromium.launch({ executablePath: chromiumPath, args: browserArguments() });
    });
    after(async () => {
        await browser?.close();
        server?.close();
        rmSync(scratch, { recursive: true, force: true });
    });

    test("a first run draws what zuduzoze-shot draws and stores its data file's bytes", async () => {
        const expected = shot("first", start, null);
        const context = await browser.newContext();
        const page = await openPage(context, query(start));
        await startNewSpan(page);
        await waitingIn(page, "testHold");
        assertSamePicture(await canvasRgb(page), expected.rgb, "first run");
        firstRecord = await storedRecord(page);
        assert.equal(firstRecord.length, 55);
        assert.deepEqual(firstRecord, expected.record);
        // The page's icon is the hourglass, drawn by the program.
        assert.match(await page.getAttribute("#icon", "href"), /^data:image\/png;base64,/);
        assert.equal(await page.title(), "Zuduzoze");
        await context.close();
    });

    test("later runs count from the stored record, up to the ten-year completion", async () => {
        const cases = [
            { name: "one year", now: "2021-01-01 09:30:00", waiting: "testHold" },
            { name: "five years", now: "2025-03-04 17:45:12", waiting: "testHold" },
            { name: "ten years", now: "2030-01-01 09:30:00", waiting: "keyWait" },
        ];
        for (const c of cases) {
            const expected = shot(c.name.replace(" ", "-"), c.now, firstRecord);
            const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
            const page = await openPage(context, query(c.now, c.waiting === "testHold"), firstRecord);
            await waitingIn(page, c.waiting);
            assertSamePicture(await canvasRgb(page), expected.rgb, c.name);
            assert.deepEqual(await storedRecord(page), firstRecord, `${c.name}: record unchanged`);
            if (c.name === "five years" && screenshotPath) {
                await page.screenshot({ path: screenshotPath });
            }
            await context.close();
        }
    });

    test("the canvas is scaled as the window scales the picture", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2021-06-01 12:00:00", false), firstRecord);
        await waitingIn(page, "mainLoop");
        const cases = [
            { viewport: [1280, 800], shown: [1280, 800] },
            { viewport: [1919, 1300], shown: [1280, 800] },
            { viewport: [1920, 1300], shown: [1920, 1200] },
            { viewport: [639, 500], shown: [639, 399] },
            { viewport: [800, 300], shown: [480, 300] },
        ];
        for (const c of cases) {
            await page.setViewportSize({ width: c.viewport[0], height: c.viewport[1] });
            await page.waitForFunction(([width, height]) => {
                const box = document.getElementById("screen").getBoundingClientRect();
                return box.width === width && box.height === height;
            }, c.shown, { timeout: 2000 }).catch(() => {});
            const box = await page.locator("#screen").boundingBox();
            assert.deepEqual([box.width, box.height], c.shown, `viewport ${c.viewport}`);
            assert.deepEqual([box.x * 2 + box.width, box.y * 2 + box.height], c.viewport,
                             `viewport ${c.viewport}: centred`);
        }
        await context.close();
    });

    // The browser's clock half an hour after 01:40 in summer time on the night New York's
    // clocks go back: they read 01:10, and the count shows the half hour of real time.
    test("a start before New York's fall-back counts real time as the clock goes back", async () => {
        const record = Buffer.from(firstRecord);
        [2020, 11, 1, 1, 40, 0].forEach((field, i) => record.writeInt16LE(field, 2 * i));
        const context = await browser.newContext({ timezoneId: "America/New_York" });
        await context.addInitScript((target) => {
            const RealDate = Date;
            const shift = target - RealDate.now();
            globalThis.Date = class extends RealDate {
                constructor(...args) {
                    super(...(args.length === 0 ? [RealDate.now() + shift] : args));
                }
                static now() {
                    return RealDate.now() + shift;
                }
            };
        }, Date.UTC(2020, 10, 1, 6, 10, 0));
        const page = await openPage(context, "", record);
        assert.equal(await page.evaluate(() => new Date().getHours()), 1, "the page's clock reads 01:10");
        await waitingIn(page, "mainLoop");
        const text = await screenText(page);
        assert.match(text, /0 days\s+0 hours\s+30 minutes/);
        assert.doesNotMatch(text, /Set Correct Time!/);
        assert.deepEqual(await storedRecord(page), record, "the record is left as it is");
        await context.close();
    });

    test("a typed key ends it, and the page says how to start again", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2021-06-01 12:00:00", false), firstRecord);
        await waitingIn(page, "mainLoop");
        await page.keyboard.press("KeyQ");
        assert.equal(await ended(page), 0);
        assert.match(await page.textContent("#ended-text"), /exit status 0.*Start it again/);
        assert.equal(await page.isVisible("#start-again"), true);
        await context.close();
    });

    test("CTRL+C breaks off with the break prompt, and a key then ends it", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2021-06-01 12:00:00", false), firstRecord);
        await waitingIn(page, "mainLoop");
        await page.keyboard.press("Control+KeyC");
        await waitingIn(page, "fatalPrompt");
        assert.match(await screenText(page), /\*Break\*/);
        await answerPrompt(page, "Enter");
        assert.equal(await ended(page), 0);
        await context.close();
    });

    test("CTRL+S pauses until the next key", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2021-06-01 12:00:00", false), firstRecord);
        await waitingIn(page, "mainLoop");
        await page.keyboard.press("Control+KeyS");
        await waitingIn(page, "paused");
        await page.keyboard.press("KeyX");
        await waitingIn(page, "mainLoop");
        assert.equal(await page.evaluate(() => ZuduzozePage.state), "running");
        await context.close();
    });

    test("a clock set before the start keeps the warning on the screen until a key", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2019-12-31 23:59:59", false), firstRecord);
        await waitingIn(page, "lastWords");
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => ZuduzozePage.state), "running");
        // Text over black: the hourglass is gone.
        const rgb = await canvasRgb(page);
        const neck = (204 * 640 + 234) * 3;
        assert.deepEqual([...rgb.subarray(neck - 3 * 20, neck + 3 * 20)], new Array(120).fill(0));
        await page.keyboard.press("Enter");
        assert.equal(await ended(page), 0);
        assert.deepEqual(await storedRecord(page), firstRecord, "the record is left as it is");
        await context.close();
    });

    test("a hidden page presents nothing and runs nothing, and goes on when shown", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2021-06-01 12:00:00", false), firstRecord);
        await waitingIn(page, "mainLoop");
        const setHidden = (hidden) => page.evaluate((h) => {
            Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
            document.dispatchEvent(new Event("visibilitychange"));
        }, hidden);
        const frames = () => page.evaluate(() => ZuduzozePage.framesPresented);
        await setHidden(true);
        await page.waitForTimeout(200);
        const hiddenFrames = await frames();
        await page.waitForTimeout(1000);
        assert.equal(await frames(), hiddenFrames, "frames presented while hidden");
        await setHidden(false);
        await page.waitForTimeout(1000);
        // The stream trickles on: about 15 frames a second.
        assert.ok(await frames() > hiddenFrames + 5, "frames presented once shown again");
        assert.match(await screenText(page), /1 years\s+5 months/);
        await context.close();
    });

    test("a stored record of 5 bytes stops with error 5, says why, and may be saved and replaced", async () => {
        const context = await browser.newContext({ acceptDownloads: true });
        // A download, as in browsers without the File System Access API.
        await context.addInitScript(() => {
            delete window.showSaveFilePicker;
        });
        const short = Buffer.from([0xe4, 0x07, 0x01, 0x00, 0x01]);
        const page = await openPage(context, query(start, false), short);
        await waitingIn(page, "fatalPrompt");
        assert.match(await screenText(page), /\(ERR=5\)/);
        assert.match(await page.textContent("#cause-text"),
                     /^The start stored in this browser is damaged: it holds only 5 bytes.*start a new span\.$/);
        await answerPrompt(page, "Space");
        assert.equal(await ended(page), 1);
        assert.match(await page.textContent("#ended-text"), /would only repeat the error/);
        assert.deepEqual(await storedRecord(page), short, "the short record is left alone");

        const [download] = await Promise.all([page.waitForEvent("download"),
                                              page.click("#save-unusable")]);
        const saved = join(scratch, "unusable.dat");
        await download.saveAs(saved);
        assert.deepEqual(readFileSync(saved), short);
        // Only after a confirmation is the record taken away.
        page.once("dialog", (dialog) => dialog.dismiss());
        await page.click("#start-over");
        assert.deepEqual(await storedRecord(page), short, "kept when the question is declined");
        page.once("dialog", (dialog) => dialog.accept());
        await Promise.all([page.waitForEvent("load"), page.click("#start-over")]);
        await page.waitForFunction(() => ZuduzozePage.state === "choosing");
        assert.equal(await storedRecord(page), null);
        await context.close();
    });

    test("refused or full storage stops with a fatal report and stores nothing", async () => {
        const cases = [
            {
                name: "blocked site data",
                code: 70,
                says: /^This browser refuses the page its storage.*allow this site to store data/,
                choose: false,
                script: () => Object.defineProperty(window, "localStorage", {
                    get() { throw new DOMException("blocked", "SecurityError"); },
                }),
            },
            {
                name: "full storage",
                code: 61,
                says: /^This browser's storage for the page is full.*then start it again\.$/,
                choose: true,
                script: () => {
                    Storage.prototype.setItem = () => {
                        throw new DOMException("full", "QuotaExceededError");
                    };
                },
            },
        ];
        for (const c of cases) {
            const context = await browser.newContext();
            await context.addInitScript(c.script);
            const page = await openPage(context, query(start, false));
            if (c.choose) {
                await startNewSpan(page);
            }
            await waitingIn(page, "fatalPrompt");
            assert.match(await screenText(page), new RegExp(`\\(ERR=${c.code}\\)`), c.name);
            assert.match(await page.textContent("#cause-text"), c.says, c.name);
            assert.equal(await page.isVisible("#record-tools"), false, `${c.name}: no record to save`);
            if (c.choose) {
                assert.equal(await storedRecord(page), null, `${c.name}: nothing stored`);
            }
            await context.close();
        }
    });

    test("a record another tab stored meanwhile is kept and counted from", async () => {
        const context = await browser.newContext();
        const page = await openPage(context, query("2021-01-01 09:30:00", false));
        await page.waitForFunction(() => ZuduzozePage.state === "choosing");
        const other = await openPage(context, "", firstRecord);
        await page.click("#start-new");
        await waitingIn(page, "mainLoop");
        assert.deepEqual(await storedRecord(page), firstRecord);
        assert.match(await screenText(page), /1 years\s+0 months\s+0 days/);
        await other.close();
        await context.close();
    });

    test("the record survives closing and reopening the browser", async () => {
        const profile = join(scratch, "profile");
        const launch = () => chromium.launchPersistentContext(profile, {
            executablePath: chromiumPath, args: browserArguments(),
        });
        let context = await launch();
        let page = await context.newPage();
        await page.goto(`${baseUrl}index.html${query(start, false)}`);
        await startNewSpan(page);
        await waitingIn(page, "mainLoop");
        const record = await storedRecord(page);
        assert.deepEqual(record, firstRecord);
        await context.close();

        context = await launch();
        page = await context.newPage();
        await page.goto(`${baseUrl}index.html${query("2020-01-02 10:31:01", false)}`);
        await waitingIn(page, "mainLoop");
        assert.deepEqual(await storedRecord(page), record);
        // One day, one hour, one minute and one second since the stored start.
        assert.match(await screenText(page), /2020\/1\/1/);
        await context.close();
    });

    test("the record saves as a zuduzoze.dat file, and a page without one starts from it", async () => {
        // A browser without the File System Access API downloads the file and takes one from
        // the file input.
        const newContext = async (options) => {
            const made = await browser.newContext(options);
            await made.addInitScript(() => {
                delete window.showSaveFilePicker;
                delete window.showOpenFilePicker;
            });
            return made;
        };
        let context = await newContext({ acceptDownloads: true });
        let page = await openPage(context, query("2021-01-01 09:30:00", false), firstRecord);
        await waitingIn(page, "mainLoop");
        const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save")]);
        assert.equal(download.suggestedFilename(), "zuduzoze.dat");
        const saved = join(scratch, "saved.dat");
        await download.saveAs(saved);
        assert.deepEqual(readFileSync(saved), firstRecord);
        await context.close();

        const later = "2021-01-01 09:30:00";
        const expected = shot("loaded", later, firstRecord);
        context = await newContext();
        page = await openPage(context, query(later));
        await page.waitForFunction(() => ZuduzozePage.state === "choosing");
        await page.setInputFiles("#file", saved);
        await waitingIn(page, "testHold");
        assertSamePicture(await canvasRgb(page), expected.rgb, "started from the file");
        assert.deepEqual(await storedRecord(page), firstRecord);
        await context.close();

        // Only the record as the program writes it is taken as it is; a shorter file whose
        // first 12 bytes make a real start, only when the person agrees; nothing else at all.
        const offered = [
            { name: "too short", bytes: firstRecord.subarray(0, 11), answer: null },
            { name: "text", bytes: Buffer.from("not a record, just some words\n"), answer: null },
            { name: "one byte too many", bytes: Buffer.concat([firstRecord, Buffer.from("\n")]), answer: null },
            { name: "short, declined", bytes: firstRecord.subarray(0, 12), answer: "dismiss" },
            { name: "short, accepted", bytes: firstRecord.subarray(0, 12), answer: "accept" },
        ];
        for (const c of offered) {
            const file = join(scratch, "offered.dat");
            writeFileSync(file, c.bytes);
            context = await newContext();
            page = await openPage(context, query(later, false));
            await page.waitForFunction(() => ZuduzozePage.state === "choosing");
            const asked = [];
            page.on("dialog", (dialog) => {
                asked.push(dialog.message());
                return c.answer === "accept" ? dialog.accept() : dialog.dismiss();
            });
            await page.setInputFiles("#file", file);
            if (c.answer === "accept") {
                await waitingIn(page, "mainLoop");
                assert.deepEqual(await storedRecord(page), c.bytes, c.name);
                assert.match(asked[0], /only 12 of the 55 bytes.*start of 2020-01-01 09:30:00/, c.name);
            } else {
                await page.waitForTimeout(300);
                assert.equal(await page.evaluate(() => ZuduzozePage.state), "choosing", c.name);
                assert.equal(await storedRecord(page), null, `${c.name}: nothing stored`);
                assert.equal(asked.length, c.answer === null ? 0 : 1, `${c.name}: asked`);
                assert.equal(await page.isVisible("#choice-message"), c.answer === null, c.name);
                if (c.answer === null) {
                    assert.match(await page.textContent("#choice-message"),
                                 /not a start record as zuduzoze writes it.*Nothing was stored/, c.name);
                }
            }
            await context.close();
        }
    });

    // Two tabs at the choice panel start a new span at the same moment: one record wins, and
    // both tabs, the storage and every later tab count from it, as two desktop runs would. A
    // tab whose clock stands before the winning start stops with the wrong-clock warning.
    test("two tabs starting a first run at once both count from the record that won", async () => {
        const clocks = [{ now: "2020-01-01 09:30:00", shown: /2020\/1\/1 / },
                        { now: "2020-03-01 09:30:00", shown: /2020\/3\/1 / }];
        const winners = new Set();
        for (let round = 0; round < 6; ++round) {
            const context = await browser.newContext();
            const tabs = await Promise.all(clocks.map((c) => openPage(context, query(c.now, false))));
            await Promise.all(tabs.map((tab) => tab.waitForFunction(() => ZuduzozePage.state === "choosing")));
            await Promise.all(tabs.map((tab) => tab.click("#start-new")));
            await Promise.all(tabs.map((tab) => tab.waitForFunction(
                () => ["mainLoop", "lastWords"].includes(ZuduzozePage.waitingIn))));
            const stored = await storedRecord(tabs[0]);
            assert.equal(stored?.length, 55, `round ${round}`);
            const won = stored[2] === 1 ? 0 : 1;
            winners.add(won);
            assert.deepEqual(await storedRecord(tabs[1]), stored, `round ${round}`);
            for (const [i, tab] of tabs.entries()) {
                const where = await tab.evaluate(() => ZuduzozePage.waitingIn);
                if (i < won) {
                    assert.equal(where, "lastWords", `round ${round}: tab ${i}, before the start`);
                } else {
                    assert.equal(where, "mainLoop", `round ${round}: tab ${i}`);
                    assert.match(await screenText(tab), clocks[won].shown, `round ${round}: tab ${i}`);
                }
            }
            const later = await openPage(context, query("2020-06-01 09:30:00", false));
            await waitingIn(later, "mainLoop");
            assert.match(await screenText(later), clocks[won].shown, `round ${round}: a later tab`);
            await context.close();
        }
        console.log(`tabs that won: ${[...winners].join(", ")}`);
    });
});
