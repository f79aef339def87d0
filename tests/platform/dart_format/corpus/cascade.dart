void f() {
var b = StringBuffer()..write('a')..write('b');
}
