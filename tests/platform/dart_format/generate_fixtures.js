// Regenerates the formatter fixtures: every input in fixtures/ gets the oracle's output beside it
// (NAME.expected.dart), or NAME.error when the oracle rejects the text; NAME.again.dart when formatting the expected
// text again changes it.
// Usage: node generate_fixtures.js   (needs tests/oracle/node_modules)
"use strict";
const fs = require("fs");
const path = require("path");
const dartStyle = require(path.join(__dirname, "../../oracle/node_modules/dart-style"));

const out = path.join(__dirname, "fixtures");
for (const f of fs.readdirSync(out)) fs.unlinkSync(path.join(out, f));

// Deterministic pseudo-random numbers, so the corpus is stable.
let seed = 12345;
function rand(n) {
  seed = (seed * 1103515245 + 12345) & 0x7fffffff;
  return seed % n;
}
function pick(a) { return a[rand(a.length)]; }

const words = ["id", "name", "user", "price", "items", "owner", "created_at", "is_active", "tags", "x",
  "very_long_member_name_that_forces_splits", "another_extremely_long_key_name_for_testing_layout",
  "a", "b", "value", "data", "list_of_things", "nested", "geo_location_coordinates_value", "z"];
function lowerCamel(k) {
  const parts = k.split("_").filter((p) => p.length);
  if (!parts.length) return k;
  return parts[0] + parts.slice(1).map((p) => p[0].toUpperCase() + p.slice(1)).join("");
}
function upperFirst(s) { return s ? s[0].toUpperCase() + s.slice(1) : s; }

