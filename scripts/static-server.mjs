// A static file server on 127.0.0.1 for the page's folder: what any static web server does,
// and nothing more. Used by the tests, the benchmark and scripts/web.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

// Resolves to { server, url } once it listens; port 0 picks a free one.
export function serveFolder(folder, port = 0) {
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
        const relative = normalize(path === "/" ? "/index.html" : path);
        const file = join(folder, relative);
        if (!file.startsWith(normalize(folder + sep))) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                "Content-Type": types[extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache",
            });
            response.end(body);
        } catch (error) {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        }
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => {
            resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
        });
    });
}

// As a program: serves the folder given, on the port given (default 8080), until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
    const folder = process.argv[2];
    const port = Number(process.argv[3] || 8080);
    try {
        const { url } = await serveFolder(folder, port);
        console.log(`Zuduzoze is served at ${url} (CTRL+C stops the server)`);
    } catch (error) {
        const why = error.code === "EADDRINUSE" ? `port ${port} is taken` : error.message;
        console.error(`cannot serve the page: ${why}; give another port: scripts/web PORT`);
        process.exit(1);
    }
}
