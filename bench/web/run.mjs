// Frugality of the page: Chromium's CPU (the browser and all its child processes) while it
// shows the page, against a minimal canvas page presenting the same changes at the same
// rate, in the same browser run; its CPU while hidden; how soon it shows its first frame;
// and the size of the whole page, gzipped as a server would send it.
//
//     bench/web/run [--seconds 20]
//
// First the page runs briefly with putImageData recorded, to learn which rectangles it
// presents in each frame; then the page and the yardstick (bench/web/yardstick.html, which
// replays those frames at 15 a second) run in turn, each alone in the browser, measured after
// a settling time from /proc; then the page hidden (document.hidden set and announced, as a
// minimised tab's is); then a static page, for the browser's own floor.
import { createRequire } from "node:module";
import { readFileSync, readdirSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
const require = createRequire(join(root, "tests", "web", "package.json"));
const { chromium } = require("playwright-core");
const { serveFolder } = await import(join(root, "scripts", "static-server.mjs"));
const { browserArguments, findChromium } = await import(join(root, "tests", "web", "browser.mjs"));

const secondsArgument = process.argv.indexOf("--seconds");
const seconds = secondsArgument > 0 ? Number(process.argv[secondsArgument + 1]) : 20;
const settleSeconds = 3;
const pageDir = process.env.ZUDUZOZE_PAGE_DIR || join(root, "build", "web", "page");
const ticksPerSecond = 100;
const targetRatio = 1.1;
const targetGzippedPage_kB = 400;

// A record started a year ago, so the stream trickles and the seconds count.
const record = (() => {
    const start = new Date(Date.now() - 365 * 24 * 3600 * 1000);
    const fields = [start.getFullYear(), start.getMonth() + 1, start.getDate(), start.getHours(),
                    start.getMinutes(), start.getSeconds()];
    const bytes = Buffer.alloc(12);
    fields.forEach((value, i) => bytes.writeInt16LE(value, 2 * i));
    return bytes;
})();

// CPU ticks of every process below this one: the browser and all its children.
function cpuTicks(rootPid) {
    const children = new Map();
    const ticks = new Map();
    for (const entry of readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            const parent = Number(fields[1]);
            children.set(parent, [...(children.get(parent) || []), Number(entry)]);
            ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
        } catch (error) {
            // Gone meanwhile.
        }
    }
    let total = 0;
    const visit = (pid) => {
        for (const child of children.get(pid) || []) {
            total += ticks.get(child) || 0;
            visit(child);
        }
    };
    visit(rootPid);
    return total;
}

async function measure(browser, pid, open) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await open(page);
    await page.waitForTimeout(settleSeconds * 1000);
    const before = cpuTicks(pid);
    const started = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const used = (cpuTicks(pid) - before) / ticksPerSecond;
    const elapsed = (Date.now() - started) / 1000;
    await context.close();
    return (100 * used) / elapsed;
}

async function openZuduzoze(page, baseUrl) {
    await page.goto(`${baseUrl}no-such-page`);
    await page.evaluate((text) => localStorage.setItem("zuduzoze.dat", text), record.toString("base64"));
    await page.goto(`${baseUrl}index.html`);
}

function hide(page) {
    return page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
    });
}

// Milliseconds from the navigation's start to the browser's first contentful paint and to
// the program's first frame on the canvas, the median of a few fresh loads.
async function firstPaint(browser, baseUrl) {
    const paint = [];
    const frame = [];
    for (let i = 0; i < 5; ++i) {
        const context = await browser.newContext();
        await context.addInitScript(() => {
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (...parameters) {
                window.firstFrameAt ??= performance.now();
                return put.apply(this, parameters);
            };
        });
        const page = await context.newPage();
        await openZuduzoze(page, baseUrl);
        await page.waitForFunction(() => window.firstFrameAt !== undefined);
        const times = await page.evaluate(() => ({
            paint: performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
            frame: window.firstFrameAt,
        }));
        paint.push(times.paint);
        frame.push(times.frame);
        await context.close();
    }
    const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
    return { paint: median(paint), frame: median(frame) };
}

const { server, url } = await serveFolder(pageDir);
const { server: benchServer, url: benchUrl } = await serveFolder(here);
const browser = await chromium.launch({ executablePath: findChromium(), args: browserArguments() });
const pid = process.pid;
try {
    // The frames the page presents, as lists of rectangles.
    const recorder = await browser.newContext();
    await recorder.addInitScript(() => {
        window.presented = [];
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
            window.presented.push([performance.now(), x, y, w, h]);
            return put.apply(this, arguments);
        };
    });
    const recording = await recorder.newPage();
    await openZuduzoze(recording, url);
    await recording.waitForTimeout(settleSeconds * 1000);
    await recording.evaluate(() => { window.presented.length = 0; });
    await recording.waitForTimeout(5000);
    const presented = await recording.evaluate(() => window.presented);
    await recorder.close();
    const frames = [];
    let last = -Infinity;
    for (const [time, ...rect] of presented) {
        if (time - last > 1) {
            frames.push([]);
        }
        frames[frames.length - 1].push(rect);
        last = time;
    }
    const pixels = presented.reduce((sum, [, , , w, h]) => sum + w * h, 0);

    const zuduzoze = await measure(browser, pid, (page) => openZuduzoze(page, url));
    const yardstick = await measure(browser, pid, async (page) => {
        await page.goto(`${benchUrl}yardstick.html`);
        await page.evaluate((recorded) => window.replay(recorded), frames);
    });
    const hidden = await measure(browser, pid, async (page) => {
        await openZuduzoze(page, url);
        await page.waitForTimeout(1000);
        await hide(page);
    });
    const idle = await measure(browser, pid, (page) => page.setContent("<p>static</p>"));
    const first = await firstPaint(browser, url);

    const kB = (length) => (length / 1000).toFixed(0);
    const gzipped = (bytes) => gzipSync(bytes, { level: 9 }).length;
    const files = readdirSync(pageDir).sort().map((name) => {
        const bytes = readFileSync(join(pageDir, name));
        return { name, size: bytes.length, gzipped: gzipped(bytes) };
    });
    const total = files.reduce((sum, file) => sum + file.gzipped, 0);
    const ratio = zuduzoze / yardstick;
    console.log(`recorded: ${(frames.length / 5).toFixed(1)} frames a second, ` +
                `${(pixels / 5).toFixed(0)} pixels a second presented`);
    console.log(`chromium CPU over ${seconds} s (all processes, % of one core):`);
    console.log(`  zuduzoze page   ${zuduzoze.toFixed(1)} %`);
    console.log(`  yardstick page  ${yardstick.toFixed(1)} %`);
    console.log(`  hidden page     ${hidden.toFixed(1)} %`);
    console.log(`  static page     ${idle.toFixed(1)} %`);
    console.log(`  ratio           ${ratio.toFixed(2)} (target at most ${targetRatio})`);
    console.log(`first contentful paint ${first.paint.toFixed(0)} ms, first frame ` +
                `${first.frame.toFixed(0)} ms after the navigation's start (median of 5 loads)`);
    console.log(`the whole page, gzipped: ${kB(total)} kB (target at most ${targetGzippedPage_kB} kB)`);
    for (const file of files) {
        console.log(`  ${file.name.padEnd(24)} ${kB(file.size).padStart(5)} kB, gzipped ` +
                    `${kB(file.gzipped).padStart(4)} kB`);
    }
} finally {
    await browser.close();
    server.close();
    benchServer.close();
}
