// node quicktype_bench.js <dir>: times quicktype-core's Dart output in-process for every <dir>/*.json
// (files named ours_only_* skipped), start-up and module loading excluded. Per sample one unmeasured run, then
// as many measured runs as classgen_bench takes (min / median / max).
// Maps are not inferred: like our generator, quicktype then writes a class for every object, so the
// wide and many-shape samples compare like with like (with maps inferred it would write Map<String, ...>).
const fs = require('fs');
const path = require('path');
const { quicktype, InputData, jsonInputForTargetLanguage } = require('quicktype-core');

async function timeWhole(json) {
  // Includes feeding the sample, as our figure includes decoding it.
  const start = process.hrtime.bigint();
  const input = jsonInputForTargetLanguage('dart');
  await input.addSource({ name: 'KorvaneClass', samples: [json] });
  const inputData = new InputData();
  inputData.addInput(input);
  const result = await quicktype({ inputData, lang: 'dart', inferMaps: false });
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, size: result.lines.join('\n').length };
}

(async () => {
  const dir = process.argv[2];
  const files = fs.readdirSync(dir).filter((f) => f.endsWith('.json') && !f.startsWith('ours_only')).sort();
  await timeWhole('{"warm": [1, {"up": true}]}');
  console.log('sample'.padEnd(34), 'bytes'.padStart(12), 'min ms'.padStart(10), 'median ms'.padStart(10),
    'max ms'.padStart(10), 'out bytes'.padStart(10));
  for (const f of files) {
    const json = fs.readFileSync(path.join(dir, f), 'utf8');
    // The same counts as classgen_bench; the wide and many-shape samples take quicktype tens of seconds a run.
    const runs = f.startsWith('wide') || f.startsWith('shapes') ? 3 : json.length > 5000000 ? 5 : json.length > 500000 ? 11 : 31;
    await timeWhole(json);
    const times = [];
    let size = 0;
    for (let i = 0; i < runs; i++) {
      const r = await timeWhole(json);
      times.push(r.ms);
      size = r.size;
    }
    times.sort((a, b) => a - b);
    console.log(path.basename(f, '.json').padEnd(34), String(json.length).padStart(12), times[0].toFixed(3).padStart(10),
      times[Math.floor(times.length / 2)].toFixed(3).padStart(10), times[times.length - 1].toFixed(3).padStart(10),
      String(size).padStart(10));
  }
})();
