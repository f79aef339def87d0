// Reads [[language, text], ...] as JSON on stdin and prints, for each text, the innermost highlight.js class of
// every code point as runs [[class, count], ...] ("" for none). Markdown in Dart doc comments counts as the
// enclosing comment, which is how the code panel shows it.
'use strict';
const hljs = require('highlight.js/lib/core');
hljs.registerLanguage('json', require('highlight.js/lib/languages/json'));
hljs.registerLanguage('dart', require('highlight.js/lib/languages/dart'));
hljs.registerLanguage('markdown', require('highlight.js/lib/languages/markdown'));

function classesOf(language, text) {
  const result = hljs.highlight(text, { language, ignoreIllegals: true });
  if (result.illegal || result.errorRaised) throw new Error('highlight.js gave up on a sample');
  // Class of every UTF-16 unit first: an escape can end a text node between the halves of a surrogate pair.
  const units = [];
  const walk = (node, cls, flat) => {
    if (typeof node === 'string') {
      for (let i = 0; i < node.length; i++) units.push(cls);
      return;
    }
    const inner = flat || node.sublanguage ? cls : (node.kind || cls);
    for (const child of node.children) walk(child, inner, flat || !!node.sublanguage);
  };
  walk(result.emitter.rootNode, '', false);
  const runs = [];
  let unit = 0;
  for (const codePoint of text) {
    const cls = units[unit];
    unit += codePoint.length;
    const last = runs[runs.length - 1];
    if (last && last[0] === cls) last[1] += 1; else runs.push([cls, 1]);
  }
  return runs;
}

const chunks = [];
process.stdin.on('data', (c) => chunks.push(c));
process.stdin.on('end', () => {
  const samples = JSON.parse(Buffer.concat(chunks).toString('utf8'));
  const out = samples.map(([language, text]) => classesOf(language, text));
  process.stdout.write(JSON.stringify(out));
});
