// Writes highlight.js's HTML for a text in a theme, laid out like the code panel (12 px, no padding):
//   node render_hljs.js <json|dart> <text file> <theme name> <font family> <out.html>
'use strict';
const fs = require('fs');
const path = require('path');
const hljs = require('highlight.js/lib/core');
hljs.registerLanguage('json', require('highlight.js/lib/languages/json'));
hljs.registerLanguage('dart', require('highlight.js/lib/languages/dart'));
hljs.registerLanguage('markdown', require('highlight.js/lib/languages/markdown'));
const [language, textFile, theme, family, out] = process.argv.slice(2);
const css = fs.readFileSync(path.join(path.dirname(require.resolve('highlight.js/package.json')), 'styles',
                                      theme + '.css'), 'utf8');
const html = hljs.highlight(fs.readFileSync(textFile, 'utf8'), { language, ignoreIllegals: true }).value;
fs.writeFileSync(out, `<!doctype html><html><head><meta charset="utf-8"><style>${css}
html, body { margin: 0; } pre { margin: 0; }
.hljs { padding: 0 !important; font: 12px "${family}"; white-space: pre; width: 620px; height: 300px; }
</style></head><body><pre><code class="hljs">${html}</code></pre></body></html>`);
