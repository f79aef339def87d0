// Runs the reference formatter live and our formatter (argv[2]) on a sample of the fixture inputs;
// fails on any difference. Fails too when the oracle is not installed.
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const oracle = path.join(__dirname, "../../oracle/node_modules/dart-style");
if (!fs.existsSync(oracle)) {
  console.log("0 passed, 1 failed: tests/oracle/node_modules is missing (run npm ci in tests/oracle)");
  process.exit(1);
}
const dartStyle = require(oracle);
const dir = path.join(__dirname, "fixtures");
const inputs = fs.readdirSync(dir).filter((f) => f.endsWith(".input.dart")).sort();
let passed = 0, failed = 0;
inputs.forEach((f, i) => {
  if (i % 5 !== 0) return;
  const src = fs.readFileSync(path.join(dir, f), "utf8");
  const ref = dartStyle.formatCode(src);
  let ours, ok = true;
  try {
    ours = execFileSync(process.argv[2], { input: src, encoding: "utf8" });
  } catch (e) {
    ok = false;
    ours = e.stdout;
  }
  const same = ref.error ? !ok : ok && ours === ref.code;
  if (same) passed++;
  else { failed++; console.log("DIFF " + f); }
});
console.log(passed + " passed, " + failed + " failed");
process.exit(failed ? 1 : 0);
