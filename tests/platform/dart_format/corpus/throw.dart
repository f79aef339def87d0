void f() {
throw Exception('bad');
}
