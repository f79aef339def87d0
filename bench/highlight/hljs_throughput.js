// Times highlight.js 10.7.3 on the files given as "language:path" arguments; prints "language bytes seconds".
'use strict';
const fs = require('fs');
const hljs = require('highlight.js/lib/core');
hljs.registerLanguage('json', require('highlight.js/lib/languages/json'));
hljs.registerLanguage('dart', require('highlight.js/lib/languages/dart'));
hljs.registerLanguage('markdown', require('highlight.js/lib/languages/markdown'));
for (const arg of process.argv.slice(2)) {
  const [language, path] = arg.split(/:(.*)/s);
  const text = fs.readFileSync(path, 'utf8');
  hljs.highlight(text.slice(0, 100000), { language, ignoreIllegals: true });  // warm up the JIT
  let best = Infinity;
  for (let i = 0; i < 3; i++) {
    const t0 = process.hrtime.bigint();
    hljs.highlight(text, { language, ignoreIllegals: true });
    best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e9);
  }
  console.log(`${language} ${Buffer.byteLength(text)} ${best}`);
}
