void f(Object o) {
if (o is String) print(o);
if (o is! int) return;
var x = o as int;
}
