// node command_line_bench.js <korvane> <100 KB file.dart> <quicktype CLI or -> <sample.json>...
// Whole processes, start-up included, in one run: `korvane classes` beside the quicktype CLI (Dart) on each
// sample, and `korvane format` beside dart-style in node on the same file. Every process runs the same number
// of times (after one unmeasured run that warms the disk caches); prints min/median/max.
"use strict";
const { spawnSync } = require("child_process");
const path = require("path");

const [korvane, dartFile, cliArg, ...samples] = process.argv.slice(2);
if (!korvane || !dartFile || !cliArg || samples.length === 0) {
  console.error("usage: node command_line_bench.js <korvane> <file.dart> <quicktype CLI or -> <sample.json>...");
  process.exit(2);
}
const quicktypeCli = cliArg === "-" ? "" : cliArg;
const runs = Number(process.env.KORVANE_BENCH_RUNS || 5);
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
for (const sample of samples) {
  const name = path.basename(sample);
  const ours = time(`korvane classes ${name}`, korvane, ["classes", sample, "--name", "KorvaneClass"], runs);
  if (quicktypeCli) {
    const theirs = time(`quicktype --lang dart ${name}`, process.execPath,
      [quicktypeCli, "--lang", "dart", "--top-level", "KorvaneClass", sample], runs);
    if (ours && theirs) console.log(`korvane/quicktype ${name}`.padEnd(40), (ours / theirs).toFixed(3) + "x");
  }
}
const format = time("korvane format", korvane, ["format", dartFile], runs);
const dartStyle = path.join(__dirname, "../../tests/oracle/node_modules/dart-style");
const script = `process.stdout.write(require(${JSON.stringify(dartStyle)}).formatCode(` +
  `require("fs").readFileSync(${JSON.stringify(dartFile)}, "utf8")).code)`;
const node = time("dart-style in node", process.execPath, ["-e", script], runs);
if (format && node) console.log("korvane/dart-style".padEnd(40), (format / node).toFixed(3) + "x");
