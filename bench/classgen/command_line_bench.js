// node command_line_bench.js <korvane> <1 MB sample.json> <100 KB file.dart> [quicktype CLI]
// Whole processes, start-up included, in one run: `korvane classes` beside the quicktype CLI (Dart) on the
// same sample, and `korvane format` beside dart-style in node on the same file. Prints min/median/max.
"use strict";
const { spawnSync } = require("child_process");
const path = require("path");

const [korvane, sample, dartFile, quicktypeCli] = process.argv.slice(2);
if (!korvane || !sample || !dartFile) {
  console.error("usage: node command_line_bench.js <korvane> <sample.json> <file.dart> [quicktype CLI]");
  process.exit(2);
}
const env = { ...process.env, QT_QPA_PLATFORM: "offscreen" };

function time(label, cmd, args, runs) {
  const times = [];
  let size = 0;
  for (let i = 0; i <= runs; i++) {
    const start = process.hrtime.bigint();
    const r = spawnSync(cmd, args, { env, maxBuffer: 1 << 30 });
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (r.status !== 0) {
      console.log(label.padEnd(40), "failed:", String(r.stderr).slice(0, 200));
      return null;
    }
    size = r.stdout.length;
    if (i > 0) times.push(ms);  // the first run only warms the caches
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(label.padEnd(40), times[0].toFixed(1).padStart(10), median.toFixed(1).padStart(10),
    times[times.length - 1].toFixed(1).padStart(10), String(size).padStart(10));
  return median;
}

console.log("process".padEnd(40), "min ms".padStart(10), "median ms".padStart(10), "max ms".padStart(10),
  "out bytes".padStart(10));
const ours = time("korvane classes", korvane, ["classes", sample, "--name", "KorvaneClass"], 11);
if (quicktypeCli) {
  const theirs = time("quicktype --lang dart", process.execPath,
    [quicktypeCli, "--lang", "dart", "--top-level", "KorvaneClass", sample], 5);
  if (ours && theirs) console.log("korvane/quicktype".padEnd(40), (ours / theirs).toFixed(3) + "x");
}
const format = time("korvane format", korvane, ["format", dartFile], 11);
const dartStyle = path.join(__dirname, "../../tests/oracle/node_modules/dart-style");
const script = `process.stdout.write(require(${JSON.stringify(dartStyle)}).formatCode(` +
  `require("fs").readFileSync(${JSON.stringify(dartFile)}, "utf8")).code)`;
const node = time("dart-style in node", process.execPath, ["-e", script], 11);
if (format && node) console.log("korvane/dart-style".padEnd(40), (format / node).toFixed(3) + "x");
