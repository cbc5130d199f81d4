// Where chromium is and how it starts for the tests and the benchmark.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";

export function findChromium() {
    const named = process.env.ZUDUZOZE_CHROMIUM;
    if (named) {
        return existsSync(named) ? named : null;
    }
    try {
        return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim() || null;
    } catch (error) {
        return null;
    }
}

// Headless (playwright adds --headless, and --no-sandbox when running as root), software
// drawn, and quiet: nothing that reaches the network or does work the page did not ask for.
export function browserArguments() {
    return ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync"];
}
