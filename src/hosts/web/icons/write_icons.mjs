// Writes the page's manifest icons as PNG files: node write_icons.mjs MODULE FOLDER, where
// MODULE is the emscripten module page_icons.cpp builds into.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { deflateSync } from "node:zlib";

const [modulePath, folder] = process.argv.slice(2);
const icons = [
    { file: "icon-192.png", size: 192, maskable: false },
    { file: "icon-512.png", size: 512, maskable: false },
    { file: "icon-maskable-512.png", size: 512, maskable: true },
];

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) {
        c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
    const typed = Buffer.concat([Buffer.from(type, "latin1"), body]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
}

// 8-bit RGBA, every row unfiltered.
function encodePng(argb, size) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const rows = Buffer.alloc(size * (1 + 4 * size));
    for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
            const pixel = argb[y * size + x];
            rows.set([pixel >>> 16 & 255, pixel >>> 8 & 255, pixel & 255, pixel >>> 24],
                     y * (1 + 4 * size) + 1 + 4 * x);
        }
    }
    return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
                          chunk("IDAT", deflateSync(rows, { level: 9 })),
                          chunk("IEND", Buffer.alloc(0))]);
}

// The wasm is handed over rather than fetched, which the glue would try with node's fetch.
const createModule = createRequire(import.meta.url)(resolve(modulePath));
const program = await createModule({ wasmBinary: readFileSync(modulePath.replace(/\.js$/, ".wasm")) });
for (const icon of icons) {
    const at = program._zuduzoze_page_icon(icon.size, icon.maskable ? 1 : 0) >> 2;
    const argb = program.HEAPU32.slice(at, at + icon.size * icon.size);
    writeFileSync(join(folder, icon.file), encodePng(argb, icon.size));
}
