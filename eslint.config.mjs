// The page's script and the node scripts around it, checked by the eslint that
// tests/web/package-lock.json pins (scripts/test runs it with warnings as errors).
import { createRequire } from "node:module";

const require = createRequire(new URL("tests/web/package.json", import.meta.url));
const js = require("@eslint/js");
const globals = require("globals");

const strict = {
    ...js.configs.recommended.rules,
    "no-unused-vars": ["error", { caughtErrors: "none" }],
    eqeqeq: "error",
    "no-var": "error",
    "prefer-const": "error",
};

export default [
    {
        // The service worker runs in a worker's scope of its own.
        files: ["src/hosts/web/page/service-worker.js"],
        languageOptions: { sourceType: "script", globals: globals.serviceworker },
        rules: strict,
    },
    {
        // The page's classic scripts share one global scope: each names what it gives the
        // others, and what the program's glue (zuduzoze.js) gives them.
        files: ["src/hosts/web/page/*.js"],
        ignores: ["src/hosts/web/page/service-worker.js"],
        languageOptions: {
            sourceType: "script",
            globals: {
                ...globals.browser,
                HEAPU8: "readonly",
                HEAP32: "readonly",
                HEAPU32: "readonly",
                UTF8ToString: "readonly",
            },
        },
        rules: strict,
    },
    {
        // Node scripts; the tests and the benchmark also hand functions to the browser to run
        // in the page.
        files: ["tests/web/*.mjs", "bench/web/*.mjs", "scripts/*.mjs", "src/hosts/web/icons/*.mjs"],
        languageOptions: {
            sourceType: "module",
            globals: { ...globals.node, ...globals.browser, ZuduzozePage: "readonly" },
        },
        rules: strict,
    },
];