// A member node: {kind, elem (for lists), cls (for objects)}
function randomNode(depth, className, key) {
  const r = rand(depth > 2 ? 5 : 9);
  if (r === 0) return { kind: "int" };
  if (r === 1) return { kind: "double" };
  if (r === 2) return { kind: "String" };
  if (r === 3) return { kind: "bool" };
  if (r === 4) return { kind: "dynamic" };
  if (r === 5 || r === 6) return { kind: "object", cls: className + upperFirst(lowerCamel(key)) };
  return { kind: "List", elem: randomElem(depth + 1, className, key) };
}
function randomElem(depth, className, key) {
  const r = rand(depth > 3 ? 6 : 8);
  if (r < 4) return { kind: pick(["int", "double", "String", "bool"]) };
  if (r === 4) return { kind: "dynamic" };
  if (r === 5) return { kind: "object", cls: className + upperFirst(lowerCamel(key)) };
  return { kind: "List", elem: randomElem(depth + 1, className, key) };
}
function listType(d) {
  if (d.elem.kind === "List") return "List<" + listType(d.elem) + ">?";
  if (d.elem.kind === "object") return "List<" + d.elem.cls + ">?";
  return "List<" + d.elem.kind + ">?";
}
function innerType(d) { let e = d; while (e.kind === "List") e = e.elem; return e; }
function innerExpr(e) {
  if (e.kind === "List") {
    if (e.elem.kind === "dynamic") return ".map((e) => (e as List).toList()).toList()";
    return ".map((e) => (e as List)" + innerExpr(e.elem) + ").toList()";
  }
  const table = { object: [e.cls + ".fromJson(e)", null], double: ["e.toDouble()", "double"],
    String: ["e.toString()", "String"], int: ["e as int", "int"], bool: ["e as bool", "bool"], dynamic: ["e", null] };
  const [E, A] = table[e.kind];
  return A ? ".map<" + A + ">((e) => " + E + ").toList()" : ".map((e) => " + E + ").toList()";
}
function fromJsonList(d, k, topList) {
  if (d.elem.kind === "dynamic") return topList ? "json" : "json['" + k + "'] as List";
  return (topList ? "json" : "(json['" + k + "'] as List)") + innerExpr(d.elem);
}
function toJsonR(e) {
  if (e.kind === "List") return ".map((e) => e" + toJsonR(e.elem) + ").toList()";
  return ".map((e) => e.toJson()).toList()";
}
function classText(name, members) {
  let fields = "", params = "", from = [], to = [];
  for (const [k, d] of members) {
    const n = lowerCamel(k);
    if (d.kind === "List") fields += listType(d) + " " + n + ";";
    else if (d.kind === "object") fields += d.cls + "? " + n + ";";
    else if (d.kind === "dynamic") fields += "dynamic " + n + ";";
    else fields += d.kind + "? " + n + ";";
    params += "this." + n + ",";
    if (d.kind === "List") from.push("if (json['" + k + "'] != null) {\n " + n + " = " + fromJsonList(d, k, false) + "; \n}");
    else if (d.kind === "object") from.push(n + " = json['" + k + "'] != null ?  " + d.cls + ".fromJson(json['" + k + "']) : null;");
    else if (d.kind === "double") from.push(n + " = json['" + k + "']?.toDouble();");
    else if (d.kind === "String") from.push(n + " = json['" + k + "']?.toString();");
    else from.push(n + " = json['" + k + "'];");
    if (d.kind === "List" && innerType(d).kind === "object") to.push("'" + k + "' : " + n + "?" + toJsonR(d.elem) + ",");
    else if (d.kind === "object") to.push("'" + k + "' : " + n + "?.toJson(),");
    else to.push("'" + k + "' : " + n + ",");
  }
  const ctor = name + "(" + (params ? "{" + params + "}" : "") + ");";
  const fromJson = name + ".fromJson(Map<String, dynamic> json) {\n" + from.join("\n") + "\n}";
  const toJson = "Map<String, dynamic> toJson() {\n" + "return {\n" + to.join("\n") + "\n};" + "\n}";
  return "class " + name + " {\n" + fields + "\n\n" + ctor + "\n\n" + fromJson + "\n\n" + toJson + "\n}\n    ";
}
function topListClass(name, d) {
  const fields = listType(d) + " value;";
  const ctor = name + "({this.value});";
  const fromJson = name + ".fromJson(List<dynamic> json) {\nvalue = " + fromJsonList(d, "", true) + ";\n}";
  const body = innerType(d).kind === "object" ? "return value?" + toJsonR(d.elem) + ";" : "return value;";
  const toJson = "List<dynamic>? toJson() {\n" + body + "\n}";
  return "class " + name + " {\n" + fields + "\n\n" + ctor + "\n\n" + fromJson + "\n\n" + toJson + "\n}\n    ";
}
function untypedListClass(name) {
  return "class " + name + " {\n" + "" + "\n\n" + name + "();" + "\n\n" + name + ".fromJson() {\n\n}" + "\n\n" +
    " toJson() {\n\n}" + "\n}\n    ";
}

const inputs = [];
function add(name, text) { inputs.push([name, text]); }

// The generator's own texts.
add("gen_sample", classText("KorvaneClass", [["id", { kind: "int" }], ["name", { kind: "String" }]]));
add("gen_empty_object", classText("KorvaneClass", []));
add("gen_untyped_list", untypedListClass("KorvaneClass"));
add("gen_top_list_dynamic", topListClass("KorvaneClass", { kind: "List", elem: { kind: "dynamic" } }));
add("gen_top_list_int", topListClass("KorvaneClass", { kind: "List", elem: { kind: "int" } }));
add("gen_top_list_nested_objects", topListClass("KorvaneClass",
  { kind: "List", elem: { kind: "List", elem: { kind: "object", cls: "KorvaneClassValue" } } }) + "\n\n" +
  classText("KorvaneClassValue", [["a", { kind: "int" }]]));
const classNames = ["KorvaneClass", "Root", "A", "VeryLongClassNameThatTakesUpALotOfTheLineWidthOnItsOwn",
  "KorvaneClassWithAnExtremelyLongNameThatAloneExceedsTheEightyColumnPageWidthLimit", "Data_Model", "X1"];
