void f(int Function(int) g, void Function()? h) {}
