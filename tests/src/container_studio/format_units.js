// Reads a JSON array of Dart compilation units on stdin and writes, for each, the reference formatter's
// output as {"code": ...} or its complaint as {"error": ...}.
"use strict";
const { formatCode } = require("dart-style");
let input = "";
process.stdin.on("data", (chunk) => (input += chunk));
process.stdin.on("end", () => {
  const results = JSON.parse(input).map((source) => {
    const r = formatCode(source);
    return r.error !== undefined ? { error: String(r.error) } : { code: r.code };
  });
  process.stdout.write(JSON.stringify(results));
});