for (let i = 0; i < 170; i++) {
  const cls = pick(classNames);
  const count = rand(i % 10 === 0 ? 14 : 6);
  const members = [];
  const used = new Set();
  let extra = [];
  for (let m = 0; m < count; m++) {
    let k = pick(words);
    if (rand(5) === 0) k = k + "_" + pick(words);
    if (used.has(k)) continue;
    used.add(k);
    const d = randomNode(0, cls, k);
    members.push([k, d]);
    const inner = d.kind === "List" ? innerType(d) : d;
    if (inner.kind === "object" && rand(2) === 0) extra.push(classText(inner.cls, [["x", { kind: "int" }]]));
  }
  let text = rand(6) === 0 ? topListClass(cls, { kind: "List", elem: randomElem(1, cls, "value") }) : classText(cls, members);
  if (extra.length) text += "\n\n" + extra.join("\n\n");
  add("gen_random_" + String(i).padStart(3, "0"), text);
}
// Keys the user may type that make invalid Dart, and class names that are no identifiers.
const oddKeys = ["it's", "back\\slash", "dollar$sign", "$", "ünïcödé", "日本語", "class", "1st", "with space", "a\"b",
  "null", "get", "new", "\\$x", "${x}", "emoji😀"];
for (const k of oddKeys) add("gen_key_" + oddKeys.indexOf(k), classText("KorvaneClass", [[k, { kind: "int" }],
  ["ok", { kind: "String" }]]));
for (const c of ["1Bad", "class", "My Class", "Bad-Name", "Ünicode", "_Private", "\u00e9t\u00e9"])
  add("gen_class_" + encodeURIComponent(c).replace(/%/g, ""), classText(c, [["id", { kind: "int" }]]));

// The container code, wrapped as a statement.
function num(v) { const c = Math.ceil(v); return (Object.is(c, -0) ? "-0" : String(c)) + ".0"; }
function container(s) {
  return "        Container(\n          height: " + num(s.height) + ",\n          width: " + num(s.width) +
    ",\n          decoration: BoxDecoration(\n            color: Colors.blue,\n            borderRadius: BorderRadius.circular(" +
    num(s.borderRadius) + "),\n            boxShadow: [\n              BoxShadow(\n                color: Colors.grey,\n                offset: Offset(" +
    num(s.offsetX) + ", " + num(s.offsetY) + "),\n                blurRadius: " + num(s.blurRadius) + ",\n                spreadRadius: " +
    num(s.spreadRadius) + ",\n              )\n            ]\n          ),\n        ),\n      ";
}
for (let i = 0; i < 40; i++) {
  const s = i === 0 ? { height: 100, width: 200, borderRadius: 20, blurRadius: 0, spreadRadius: 0, offsetX: 0, offsetY: 0 } : {
    height: 20 + rand(18001) / 100, width: 20 + rand(18001) / 100, borderRadius: rand(10001) / 100,
    blurRadius: rand(5001) / 100, spreadRadius: rand(5001) / 100, offsetX: -50 + rand(10001) / 100, offsetY: -50 + rand(10001) / 100 };
  if (i === 1) s.offsetX = -0.4;
  add("container_" + String(i).padStart(2, "0"), "var box = " + container(s).trimStart().replace(/,\n\s*$/, ";\n"));
}

// Hand-written Dart.
for (const f of fs.readdirSync(path.join(__dirname, "corpus")).sort()) {
  if (f.endsWith(".dart")) add("hand_" + f.replace(/\.dart$/, ""), fs.readFileSync(path.join(__dirname, "corpus", f), "utf8"));
}

let rejected = 0;
for (const [name, text] of inputs) {
  fs.writeFileSync(path.join(out, name + ".input.dart"), text);
  const r = dartStyle.formatCode(text);
  if (r.error) {
    rejected++;
    fs.writeFileSync(path.join(out, name + ".error"), r.error.split("\n")[2] + "\n");
  } else {
    fs.writeFileSync(path.join(out, name + ".expected.dart"), r.code);
    // Where the reference changes its own output when run again, that second text is kept too.
    const again = dartStyle.formatCode(r.code);
    if (!again.error && again.code !== r.code) fs.writeFileSync(path.join(out, name + ".again.dart"), again.code);
  }
}
console.log(inputs.length + " fixtures, " + rejected + " rejected by the oracle");
