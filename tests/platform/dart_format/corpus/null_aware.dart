void f(Map<String, dynamic>? m) {
var a = m?['a'];
var b = m!['b'];
var c = m?.length ?? 0;
m ??= {};
}
