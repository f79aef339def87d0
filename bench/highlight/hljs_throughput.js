// Times highlight.js 10.7.3 on the files given as "language:path" arguments, `runs` times each (first argument);
// prints "language bytes seconds..." with the first call's time first: it is the cold one, before the JIT warmed.
'use strict';
const fs = require('fs');
const hljs = require('highlight.js/lib/core');
hljs.registerLanguage('json', require('highlight.js/lib/languages/json'));
hljs.registerLanguage('dart', require('highlight.js/lib/languages/dart'));
hljs.registerLanguage('markdown', require('highlight.js/lib/languages/markdown'));
const runs = Number(process.argv[2]);
for (const arg of process.argv.slice(3)) {
  const [language, path] = arg.split(/:(.*)/s);
  const text = fs.readFileSync(path, 'utf8');
  const times = [];
  for (let i = 0; i < runs; i++) {
    const t0 = process.hrtime.bigint();
    hljs.highlight(text, { language, ignoreIllegals: true });
    times.push(Number(process.hrtime.bigint() - t0) / 1e9);
  }
  console.log(`${language} ${Buffer.byteLength(text)} ${times.join(' ')}`);
}
