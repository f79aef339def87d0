// node format_with_oracle.js <unformatted.dart> <fixture base>
// Writes <base>.dart with the reference formatter's output, or <base>.rejected with its error.
const fs = require('fs');
const { formatCode } = require('dart-style');

const [, , input, base] = process.argv;
const result = formatCode(fs.readFileSync(input, 'utf8'));
for (const stale of [base + '.dart', base + '.rejected']) {
  if (fs.existsSync(stale)) fs.unlinkSync(stale);
}
if (result.error !== undefined) {
  fs.writeFileSync(base + '.rejected', String(result.error));
} else {
  fs.writeFileSync(base + '.dart', result.code);
}
