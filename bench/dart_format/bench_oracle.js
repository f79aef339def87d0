// Prints how long the reference formatter takes on the file given.
"use strict";
const fs = require("fs");
const path = require("path");
const ds = require(path.join(__dirname, "../../tests/oracle/node_modules/dart-style"));
const src = fs.readFileSync(process.argv[2], "utf8");
ds.formatCode(src);  // warm up
const t0 = process.hrtime.bigint();
const r = ds.formatCode(src);
const ms = Number(process.hrtime.bigint() - t0) / 1e6;
console.log("node  " + String(Math.floor(src.length / 1024)).padStart(5) + " KB: " + ms.toFixed(2).padStart(9) + " ms" + (r.error ? " (rejected)" : ""));
